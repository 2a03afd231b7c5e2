/*
 * Implements the program's window: a Form widget with a ClientArea child below an optional caption
 * bar. The form loads and unloads its controls, tracks the normal, minimised and maximised states,
 * and turns Qt mouse and key events into the program's events in scale units. ClientArea paints
 * the back colour, the picture and the drawing layer, and hands its mouse events to
 * Form::clientMouse. A form parented to the virtual screen registers with that screen's
 * WindowManager and reports showing, hiding, unloading, stacking and taskbar changes to it.
 * g_loadingForm names the form whose Load runs, so askingForm can return it ahead of the active
 * window.
 */
#include "platform/forms/form.h"

#include "platform/forms/askingform.h"

#include "platform/core/heap.h"
#include "platform/core/services.h"
#include "platform/core/vb.h"
#include "platform/forms/control.h"
#include "platform/forms/formscreen.h"
#include "platform/forms/keycodes.h"
#include "platform/forms/timer.h"
#include "platform/forms/windowmanager.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <utility>

namespace platform {

int mouseButtonOf(Qt::MouseButton b);
int mouseButtonsOf(Qt::MouseButtons b);

// Any other button maps to 0, so it adds nothing to pressedButtons_.
int mouseButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

// Held buttons combine: left and right together give vbLeftButton | vbRightButton.
int mouseButtonsOf(Qt::MouseButtons b)
{
    return (b & Qt::LeftButton ? vbLeftButton : 0) | (b & Qt::RightButton ? vbRightButton : 0) |
           (b & Qt::MiddleButton ? vbMiddleButton : 0);
}

// The area below the caption bar: background, picture and drawing, and the
// parent of the controls.
class ClientArea final : public QWidget {
public:
    explicit ClientArea(Form *form) : QWidget(form), form_(form)
    {
        setObjectName(QStringLiteral("client"));
        // Mouse tracking lets moves with no button held reach the form's MouseMove event.
        setMouseTracking(true);
        // Not WA_OpaquePaintEvent: with it Qt does not repaint what a
        // growing window shape uncovers.
    }

