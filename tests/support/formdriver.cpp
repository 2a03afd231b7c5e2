/*
 * Drives the offscreen desktop like a user. Widgets are found by objectName, and pointer actions
 * become QMouseEvents sent to the host QWindow, with held_ carrying the buttons still down between
 * calls. WindowTestEnvironment installs the virtual clock and a scale-1 desktop into the global
 * services, builds a driver on them, and restores the earlier services when it goes.
 */
#include "support/formdriver.h"

#include "platform/desktop/desktop.h"
#include "platform/forms/control.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace testing_support {

FormDriver::FormDriver(platform::Desktop &desktop, VirtualScheduler *clock) : desktop_(desktop), clock_(clock) {}

QWidget *FormDriver::find(const QString &name, QWidget *within) const
{
    QWidget *root = within ? within : desktop_.screen();
    QWidget *fallback = nullptr;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        // Matching ignores case, so "ok" finds "OK"; a visible match returns at once, otherwise
        // the first hidden match is kept.
        if (w->objectName().compare(name, Qt::CaseInsensitive) != 0)
            continue;
        if (w->isVisible())
            return w;
        if (!fallback)
            fallback = w;
    }
    return fallback;
}

QWidget *FormDriver::need(const QString &name, QWidget *within) const
{
    QWidget *w = find(name, within);
    // EXPECT, not ASSERT: the test goes on, so callers get the null and click() and drag() return
    // on it.
    EXPECT_NE(w, nullptr) << "no widget named " << name.toStdString();
    return w;
}

QPoint FormDriver::screenPos(QWidget *w, QPoint local) const { return w->mapTo(desktop_.screen(), local); }

QPoint FormDriver::centreOf(QWidget *w) const { return screenPos(w, w->rect().center()); }

void FormDriver::send(QEvent::Type type, QPoint screen, Qt::MouseButton button, Qt::MouseButtons buttons,
                      Qt::KeyboardModifiers mods)
{
    QWidget *host = desktop_.screen()->window();
    QWindow *window = host->windowHandle();
    EXPECT_NE(window, nullptr) << "the desktop is not shown";
    if (!window)
        return;
    // The screen position is mapped into the host window for the local point and to global for the
    // global point; sending to the QWindow lets Qt pick the receiving widget.
    const QPointF local = desktop_.screen()->mapTo(host, screen);
    const QPointF global = host->mapToGlobal(local.toPoint());
    QMouseEvent e(type, local, local, global, button, buttons, mods);
    QCoreApplication::sendEvent(window, &e);
    last_ = screen;
}

void FormDriver::moveTo(QPoint screen) { send(QEvent::MouseMove, screen, Qt::NoButton, held_, {}); }

void FormDriver::press(QPoint screen, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    // The button joins held_ before the press is sent, so the event's buttons include it; release
    // clears it first, so only buttons still down are reported.
    held_ |= button;
    send(QEvent::MouseButtonPress, screen, button, held_, mods);
}

void FormDriver::release(QPoint screen, Qt::MouseButton button, Qt::KeyboardModifiers mods)
{
    held_ &= ~button;
    send(QEvent::MouseButtonRelease, screen, button, held_, mods);
}

void FormDriver::click(QWidget *w, Qt::MouseButton button, QPoint local, Qt::KeyboardModifiers mods)
{
    if (!w)
        return;
    // A negative x means the widget's centre, as the default (-1,-1) does.
    const QPoint p = screenPos(w, local.x() < 0 ? w->rect().center() : local);
    moveTo(p);
    press(p, button, mods);
    release(p, button, mods);
}

void FormDriver::click(const QString &name, Qt::MouseButton button, QWidget *within)
{
    click(need(name, within), button);
}

void FormDriver::doubleClick(QWidget *w, QPoint local)
{
    if (!w)
        return;
    const QPoint p = screenPos(w, local.x() < 0 ? w->rect().center() : local);
    moveTo(p);
    press(p);
    release(p);
    // Qt's sequence is press, release, double-click, release; the button is marked held again
    // because the DblClick stands in for the second press.
    held_ |= Qt::LeftButton;
    send(QEvent::MouseButtonDblClick, p, Qt::LeftButton, held_, {});
    release(p);
}

