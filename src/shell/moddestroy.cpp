#include "shell/moddestroy.h"

#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/store/sqlitesettingsstore.h"
#include "platform/windows/hostwindows.h"
#include "shell/modsecurity.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cstdio>
#include <iterator>

namespace shell {

namespace {

// The teachers' window, whose title is one of the program's own.
constexpr WindowId teacherswindow{"Frmteachers"};

// A title as one line of the file: a line break inside it would split it.
QString lineform(QString title)
{
    return title.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
}

// The window list, or nothing (with the reason) when there is none here.
platform::HostWindows *hostwindows(QString *why)
{
    platform::HostWindows *hw = platform::hostWindows();
    const QString reason = hw ? hw->unavailableReason()
                              : QStringLiteral("this desktop offers no list of other programs' windows");
    if (reason.isEmpty())
        return hw;
    if (why)
        *why = reason;
    return nullptr;
}

// Titles of the program's own that are never written nor closed.
bool owntitle(const QString &title)
{
    for (WindowId id : {mainmenuwindow, teacherswindow})
        if (const ProgramWindow *w = existingwindow(id); w && w->caption() == title)
            return true;
    return false;
}

} // namespace

QString sparedtitlesfile()
{
    // Beside the settings store.
    return QFileInfo(platform::SqliteSettingsStore::defaultPath()).path() + QStringLiteral("/destroy.lbl");
}

std::optional<QStringList> readsparedtitles()
{
    QFile f(sparedtitlesfile());
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray bytes = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringList lines = QString::fromUtf8(bytes).split(QLatin1Char('\n'));
    if (lines.last().isEmpty())
        lines.removeLast(); // the end of the last line, not a line
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    return lines;
}

bool recordsparedtitles(QString *why)
{
    platform::HostWindows *hw = hostwindows(why);
    if (!hw)
        return false;
    QByteArray text;
    for (const platform::HostWindow &w : hw->list())
        if (!w.title.isEmpty() && !owntitle(w.title))
            text += lineform(w.title).toUtf8() + "\r\n";
    const QString path = sparedtitlesfile();
    QDir().mkpath(QFileInfo(path).path());
    // Written whole or not at all: a half list would close spared programs.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size() || !f.commit()) {
        if (why)
            *why = QStringLiteral("%1 cannot be written: %2").arg(path, f.errorString());
        return false;
    }
    run().destroyset = platform::vbTrue;
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kDestroyKey), QLatin1String(kSetupDestroyValue),
                  QStringLiteral("True"));
    return true;
}

Closing closeotherprograms()
{
    QString why;
    platform::HostWindows *hw = hostwindows(&why);
    if (!hw) {
        bool &said = run().closingunavailablesaid;
        if (!said)
            std::fprintf(stderr, "zorbelle: closing other programs: %s\n", qUtf8Printable(why));
        said = true;
        return Closing::Unavailable;
    }
    const std::optional<QStringList> lines = readsparedtitles();
    if (!lines)
        return Closing::NoSparedList;
    const QSet<QString> spared(lines->cbegin(), lines->cend());
    const platform::Scheduler *clock = platform::services().scheduler;
    const qint64 now = clock ? qint64(clock->nowUs()) : 0;
    QHash<quint64, qint64> &asked = run().askedtoclose;
    // A window left to answer long enough may be asked again; an id the
    // display has since given to another window is forgotten the same way.
    for (auto it = asked.begin(); it != asked.end();)
        it = now - it.value() >= kCloseAnswerUs || now < it.value() ? asked.erase(it) : std::next(it);
    for (const platform::HostWindow &w : hw->list()) {
        if (w.title.isEmpty() || owntitle(w.title) || spared.contains(lineform(w.title)) || asked.contains(w.id))
            continue;
        asked.insert(w.id, now);
        hw->requestClose(w.id);
    }
    return Closing::Asked;
}

} // namespace shell
