/*
 * The filter on qApp sees every application event but acts only on widgets inside the screen.
 * order_ holds the managed forms from bottom to top; zOrder splits it into layers, and restack
 * raises widgets in that layered order. Form reports shows, hides and unloads here. activate
 * rechecks its state after every event it fires, because a handler may destroy a form or activate
 * another. modals_ is a stack, and its top box blocks input to the rest of the screen.
 */
#include "platform/forms/windowmanager.h"

#include "platform/forms/controls.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>

namespace platform {

WindowManager::WindowManager(QWidget *screen) : screen_(screen)
{
    qApp->installEventFilter(this);
}

WindowManager::~WindowManager() { qApp->removeEventFilter(this); }

Form *WindowManager::active() const { return active_.data(); }

void WindowManager::manage(Form *f)
{
    // Adding a form twice is ignored, so each form appears once in order_.
    if (!order_.contains(f))
        order_.append(f);
}

void WindowManager::forget(Form *f)
{
    order_.removeAll(QPointer<Form>(f));
    // Entries whose form was destroyed have turned null in their QPointer and are dropped here
    // too.
    order_.removeAll(QPointer<Form>());
    if (active_ == f)
        active_ = nullptr;
    Q_EMIT windowsChanged();
}

QList<Form *> WindowManager::zOrder() const
{
    QList<Form *> out;
    // Two passes keep the relative order inside each layer: with order_ A (topmost), B, C, the
    // result is B, C, A.
    for (const auto &f : order_)
        if (f && !f->isTopmost())
            out.append(f);
    for (const auto &f : order_)
        if (f && f->isTopmost())
            out.append(f);
    return out;
}

QList<Form *> WindowManager::visibleForms() const
{
    QList<Form *> out;
    for (Form *f : zOrder())
        if (!f->isHidden())
            out.append(f);
    return out;
}

QList<Form *> WindowManager::taskbarForms() const
{
    QList<Form *> out;
    for (Form *f : zOrder())
        if (!f->isHidden() || f->isMinimizedToTaskbar())
            out.append(f);
    return out;
}

void WindowManager::bringToFront(Form *f)
{
    order_.removeAll(QPointer<Form>(f));
    order_.append(f);
    restack();
}

void WindowManager::restack()
{
    // Each raise puts a widget on top, so raising from bottom to top leaves the last one raised
    // highest; the order of these loops is the stacking order.
    const QList<Form *> z = zOrder();
    for (Form *f : z)
        if (!f->isTopmost())
            f->raise();
    if (taskbar_)
        taskbar_->raise();
    for (Form *f : z)
        if (f->isTopmost())
            f->raise();
    for (const auto &m : modals_)
        if (m)
            m->raise();
    // raise() reorders the screen's children: walk a copy, or the overlay
    // right after a raised one is skipped and stays under the windows.
    const QObjectList children = screen_->children();
    for (QObject *o : children) {
        auto *w = qobject_cast<QWidget *>(o);
        if (w && w->property("zorbelleOverlay").toBool())
            w->raise();
    }
    Q_EMIT windowsChanged();
}

void WindowManager::shown(Form *f, bool activateIt)
{
    manage(f);
    if (activateIt)
        activate(f);
    else if (f != active_)
        bringToFront(f);
    else
        restack();
}

void WindowManager::activate(Form *f)
{
    // Activating the form that is already active only brings it forward and fires no events.
    if (f == active_) {
        if (f)
            bringToFront(f);
        return;
    }
    QPointer<Form> old = active_;
    QPointer<Form> next = f;
    // active_ is set before any event fires, so a handler that reads active() already sees the new
    // form.
    active_ = f;
    if (f)
        bringToFront(f);
    if (old) {
        old->fireLostFocus();
        // Each handler may destroy the old form, so the QPointer is checked again before each
        // call.
        if (old)
            old->fireDeactivate();
        if (old)
            old->captionActivation(false);
    }
    if (!next || active_ != next)
        return; // a handler moved the activation elsewhere
    next->fireActivate();
    if (!next || active_ != next)
        return;
    next->fireGotFocus();
    if (!next || active_ != next)
        return;
    // The keyboard goes to the window's default button, else to the first
    // control that takes it, else to the window.
    QWidget *focus = nullptr;
    // A default button counts only if it is enabled and shown within the form; the first one in
    // findChildren order wins.
    for (CommandButton *b : next->clientArea()->findChildren<CommandButton *>())
        if (b->isDefault() && b->button()->isEnabled() && b->button()->isVisibleTo(next)) {
            focus = b->button();
            break;
        }
    // Without a default button, the first enabled and shown widget that accepts Tab focus, in
    // findChildren order, gets the keyboard.
    for (QWidget *w : next->clientArea()->findChildren<QWidget *>()) {
        if (focus)
            break;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(next))
            focus = w;
    }
    if (!focus)
        focus = next;
    focus->setFocus(Qt::ActiveWindowFocusReason);
    next->captionActivation(true);
}

