#pragma once
// Other programs' windows on an X11 display, by the window manager
// conventions (EWMH, ICCCM), on a connection of its own:
// - the clients are the window manager's `_NET_CLIENT_LIST` while a window
//   manager runs (its `_NET_SUPPORTING_WM_CHECK` names a live window that
//   names itself: a window manager that ended leaves its list behind);
//   without one (a bare X server, a kiosk) the mapped,
//   not override-redirect children of the root, each replaced by the client
//   inside it (the window with `WM_STATE`) when a frame holds one;
// - a title is `_NET_WM_NAME` (UTF-8), else `WM_NAME` (Latin-1, UTF-8 or
//   compound text), read whole;
// - closing is the client's own `WM_DELETE_WINDOW` protocol, which works
//   with or without a window manager; a window without it is left alone.
// Windows of this process (its `_NET_WM_PID`), the given own windows and
// every window of another copy of the program (the `WM_CLASS` of the own
// windows) are never listed.

#include "platform/windows/hostwindows.h"

#include <QSet>

#include <cstdint>
#include <optional>

struct xcb_connection_t;

namespace platform {

class X11HostWindows final : public HostWindows {
public:
    // `display` empty: $DISPLAY.
    explicit X11HostWindows(const QString &display = QString(), QSet<quint64> ownWindows = {});
    ~X11HostWindows() override;
    X11HostWindows(const X11HostWindows &) = delete;
    X11HostWindows &operator=(const X11HostWindows &) = delete;

    QString unavailableReason() const override;
    QVector<HostWindow> list() override;
    bool requestClose(quint64 id) override;

private:
    using Window = std::uint32_t;
    using Atom = std::uint32_t;
    struct Atoms {
        Atom clientList = 0, netWmName = 0, utf8String = 0, wmProtocols = 0, wmDeleteWindow = 0, wmState = 0,
             netWmPid = 0, supportingWmCheck = 0, compoundText = 0;
    };

    QVector<Window> clients() const;
    QVector<Window> rootTreeClients() const;
    // The window itself, or the client a window manager's frame holds.
    Window clientIn(Window w, int depth) const;
    bool hasProperty(Window w, Atom property) const;
    std::optional<QVector<std::uint32_t>> cardinals(Window w, Atom property, Atom type) const;
    QString title(Window w) const;
    bool ours(Window w) const;
    bool windowManagerRuns() const;
    QByteArray wmClass(Window w) const;

    xcb_connection_t *c_ = nullptr;
    Window root_ = 0;
    Atoms atoms_;
    QSet<quint64> own_;
    mutable QSet<QByteArray> ownClasses_; // read at the first look
    QString trouble_;
};

} // namespace platform
