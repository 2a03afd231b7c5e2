#pragma once
// Which window is in front. Every window that can be in front has a public
// focus flag `myfocus`; the mascot's event routing and the title bar find
// the window in front by testing the flags in fixed orders of window names.
// A window joins once, when its object is made, with its flag and the
// routines the mascot may ask of it; a window whose object does not exist
// (never used in this run) counts as not in front.

#include "platform/core/vb.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

namespace platform {
class Form;
}

namespace shell {

struct FrontWindow {
    QPointer<platform::Form> form;
    const platform::VbInt *myfocus = nullptr;
    // The window's help routine and its `gotolisten`, when it has them.
    std::function<void()> help;
    std::function<void()> gotolisten;

    bool inFront() const { return form && myfocus && *myfocus != platform::vbFalse; }
};

// Joins (or joins again, replacing the entry) under the form's name.
void joinFrontWindows(platform::Form *form, const platform::VbInt *myfocus, std::function<void()> help = {},
                      std::function<void()> gotolisten = {});
// The entry of the window so named, or null when it has not joined or its
// object is gone.
const FrontWindow *frontWindow(const QString &name);
// True when the window so named exists and its flag is True.
bool hasFocus(const QString &name);
// The first window of `order` whose flag is True, or null.
const FrontWindow *firstInFront(const QStringList &order);
// The name of that window, or "".
QString firstInFrontName(const QStringList &order);

} // namespace shell
