#pragma once
// Other programs' top-level windows on the host's display: their titles,
// and a polite request to close one. The program's own windows are never
// listed, so nothing here can ask the program itself to close.

#include <QString>
#include <QVector>

#include <memory>

class QWidget;

namespace platform {

struct HostWindow {
    quint64 id = 0;
    QString title; // empty for a window without a title
};

class HostWindows {
public:
    virtual ~HostWindows() = default;
    // Empty when other programs' windows can be listed and closed here;
    // otherwise why they cannot, in words for a teacher.
    virtual QString unavailableReason() const = 0;
    // The top-level windows of other programs, in the display's order.
    virtual QVector<HostWindow> list() = 0;
    // Asks the window to close through its own close protocol and does not
    // wait. False when it has no such protocol: it is then left open, since
    // killing a program could lose a teacher's work.
    virtual bool requestClose(quint64 id) = 0;
};

// A list that is always empty, with the reason.
class NoHostWindows final : public HostWindows {
public:
    explicit NoHostWindows(QString reason) : reason_(std::move(reason)) {}
    QString unavailableReason() const override { return reason_; }
    QVector<HostWindow> list() override { return {}; }
    bool requestClose(quint64) override { return false; }

private:
    QString reason_;
};

// The run's window list, installed by the program's main (tests install a
// fake); null when none is.
HostWindows *hostWindows();
void installHostWindows(HostWindows *list);

// X11 (its own connection to the display the program runs on) when the
// program runs on X11 outside a Wayland session; otherwise an empty list
// saying why. `host` is the program's host window, never listed.
std::unique_ptr<HostWindows> createHostWindows(const QWidget *host);

} // namespace platform
