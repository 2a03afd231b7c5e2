#pragma once
// The window manager of the virtual screen: the z-order of the program's
// windows, topmost windows, the one active window with the Activate /
// Deactivate / GotFocus / LostFocus events, click-to-activate, and the
// input block while a modal message box is up.
//
// Stacking, bottom to top: ordinary windows, the taskbar, topmost windows,
// modal boxes, and last every child of the screen whose dynamic property
// "zorbelleOverlay" is true (the mascot, a drag pointer).
//
// Switching the active window from A to B fires, in this order: A
// LostFocus, A Deactivate, B Activate, B GotFocus (LostFocus / GotFocus only
// for a form without a control that can take the focus). Hiding the active
// window fires its LostFocus and Deactivate and activates the next visible
// window below it; unloading it fires nothing on it.

#include <QList>
#include <QObject>
#include <QPointer>

class QKeyEvent;
class QWidget;

namespace platform {

class Form;

class WindowManager final : public QObject {
    Q_OBJECT
public:
    explicit WindowManager(QWidget *screen);
    ~WindowManager() override;

    // Called by Form.
    void manage(Form *f);
    void forget(Form *f);
    void shown(Form *f, bool activate);
    void hidden(Form *f);
    void unloaded(Form *f);

    void activate(Form *f);
    Form *active() const;
    // Puts the window on top of its layer (ordinary or topmost).
    void bringToFront(Form *f);
    void restack();
    // Managed windows, bottom to top.
    QList<Form *> zOrder() const;
    QList<Form *> visibleForms() const;
    // The windows the taskbar lists: the shown ones and the minimised ones.
    QList<Form *> taskbarForms() const;

    void setTaskbar(QWidget *taskbar) { taskbar_ = taskbar; }

    // A modal box: input to every other widget of the screen is refused
    // until endModal. Boxes nest.
    void beginModal(QWidget *box);
    void endModal(QWidget *box);
    QWidget *modal() const { return modals_.isEmpty() ? nullptr : modals_.last().data(); }

Q_SIGNALS:
    void windowsChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool pressDefaultOrCancel(QWidget *focus, QKeyEvent *e);
    void activateNextBelow(Form *gone);
    QWidget *screen_;
    QPointer<QWidget> taskbar_;
    QList<QPointer<Form>> order_;
    QPointer<Form> active_;
    QList<QPointer<QWidget>> modals_;
};

} // namespace platform
