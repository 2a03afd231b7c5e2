/*
 * Implements DragController as static functions over one process-wide DragState_. begin records
 * the source and its window, sets an override cursor and, when the source has an icon, shows a
 * DragPointer widget. move finds the control or form under the pointer and sends it Leave, Enter
 * or Over. drop clears the state and then sends DragDrop to the target. cancel restores the
 * cursor, removes the pointer widget and releases the source's grab. Positions arrive in the
 * source window's coordinates and are mapped to each receiver, and for controls also to scale
 * units.
 */
#include "platform/forms/dragdrop.h"

#include "platform/forms/control.h"
#include "platform/forms/form.h"

#include <QApplication>
#include <QCursor>
#include <QPainter>

#include "platform/core/services.h"
#include "platform/forms/formscreen.h"

namespace platform {

namespace {
// The drag icon follows the pointer as a widget above every window (the
// real pointer is blanked meanwhile), so it is scaled with the screen and
// shows on screenshots.
class DragPointer final : public QWidget {
public:
    DragPointer(QWidget *parent, const QPixmap &icon) : QWidget(parent), icon_(icon)
    {
        setObjectName(QStringLiteral("DragPointer"));
        setProperty("zorbelleOverlay", true);
        // Mouse events pass through the icon, so it never takes the mouse from what lies beneath
        // it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_TranslucentBackground);
        resize(icon.size());
    }
    // Places the icon's centre on the point; a 32x32 icon at (100,50) moves to (84,34).
    void centreOn(QPoint p) { move(p - QPoint(width() / 2, height() / 2)); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.drawPixmap(0, 0, icon_);
    }

private:
    QPixmap icon_;
};

struct DragState_ {
    // Guarded pointers become null if a widget is destroyed during the drag.
    QPointer<Control> source;
    QPointer<DragPointer> pointer;
    QPointer<QWidget> window;
    QPointer<QWidget> over;
    bool overIsForm = false;
    bool active = false;
    bool cursorSet = false;
};
// One drag at a time in the process, as there is one mouse grab and one
// override cursor; it ends with its source (the control's destructor
// cancels it), so no drag outlives the windows that made it.
DragState_ &state()
{
    static DragState_ s;
    return s;
}

// Where the drag pointer lives: the virtual screen when the source is on
// it, else the source's window.
QWidget *pointerLayer(Control *source)
{
    QWidget *layer = source->window();
    // The screen service may be absent, in which case the source's window holds the pointer.
    if (FormScreen *d = services().screen; d && d->screen()->isAncestorOf(source))
        layer = d->screen();
    return layer;
}

void placePointer(QPoint windowPos)
{
    auto &s = state();
    if (s.pointer && s.window)
        s.pointer->centreOn(s.pointer->parentWidget()->mapFrom(s.window, windowPos));
}
} // namespace

bool DragController::active() { return state().active; }
Control *DragController::source() { return state().source.data(); }

DragController::Target DragController::targetAt(QPoint windowPos)
{
    QWidget *window = state().window;
    if (!window)
        return {};
    QWidget *w = window->childAt(windowPos);
    // A point on the window itself with no child under it still starts the walk at the window.
    if (!w && window->rect().contains(windowPos))
        w = window;
    // The walk goes up from the widget under the pointer. The first Control or Form wins, so a
    // control nested in a form takes precedence over the form.
    for (; w; w = w->parentWidget()) {
        if (auto *c = qobject_cast<Control *>(w))
            return {c, false};
        if (auto *f = qobject_cast<Form *>(w))
            return {f, true};
    }
    return {};
}

void DragController::notifyOver(const Target &t, QPoint windowPos, DragState st)
{
    QWidget *window = state().window;
    Control *src = state().source;
    if (!t.widget || !window)
        return;
    if (t.isForm) {
        // The static_cast relies on isForm having been set from a qobject_cast in targetAt.
        auto *f = static_cast<Form *>(t.widget.data());
        // Forms get client-area pixels and convert them themselves; controls get their scale units
        // here.
        f->fireDragOver(src, f->clientArea()->mapFrom(window, windowPos), st);
    } else {
        auto *c = static_cast<Control *>(t.widget.data());
        const QPoint p = c->mapFrom(window, windowPos);
        if (c->onDragOver) {
            auto h = c->onDragOver;
            h(src, c->toScaleX(p.x()), c->toScaleY(p.y()), st);
        }
    }
}

void DragController::begin(Control *source, QPoint windowPos)
{
    // A running drag is cancelled first, so override cursors do not pile up.
    if (state().active)
        cancel();
    auto &s = state();
    s.source = source;
    s.window = source->window();
    s.over = nullptr;
    s.active = true;
    const QPixmap icon = source->dragIcon();
    if (icon.isNull()) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::DragMoveCursor));
    } else {
        QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        s.pointer = new DragPointer(pointerLayer(source), icon);
        placePointer(windowPos);
        s.pointer->show();
        s.pointer->raise();
    }
    // cursorSet tells cancel that there is exactly one override cursor to restore.
    s.cursorSet = true;
    // The first move sends Enter to whatever lies under the press point, usually the source.
    move(windowPos);
}

void DragController::move(QPoint windowPos)
{
    auto &s = state();
    if (!s.active)
        return;
    placePointer(windowPos);
    const Target t = targetAt(windowPos);
    if (t.widget != s.over) {
        if (s.over)
            notifyOver({s.over, s.overIsForm}, windowPos, DragState::Leave);
        s.over = t.widget;
        s.overIsForm = t.isForm;
        // A Leave handler may have cancelled the drag; if so, no Enter follows.
        if (!s.active)
            return;
        notifyOver(t, windowPos, DragState::Enter);
    } else if (t.widget) {
        notifyOver(t, windowPos, DragState::Over);
    }
}

void DragController::drop(QPoint windowPos)
{
    auto &s = state();
    if (!s.active)
        return;
    const Target t = targetAt(windowPos);
    // The source and window are saved because cancel resets the state; a deleted source arrives as
    // null.
    QPointer<Control> src = s.source;
    QWidget *window = s.window;
    // The state is cleared before the handlers run, so the cursor and grab are already restored,
    // and a drag that a handler starts is not wiped out.
    cancel();
    if (!t.widget || !window)
        return;
    if (t.isForm) {
        auto *f = static_cast<Form *>(t.widget.data());
        f->fireDragDrop(src, f->clientArea()->mapFrom(window, windowPos));
    } else {
        auto *c = static_cast<Control *>(t.widget.data());
        const QPoint p = c->mapFrom(window, windowPos);
        if (c->onDragDrop) {
            auto h = c->onDragDrop;
            h(src, c->toScaleX(p.x()), c->toScaleY(p.y()));
        }
    }
}

void DragController::cancel()
{
    auto &s = state();
    if (s.cursorSet)
        QGuiApplication::restoreOverrideCursor();
    if (s.pointer) {
        s.pointer->hide();
        s.pointer->deleteLater();
    }
    // The grab is released only if the source still holds it.
    if (s.source && QWidget::mouseGrabber() == s.source)
        s.source->releaseMouse();
    s = DragState_{};
}

} // namespace platform
