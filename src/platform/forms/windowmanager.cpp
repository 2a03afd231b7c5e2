#include "platform/forms/windowmanager.h"

#include "platform/forms/form.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace platform {

WindowManager::WindowManager(QWidget *screen) : screen_(screen)
{
    qApp->installEventFilter(this);
}

WindowManager::~WindowManager() { qApp->removeEventFilter(this); }

Form *WindowManager::active() const { return active_.data(); }

void WindowManager::manage(Form *f)
{
    if (!order_.contains(f))
        order_.append(f);
}

void WindowManager::forget(Form *f)
{
    order_.removeAll(QPointer<Form>(f));
    order_.removeAll(QPointer<Form>());
    if (active_ == f)
        active_ = nullptr;
    Q_EMIT windowsChanged();
}

QList<Form *> WindowManager::zOrder() const
{
    QList<Form *> out;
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
    if (f == active_) {
        if (f)
            bringToFront(f);
        return;
    }
    QPointer<Form> old = active_;
    QPointer<Form> next = f;
    active_ = f;
    if (f)
        bringToFront(f);
    if (old) {
        old->fireLostFocus();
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
    // The keyboard goes to the first control that takes it, else the window.
    QWidget *focus = next;
    for (QWidget *w : next->clientArea()->findChildren<QWidget *>())
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(next)) {
            focus = w;
            break;
        }
    focus->setFocus(Qt::ActiveWindowFocusReason);
    next->captionActivation(true);
}

void WindowManager::activateNextBelow(Form *gone)
{
    const QList<Form *> visible = visibleForms();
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
    modals_.removeAll(QPointer<QWidget>());
    restack();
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
        if (w != box && !box->isAncestorOf(w))
            return true; // the program waits for its answer
        return false;
    }
    if (t == QEvent::KeyPress || t == QEvent::KeyRelease) {
        // KeyPreview: the window hears a control's keys first (once: not
        // again as the event travels up to the control's parents).
        if (w != QApplication::focusWidget())
            return false;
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
                if (f->parentWidget() == screen_ && f != active_)
                    activate(f);
                break;
            }
    }
    return false;
}

} // namespace platform