    // The window is being destroyed: its controls die after this, and a
    // control under the pointer going away makes Qt send this area a mouse
    // move, which must not reach the handlers of a half-destroyed window.
    void detach() { form_ = nullptr; }

protected:
    void paintEvent(QPaintEvent *e) override
    {
        // Null after detach(): the form is being destroyed, and its members must not be read.
        if (!form_)
            return;
        QPainter p(this);
        const QPixmap *picture = nullptr;
        if (!form_->picture_.isNull())
            picture = form_->pictureStretched_ ? &stretched() : &form_->picture_;
        // An opaque picture over the whole area hides the back colour.
        const bool fill =
            !picture || picture->hasAlphaChannel() || !QRect(QPoint(), picture->size()).contains(rect());
        // Rectangle by rectangle: what a control covers is not in the region,
        // and a picture drawn whole under such a clip costs its whole size.
        for (const QRect &r : e->region()) {
            // The fill is skipped only when an opaque picture covers the whole area. For example,
            // an opaque 640x480 picture in a 320x240 area needs no fill, while a smaller or
            // transparent picture needs the back colour under it.
            if (fill)
                p.fillRect(r, vbColor(form_->backColor_));
            // The source rectangle equals the target, so the picture sits at the area's top left.
            // It is unscaled unless stretched() scaled it.
            if (picture)
                p.drawPixmap(r.topLeft(), *picture, r);
        }
        // The drawing layer only where something was drawn on it: most of
        // it is clear, and blending a clear layer changes nothing.
        if (!form_->canvas_.isNull())
            for (const QRect &r : e->region() & form_->drawn_.region())
                p.drawImage(r.topLeft(), form_->canvas_, r);
    }
    // Frees the scaled copy while the window is hidden; stretched() rebuilds it on the next paint.
    void hideEvent(QHideEvent *) override { stretched_ = QPixmap(); }
    void mousePressEvent(QMouseEvent *e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent *e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { forward(e); }

private:
    void forward(QMouseEvent *e)
    {
        // Positions stay in client pixels; clientMouse converts them to scale units.
        if (form_)
            form_->clientMouse(e, e->position().toPoint());
    }
    // The picture stretched to the area, scaled once rather than at every
    // repaint of a few changed pixels; dropped while the window is hidden.
    const QPixmap &stretched()
    {
        const QPixmap &picture = form_->picture_;
        // When the sizes already match, the picture itself serves and no copy is made.
        if (picture.size() == size())
            return picture;
        // Rebuilt when the area changes size or the form now holds a picture with another
        // cacheKey.
        if (stretched_.size() != size() || stretchedFrom_ != picture.cacheKey()) {
            // Drawn as the repaint drew it, so every pixel stays where it was.
            stretched_ = QPixmap(size());
            // Starting transparent keeps an alpha picture see-through; paintEvent fills the back
            // colour under it in that case.
            if (picture.hasAlphaChannel())
                stretched_.fill(Qt::transparent);
            QPainter p(&stretched_);
            p.drawPixmap(stretched_.rect(), picture);
            stretchedFrom_ = picture.cacheKey();
        }
        return stretched_;
    }
    Form *form_;
    QPixmap stretched_;
    // The cacheKey of the picture stretched_ was made from; 0 before any.
    qint64 stretchedFrom_ = 0;
};

// With a virtual screen the form is a plain child of it; without one it becomes a top-level
// window.
Form::Form(const QString &name)
    : QWidget(services().screen ? services().screen->screen() : nullptr,
              services().screen ? Qt::Widget : Qt::Window)
{
    setObjectName(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    client_ = new ClientArea(this);
    // Calls the base class directly, so the initial hide skips Form::setVisible's loading and
    // manager calls.
    QWidget::setVisible(false);
    resize(320, 240);
    // Only a form parented to the screen is managed; see manager().
    if (WindowManager *wm = manager())
        wm->manage(this);
}

Form::~Form()
{
    // Detaches before the QWidget base destroys the children, so mouse moves sent during that
    // teardown go nowhere.
    static_cast<ClientArea *>(client_)->detach();
    if (WindowManager *wm = manager())
        wm->forget(this);
}

WindowManager *Form::manager() const
{
    FormScreen *d = services().screen;
    // Null when there is no screen or the form's parent is not that screen.
    return d && parentWidget() == d->screen() ? &d->windows() : nullptr;
}

// ---- Lifecycle

namespace {
Form *g_loadingForm = nullptr; // whose Load event runs now
} // namespace

void Form::load()
{
    if (loaded_)
        return;
    // The flag is set before createControls, so a show() made from inside Load does not load the
    // form a second time.
    loaded_ = true;
    loading_ = true;
    // The outer value is restored afterwards, so a form loaded from another form's Load leaves the
    // outer form current again once it returns.
    Form *outer = std::exchange(g_loadingForm, this);
    createControls();
    // onLoad may call unload(); loaded_ is then false, and setVisible stops before showing.
    onLoad();
    g_loadingForm = outer;
    loading_ = false;
}

Form *askingForm()
{
    // During Load the loading form answers, even while another window is active.
    if (g_loadingForm)
        return g_loadingForm;
    FormScreen *d = services().screen;
    return d ? d->windows().active() : nullptr;
}

bool Form::unload()
{
    if (!loaded_)
        return true;
    bool cancel = false;
    onUnload(cancel);
    // When cancelled, nothing has changed: the form stays loaded and shown.
    if (cancel)
        return false;
    loaded_ = false;
    // Both flags are read before hiding. The manager hears unloaded only for a shown window, or
    // hidden for one that sat minimised on the taskbar.
    const bool wasShown = !isHidden();
    const bool wasIconic = iconic_;
    iconic_ = false;
    QWidget::setVisible(false);
    if (WindowManager *wm = manager(); wm && wasShown)
        wm->unloaded(this);
    else if (wm && wasIconic)
        wm->hidden(this); // drops its taskbar entry
    destroyControls();
    // The next Load sets the background again: an unloaded window holds no
    // decoded picture.
    picture_ = QPixmap();
    canvas_ = QImage();
    drawn_.clear();
    currentX_ = currentY_ = 0;
    // Goes through setRegion, so clearing the mask also repaints.
    setRegion(QRegion());
    // What the window held goes back to the system once its controls'
    // deferred deletes have run.
    giveBackFreePagesSoon();
    return true;
}

void Form::setVisible(bool visible)
{
    if (visible) {
        if (!loaded_)
            load();
        // Nothing is shown for a form that unloaded itself during its own Load.
        if (!loaded_)
            return; // unloaded by its own Load event
        if (windowState_ == FormWindowState::Minimized) {
            // Showing a minimised window restores it.
            iconic_ = true;
            setWindowStateVb(restoreState_);
            return;
        }
        // Read before showing: showWithoutActivating sets this attribute only around its own
        // show().
        const bool activate = !testAttribute(Qt::WA_ShowWithoutActivating);
        QWidget::setVisible(true);
        // An unmanaged form gets Activate directly, since no manager exists to send it.
        if (WindowManager *wm = manager())
            wm->shown(this, activate);
        else if (activate)
            fireActivate();
    } else {
        // A minimised form is hidden but still counts as shown, so hiding it also removes it from
        // the manager.
        const bool wasShown = !isHidden() || iconic_;
        iconic_ = false;
        QWidget::setVisible(false);
        if (WindowManager *wm = manager(); wm && wasShown)
            wm->hidden(this);
    }
}

void Form::showWithoutActivating()
{
    const bool had = testAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_ShowWithoutActivating, true);
    show();
    // Puts the earlier value back, so a later show() activates as before.
    setAttribute(Qt::WA_ShowWithoutActivating, had);
}

void Form::activateWindowNow()
{
    if (isHidden())
        return;
    if (WindowManager *wm = manager())
        wm->activate(this);
}

bool Form::isActiveForm() const
{
    WindowManager *wm = manager();
    return wm && wm->active() == this;
}

void Form::fireActivate() { onActivate(); }
void Form::fireDeactivate() { onDeactivate(); }

void Form::fireGotFocus()
{
    if (!hasFocusableControl())
        onGotFocus();
}

void Form::fireLostFocus()
{
    if (!hasFocusableControl())
        onLostFocus();
}

// QPointer entries become null when their control is deleted elsewhere; the readers below skip
// them.
void Form::adopt(QObject *c) { controls_.append(QPointer<QObject>(c)); }

void Form::destroyControls()
{
    // Widgets go later: the unload may come from a handler of one of them.
    const auto list = controls_;
    // Works on a copy and empties the list first, so findControl and controls() see nothing while
    // the deletion runs.
    controls_.clear();
    for (const QPointer<QObject> &c : list) {
        if (!c)
            continue;
        // Clearing the name keeps any lookup by object name from finding a control that is waiting
        // for deletion.
        c->setObjectName(QString());
        // Timers are deleted at once; widgets are hidden and, like other objects, deleted later by
        // the event loop.
        if (auto *t = qobject_cast<Timer *>(c.data())) {
            delete t;
        } else if (auto *w = qobject_cast<QWidget *>(c.data())) {
            w->hide();
            w->deleteLater();
        } else {
            c->deleteLater();
        }
    }
}

QObject *Form::findControl(const QString &name, int index) const
{
    // Compares against the name qualified by its index, ignoring case; the first match wins.
    const QString qn = Control::qualifiedName(name, index);
    for (const auto &c : controls_)
        if (c && c->objectName().compare(qn, Qt::CaseInsensitive) == 0)
            return c.data();
    return nullptr;
}

QList<QObject *> Form::controls() const
{
    QList<QObject *> out;
    for (const auto &c : controls_)
        if (c)
            out.append(c.data());
    return out;
}

bool Form::hasFocusableControl() const
{
    for (const auto &c : controls_) {
        auto *w = qobject_cast<Control *>(c.data());
        // Skips null entries, entries that are not Controls, and disabled or hidden controls.
        if (!w || !w->isEnabled() || w->isHidden())
            continue;
        if (w->focusPolicy() & Qt::TabFocus)
            return true;
        // A composite control counts when an enabled child takes Tab focus, even if the control
        // itself does not.
        for (QWidget *child : w->findChildren<QWidget *>())
            if ((child->focusPolicy() & Qt::TabFocus) && child->isEnabled())
                return true;
    }
    return false;
}

// ---- Appearance

void Form::setCaption(const QString &text)
{
    setWindowTitle(text);
    // Only the drawn caption bar shows the title inside the window, so it alone needs a repaint.
    if (captionBar_)
        update(captionRect());
}

void Form::setIcon(const QPixmap &icon)
{
    icon_ = icon;
    setWindowIcon(QIcon(icon));
    if (captionBar_)
        update(captionRect());
}

void Form::setPicture(const QPixmap &picture)
{
    picture_ = picture;
    // Only the client area repaints; the caption bar is unaffected.
    client_->update();
}

void Form::setPictureStretched(bool stretched)
{
    pictureStretched_ = stretched;
    client_->update();
}

void Form::setBackColor(std::uint32_t bgr)
{
    backColor_ = bgr;
    client_->update();
}

// ---- Geometry

void Form::setWindowStateVb(FormWindowState state)
{
    // Setting the current state again changes nothing and fires no Resize.
    if (state == windowState_)
        return;
    // The normal place is saved only when leaving Normal. This way, maximising and then minimising
    // still restores the geometry from before the maximise.
    if (windowState_ == FormWindowState::Normal)
        normalGeometry_ = geometry();
    const FormWindowState previous = windowState_;
    windowState_ = state;
    const QSize before = size();
    if (state == FormWindowState::Minimized) {
        // Restoring a minimised window returns it to the state it had before, which can be
        // Maximized.
        restoreState_ = previous;
        // A hidden form only records Minimized; it does not gain a taskbar entry.
        if (!isHidden()) {
            iconic_ = true;
            QWidget::setVisible(false);
            if (WindowManager *wm = manager())
                wm->hidden(this);
        }
    } else if (state == FormWindowState::Normal) {
        setGeometry(normalGeometry_);
    } else if (state == FormWindowState::Maximized && parentWidget()) {
        // The work area: the screen less the taskbar when it is shown.
        QRect area = parentWidget()->rect();
        for (QWidget *w : parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->objectName() == QLatin1String("Taskbar") && w->isVisible()) {
                const QRect t = w->geometry();
                // A taskbar as wide as the screen cuts the area from the top or the bottom,
                // depending on the edge it touches; otherwise it cuts from the left or the right.
                // Example: on an 800x600 screen with the taskbar at y 570..599, the area becomes
                // 0..569, so 570 pixels high.
                if (t.width() >= area.width()) {
                    if (t.top() <= area.top())
                        area.setTop(t.bottom() + 1);
                    else
                        area.setBottom(t.top() - 1);
                } else if (t.left() <= area.left()) {
                    area.setLeft(t.right() + 1);
                } else {
                    area.setRight(t.left() - 1);
                }
            }
        }
        setGeometry(area);
    }
    // Leaving Minimized shows the window again only if it had been shown when minimised.
    if (previous == FormWindowState::Minimized && iconic_) {
        iconic_ = false;
        QWidget::setVisible(true);
        if (WindowManager *wm = manager())
            wm->shown(this, true);
    }
    // Resize fires here only when the size stayed the same; a real size change has already fired
    // it from resizeEvent.
    if (size() == before && loaded_ && !loading_)
        onResize();
}

void Form::restoreFromTaskbar()
{
    if (iconic_)
        setWindowStateVb(restoreState_);
}

// Example: a client area 320 pixels wide is 4800 twips wide, or 320 in pixel mode.
double Form::scaleWidth() const { return client_->width() * unitsPerPixel(); }
double Form::scaleHeight() const { return client_->height() * unitsPerPixel(); }

// The height is clamped at 0, so a window shorter than its caption bar gets an empty client area.
void Form::layoutClient() { client_->setGeometry(0, captionHeight(), width(), std::max(0, height() - captionHeight())); }

void Form::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutClient();
    // Only an existing drawing layer is grown; no layer is created before the first drawing.
    if (loaded_ && !canvas_.isNull())
        ensureCanvas(); // what is drawn stays, as large as the window now is
    // No Resize fires while the form is unloaded or while its Load runs.
    if (loaded_ && !loading_)
        onResize();
}

