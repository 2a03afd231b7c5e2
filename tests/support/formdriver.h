#pragma once
// Driving windows in tests like a user: click, right-click, double-click,
// drag and type on controls found by name, on virtual time.
//
// Input goes to the host window's QWindow, so Qt routes it as it routes real
// input (the widget under the pointer, the implicit mouse grab of a
// pressed button, explicit grabs, the focus widget for keys), and the
// window manager's click-to-activate and modal block apply. Positions are
// virtual-screen pixels; the desktop must be shown at scale 1 (the test
// environment below does that).

#include "support/virtualscheduler.h"

#include "platform/core/services.h"

#include <QEvent>
#include <QPoint>
#include <QString>

#include <memory>

class QWidget;

namespace platform {
class Desktop;
class Form;
} // namespace platform

namespace testing_support {

class FormDriver {
public:
    explicit FormDriver(platform::Desktop &desktop, VirtualScheduler *clock = nullptr);

    // The visible widget named so on the virtual screen (objectName, e.g.
    // "Label53", "Label1(3)", "OK"), searched inside `within` when given.
    QWidget *find(const QString &name, QWidget *within = nullptr) const;
    // `name` must exist: fails the test otherwise and returns null.
    QWidget *need(const QString &name, QWidget *within = nullptr) const;
    QPoint screenPos(QWidget *w, QPoint local) const;
    QPoint centreOf(QWidget *w) const;

    // Low-level pointer at a virtual-screen position.
    void moveTo(QPoint screen);
    void press(QPoint screen, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});
    void release(QPoint screen, Qt::MouseButton button = Qt::LeftButton, Qt::KeyboardModifiers mods = {});

    void click(QWidget *w, Qt::MouseButton button = Qt::LeftButton, QPoint local = QPoint(-1, -1),
               Qt::KeyboardModifiers mods = {});
    void click(const QString &name, Qt::MouseButton button = Qt::LeftButton, QWidget *within = nullptr);
    void rightClick(const QString &name, QWidget *within = nullptr) { click(name, Qt::RightButton, within); }
    void doubleClick(QWidget *w, QPoint local = QPoint(-1, -1));
    // Press on `from`, move in `steps` steps to `to`, release there.
    void drag(QWidget *from, QWidget *to, int steps = 4, QPoint fromLocal = QPoint(-1, -1),
              QPoint toLocal = QPoint(-1, -1));
    void drag(const QString &from, const QString &to, int steps = 4, QWidget *within = nullptr);

    // Keys go to the focus widget of the host window.
    void key(int qtKey, const QString &text = QString(), Qt::KeyboardModifiers mods = {});
    // Gives `name` the focus and types `text` into it, character by character.
    void type(const QString &name, const QString &text, QWidget *within = nullptr);

    // Moves virtual time on and lets queued events run.
    void advanceMs(double ms);
    // Runs posted events, including deferred deletions.
    static void settle();

private:
    void send(QEvent::Type type, QPoint screen, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers mods);

    platform::Desktop &desktop_;
    VirtualScheduler *clock_;
    Qt::MouseButtons held_;
    QPoint last_;
};

// Services for a window test: virtual time and a desktop shown at scale 1
// (offscreen), installed in platform::services() for the life of the object
// and the previous services restored after. Other services may be set
// through services() by the test.
class WindowTestEnvironment {
public:
    WindowTestEnvironment();
    ~WindowTestEnvironment();
    VirtualScheduler clock;
    std::unique_ptr<platform::Desktop> desktop;
    std::unique_ptr<FormDriver> driver;

private:
    platform::Services previous_;
};

} // namespace testing_support