void FormDriver::drag(QWidget *from, QWidget *to, int steps, QPoint fromLocal, QPoint toLocal)
{
    if (!from || !to)
        return;
    const QPoint a = screenPos(from, fromLocal.x() < 0 ? from->rect().center() : fromLocal);
    const QPoint b = screenPos(to, toLocal.x() < 0 ? to->rect().center() : toLocal);
    moveTo(a);
    press(a);
    // At least one step, so the pointer always ends at b: 4 steps from (0,0) to (100,40) move to
    // (25,10), (50,20), (75,30), (100,40).
    steps = std::max(1, steps);
    for (int i = 1; i <= steps; ++i)
        moveTo(a + (b - a) * i / steps);
    release(b);
}

void FormDriver::drag(const QString &from, const QString &to, int steps, QWidget *within)
{
    drag(need(from, within), need(to, within), steps);
}

void FormDriver::key(int qtKey, const QString &text, Qt::KeyboardModifiers mods)
{
    // The host window: at any scale it passes keys on to the focus widget.
    // Fetched for each event, since a key (F11) may change the host's window.
    if (QWindow *window = desktop_.host()->windowHandle()) {
        QKeyEvent down(QEvent::KeyPress, qtKey, mods, text);
        QCoreApplication::sendEvent(window, &down);
    }
    if (QWindow *window = desktop_.host()->windowHandle()) {
        QKeyEvent up(QEvent::KeyRelease, qtKey, mods, text);
        QCoreApplication::sendEvent(window, &up);
    }
}

void FormDriver::type(const QString &name, const QString &text, QWidget *within)
{
    QWidget *w = need(name, within);
    if (!w)
        return;
    // Keys go to the focus proxy if any; if it cannot take tab focus, the first descendant that
    // can is used instead.
    QWidget *target = w->focusProxy() ? w->focusProxy() : w;
    if (!(target->focusPolicy() & Qt::TabFocus))
        for (QWidget *c : w->findChildren<QWidget *>())
            if (c->focusPolicy() & Qt::TabFocus) {
                target = c;
                break;
            }
    target->setFocus(Qt::OtherFocusReason);
    for (const QChar ch : text) {
        // The key code is the upper-case character's code point, and an upper-case letter also
        // carries Shift; "\n" and "\r" both become Key_Return, with "\n" sent as text "\r".
        int k = ch.toUpper().unicode();
        if (ch == QLatin1Char('\n') || ch == QLatin1Char('\r'))
            k = Qt::Key_Return;
        key(k, ch == QLatin1Char('\n') ? QStringLiteral("\r") : QString(ch),
            ch.isUpper() ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void FormDriver::advanceMs(double ms)
{
    if (clock_)
        clock_->advanceMs(ms);
    settle();
}

void FormDriver::settle()
{
    QCoreApplication::sendPostedEvents();
    // Deferred deletions are sent only when asked for by type, so widgets passed to deleteLater go
    // here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

WindowTestEnvironment::WindowTestEnvironment() : previous_(platform::services())
{
    // Installed twice: while the Desktop is built, the services already name the virtual clock and
    // no desktop or screen; after, the new desktop is both.
    platform::Services s = previous_;
    s.scheduler = &clock;
    s.desktop = nullptr;
    s.screen = nullptr;
    platform::installServices(s);
    platform::DesktopSettings settings;
    settings.scale = 1;
    desktop = std::make_unique<platform::Desktop>(settings);
    s.desktop = desktop.get();
    s.screen = desktop.get();
    platform::installServices(s);
    desktop->showHost();
    QApplication::setActiveWindow(desktop->host());
    driver = std::make_unique<FormDriver>(*desktop, &clock);
    FormDriver::settle();
}

WindowTestEnvironment::~WindowTestEnvironment()
{
    // The driver holds a reference to the desktop, so it goes first; settling then runs pending
    // deletions before the desktop is destroyed.
    driver.reset();
    FormDriver::settle();
    // Forms made by the test are children of the screen and go with it.
    desktop.reset();
    platform::installServices(previous_);
}

} // namespace testing_support