// ---- Window manager properties

void Form::setRegion(const QRegion &region)
{
    region_ = region;
    if (region.isEmpty())
        clearMask();
    else
        setMask(region);
    // A child's new shape is not repainted by itself: what it uncovers
    // and what it newly shows must both be redrawn.
    if (parentWidget() && !isHidden())
        parentWidget()->update(geometry());
    // Repaints the form itself as well as the parent area it covers.
    update();
}

void Form::setTopmost(bool topmost)
{
    topmost_ = topmost;
    // Restacking applies the new topmost flag among the managed windows.
    if (WindowManager *wm = manager())
        wm->restack();
}

void Form::setShowInTaskbar(bool on)
{
    showInTaskbar_ = on;
    if (WindowManager *wm = manager())
        wm->restack();
}

// ---- Mouse and keys

void Form::mousePressEvent(QMouseEvent *e)
{
    // Only the caption bar is the form's own; the rest is the client area.
    if (const CaptionBox box = captionBoxAt(e->position().toPoint()); box != CaptionBox::None) {
        // Only a left press arms a caption box; the click itself fires on release inside the same
        // box.
        pressedBox_ = e->button() == Qt::LeftButton ? box : CaptionBox::None;
        return;
    }
    // Elsewhere on the caption bar, a left press starts a move. moveGrab_ is the press point
    // relative to the window's top left, in parent pixels.
    if (e->button() == Qt::LeftButton && parentWidget()) {
        moving_ = true;
        moveGrab_ = mapToParent(e->position().toPoint()) - pos();
    }
}

