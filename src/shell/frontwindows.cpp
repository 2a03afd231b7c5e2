/*
 * Keeps one entry per window in a static map keyed by the lower-cased form name. A window joins
 * from its constructor. The lookups find entries by name, and firstInFront walks a caller's order
 * of names, returning the first window that exists and whose flag is set.
 */
#include "shell/frontwindows.h"

#include "platform/forms/form.h"

#include <map>

namespace shell {

namespace {
// Keyed by window name, case-insensitively: window names differ only in
// spelling (`Frmfamiliar`, `frmstart`), never in case alone.
std::map<QString, FrontWindow> &entries()
{
    static std::map<QString, FrontWindow> e;
    return e;
}
} // namespace

void joinFrontWindows(platform::Form *form, const platform::VbInt *myfocus, std::function<void()> help,
                      std::function<void()> gotolisten)
{
    if (!form)
        return;
    FrontWindow w;
    w.form = form;
    w.myfocus = myfocus;
    w.help = std::move(help);
    w.gotolisten = std::move(gotolisten);
    // A second join under the same name in any case replaces the first entry.
    entries()[form->name().toLower()] = std::move(w);
}

const FrontWindow *frontWindow(const QString &name)
{
    auto it = entries().find(name.toLower());
    // QPointer turns null once the form is destroyed, so a stale entry reads as absent.
    if (it == entries().end() || !it->second.form)
        return nullptr;
    return &it->second;
}

bool hasFocus(const QString &name)
{
    const FrontWindow *w = frontWindow(name);
    return w && w->inFront();
}

const FrontWindow *firstInFront(const QStringList &order)
{
    for (const QString &name : order) {
        const FrontWindow *w = frontWindow(name);
        if (w && w->inFront())
            return w;
    }
    return nullptr;
}

QString firstInFrontName(const QStringList &order)
{
    const FrontWindow *w = firstInFront(order);
    return w ? w->form->name() : QString();
}

} // namespace shell
