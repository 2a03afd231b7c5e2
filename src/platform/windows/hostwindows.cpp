/*
 * Keeps the run's window list in one file-level pointer and builds the list that fits the display.
 * createHostWindows rules out Wayland sessions and non-X11 platforms first, and only then opens an
 * X11 connection. Each way it cannot work ends in a NoHostWindows carrying the reason.
 */
#include "platform/windows/hostwindows.h"

#include "platform/windows/x11hostwindows.h"

#include <QGuiApplication>
#include <QWidget>

namespace platform {

namespace {
// Only a stored pointer: installHostWindows takes no ownership, so the caller keeps the list alive
// while it is installed.
HostWindows *installed = nullptr;
}

HostWindows *hostWindows() { return installed; }
void installHostWindows(HostWindows *list) { installed = list; }

std::unique_ptr<HostWindows> createHostWindows(const QWidget *host)
{
    const QString platform = QGuiApplication::platformName();
    // Under a Wayland session an X11 connection sees only the programs that
    // run through XWayland: closing those alone would look like a fault.
    if (platform.startsWith(QLatin1String("wayland")) || qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"))
        return std::make_unique<NoHostWindows>(QStringLiteral(
            "under Wayland no program may list or close other programs' windows, so the rings close nothing"));
    if (platform != QLatin1String("xcb"))
        return std::make_unique<NoHostWindows>(
            QStringLiteral("the program does not run on an X11 display (Qt platform \"%1\"), so the rings close nothing")
                .arg(platform));
    // The host's own window id goes in so the X11 list skips it and cannot ask it to close.
    QSet<quint64> own;
    if (host)
        own.insert(quint64(host->winId()));
    // An empty display name makes the connection use $DISPLAY.
    auto x11 = std::make_unique<X11HostWindows>(QString(), own);
    if (!x11->unavailableReason().isEmpty())
        return std::make_unique<NoHostWindows>(x11->unavailableReason() + QStringLiteral(", so the rings close nothing"));
    return x11;
}

} // namespace platform