void Form::mouseMoveEvent(QMouseEvent *e)
{
    if (moving_)
        dragTo(mapToParent(e->position().toPoint()) - moveGrab_);
}

void Form::mouseReleaseEvent(QMouseEvent *e)
{
    // Any release ends a move, whichever button it is.
    moving_ = false;
    if (pressedBox_ != CaptionBox::None && e->button() == Qt::LeftButton) {
        const CaptionBox box = pressedBox_;
        pressedBox_ = CaptionBox::None;
        // Releasing outside the pressed box cancels the click.
        if (captionBoxAt(e->position().toPoint()) == box)
            clickCaptionBox(box);
    }
}

// The second click of a double click counts as a fresh press, so a quick second click still works
// the boxes or starts a move.
void Form::mouseDoubleClickEvent(QMouseEvent *e) { mousePressEvent(e); }

void Form::clientMouse(QMouseEvent *e, QPoint px)
{
    // Example: pixel 10 becomes 150 in twips mode, or 10 in pixel mode.
    const double x = toScale(px.x()), y = toScale(px.y());
    const int shift = vbShiftState(int(e->modifiers()));
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        pressedButtons_ |= mouseButtonOf(e->button());
        onMouseDown(mouseButtonOf(e->button()), shift, x, y);
        if (moveByBody_ && e->button() == Qt::LeftButton && parentWidget()) {
            moving_ = true;
            // Adding clientOrigin() turns the client point into a window point before it is mapped
            // to the parent.
            moveGrab_ = mapToParent(clientOrigin() + px) - pos();
        }
        break;
    case QEvent::MouseButtonDblClick:
        onDblClick();
        break;
    case QEvent::MouseMove:
        // While the window moves, moves go to the drag and MouseMove does not fire.
        if (moving_) {
            dragTo(mapToParent(clientOrigin() + px) - moveGrab_);
            break;
        }
        onMouseMove(mouseButtonsOf(e->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        const int button = mouseButtonOf(e->button());
        // Click needs a left press seen by this area and a release inside it. Pressing elsewhere
        // and releasing here gives MouseUp without Click.
        const bool wasPressed = pressedButtons_ & button;
        pressedButtons_ &= ~button;
        if (moving_ && e->button() == Qt::LeftButton)
            moving_ = false;
        onMouseUp(button, shift, x, y);
        if (wasPressed && button == vbLeftButton && client_->rect().contains(px))
            onClick();
        break;
    }
    default:
        break;
    }
}