void WindowManager::activateNextBelow(Form *gone)
{
    const QList<Form *> visible = visibleForms();
    // Visible forms are walked from the top down, skipping the one that is going, so the highest
    // remaining form is activated; with none left, only windowsChanged is sent.
    for (int i = int(visible.size()) - 1; i >= 0; --i)
        if (visible[i] != gone) {
            activate(visible[i]);
            return;
        }
    Q_EMIT windowsChanged();
}

void WindowManager::hidden(Form *f)
{
    if (active_ != f) {
        Q_EMIT windowsChanged();
        return;
    }
    // active_ is cleared before the events fire, so a handler may activate another form; in that
    // case the fallback below is skipped.
    active_ = nullptr;
    QPointer<Form> old = f;
    f->fireLostFocus();
    if (old)
        old->fireDeactivate();
    if (old)
        old->captionActivation(false);
    if (!active_)
        activateNextBelow(f);
}

void WindowManager::unloaded(Form *f)
{
    if (active_ != f) {
        Q_EMIT windowsChanged();
        return;
    }
    active_ = nullptr;
    activateNextBelow(f);
}

void WindowManager::beginModal(QWidget *box)
{
    modals_.append(box);
    restack();
}

void WindowManager::endModal(QWidget *box)
{
    modals_.removeAll(QPointer<QWidget>(box));
    // A box that is not on top is still removed, and the null entries of destroyed boxes go too.
    modals_.removeAll(QPointer<QWidget>());
    restack();
}

// Enter clicks the window's default button and Escape its cancel button,
// as a dialog's do. A button that has the keyboard takes Enter itself, and
// a box of several lines keeps Enter for its text.
bool WindowManager::pressDefaultOrCancel(QWidget *focus, QKeyEvent *e)
{
    const int key = e->key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Any modifier other than the keypad one, as in Ctrl+Enter, leaves the key to pass on.
    if ((!enter && key != Qt::Key_Escape) || (e->modifiers() & ~Qt::KeypadModifier))
        return false;
    Form *form = nullptr;
    for (QWidget *p = focus; p && p != screen_; p = p->parentWidget())
        if ((form = qobject_cast<Form *>(p)))
            break;
    if (!form)
        return false;
    if (enter && (qobject_cast<QPlainTextEdit *>(focus) || qobject_cast<QTextEdit *>(focus)))
        return false;
    CommandButton *target = nullptr;
    if (enter)
        for (QWidget *p = focus; p && p != form && !target; p = p->parentWidget())
            target = qobject_cast<CommandButton *>(p);
    if (!target)
        for (CommandButton *b : form->findChildren<CommandButton *>())
            if (enter ? b->isDefault() : b->isCancel()) {
                target = b;
                break;
            }
    // A disabled or hidden target lets the key pass on.
    if (!target || !target->button()->isEnabled() || !target->button()->isVisibleTo(form))
        return false;
    target->button()->click();
    return true;
}

bool WindowManager::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    const bool mouse = t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick ||
                       t == QEvent::MouseButtonRelease || t == QEvent::MouseMove || t == QEvent::Wheel;
    const bool key = t == QEvent::KeyPress || t == QEvent::KeyRelease || t == QEvent::Shortcut;
    if (!mouse && !key)
        return false;
    auto *w = qobject_cast<QWidget *>(watched);
    if (!w || !screen_->isAncestorOf(w))
        return false;
    if (QWidget *box = modal()) {
        // Input inside the top box passes; anything else in the screen is swallowed, including
        // input to boxes lower in the stack.
        if (w != box && !box->isAncestorOf(w))
            return true; // the program waits for its answer
        return false;
    }
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
        // A key event travels up through the focus widget's parents and reaches the filter again
        // at each one; acting only at the focus widget handles each key once.
        if (w != QApplication::focusWidget())
            return false;
        if (t == QEvent::KeyPress && pressDefaultOrCancel(w, static_cast<QKeyEvent *>(event)))
            return true;
        // KeyPreview: the window hears a control's keys first (once: not
        // again as the event travels up to the control's parents).
        for (QWidget *p = w->parentWidget(); p && p != screen_; p = p->parentWidget())
            if (auto *f = qobject_cast<Form *>(p)) {
                if (f->keyPreview())
                    f->previewKey(static_cast<QKeyEvent *>(event));
                break;
            }
        return false;
    }
    if (t == QEvent::MouseButtonPress || t == QEvent::MouseButtonDblClick) {
        for (QWidget *p = w; p && p != screen_; p = p->parentWidget())
            if (auto *f = qobject_cast<Form *>(p)) {
                // The walk stops at the first form found, and only a form sitting directly on the
                // screen is activated; a form nested inside another is not.
                if (f->parentWidget() == screen_ && f != active_)
                    activate(f);
                break;
            }
    }
    return false;
}

} // namespace platform