void Form::keyPressEvent(QKeyEvent *e)
{
    const int shift = vbShiftState(int(e->modifiers()));
    if (const int code = vbKeyCode(*e))
        onKeyDown(code, shift);
    const QString text = e->text();
    // KeyPress fires only for a single character below 256; text of several characters, or a
    // higher code, gives none.
    if (text.size() == 1 && text.at(0).unicode() < 256)
        onKeyPress(text.at(0).unicode());
    // Accepted, so the key does not pass on to the parent widget.
    e->accept();
}

void Form::previewKey(QKeyEvent *e)
{
    const int shift = vbShiftState(int(e->modifiers()));
    const int code = vbKeyCode(*e);
    // Releases fire only KeyUp; presses fire KeyDown and KeyPress as keyPressEvent does.
    if (e->type() == QEvent::KeyRelease) {
        if (code)
            onKeyUp(code, shift);
        return;
    }
    if (code)
        onKeyDown(code, shift);
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() < 256)
        onKeyPress(text.at(0).unicode());
}

void Form::setMousePointer(MousePointer p)
{
    pointer_ = p;
    // With no cursor for the pointer, the client area falls back to the cursor it inherits.
    if (const auto c = pointerCursor(pointer_, mouseIcon_))
        client_->setCursor(*c);
    else
        client_->unsetCursor();
}

void Form::setMouseIcon(const QPixmap &icon)
{
    mouseIcon_ = icon;
    // Applies the pointer again, so a pointer that uses the icon picks up the new picture.
    setMousePointer(pointer_);
}

void Form::keyReleaseEvent(QKeyEvent *e)
{
    if (const int code = vbKeyCode(*e))
        onKeyUp(code, vbShiftState(int(e->modifiers())));
    e->accept();
}

void Form::fireDragOver(Control *source, QPoint px, DragState state)
{
    // Like the mouse events, the drag's client pixels become scale units.
    onDragOver(source, toScale(px.x()), toScale(px.y()), state);
}

void Form::fireDragDrop(Control *source, QPoint px) { onDragDrop(source, toScale(px.x()), toScale(px.y())); }

} // namespace platform
