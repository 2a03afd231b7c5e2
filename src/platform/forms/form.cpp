#include "platform/forms/form.h"

#include "platform/forms/askingform.h"

#include "platform/core/services.h"
#include "platform/core/vb.h"
#include "platform/desktop/desktop.h"
#include "platform/desktop/windowmanager.h"
#include "platform/forms/control.h"
#include "platform/forms/timer.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QVarLengthArray>

#include <cmath>
#include <numbers>
#include <utility>

namespace platform {

int mouseButtonOf(Qt::MouseButton b);
int mouseButtonsOf(Qt::MouseButtons b);

int mouseButtonOf(Qt::MouseButton b)
{
    switch (b) {
    case Qt::LeftButton: return vbLeftButton;
    case Qt::RightButton: return vbRightButton;
    case Qt::MiddleButton: return vbMiddleButton;
    default: return 0;
    }
}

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
            if (fill)
                p.fillRect(r, vbColor(form_->backColor_));
            if (picture)
                p.drawPixmap(r.topLeft(), *picture, r);
        }
        // The drawing layer only where something was drawn on it: most of
        // it is clear, and blending a clear layer changes nothing.
        if (!form_->canvas_.isNull())
            for (const QRect &r : e->region() & form_->drawn_.region())
                p.drawImage(r.topLeft(), form_->canvas_, r);
    }
    void hideEvent(QHideEvent *) override { stretched_ = QPixmap(); }
    void mousePressEvent(QMouseEvent *e) override { forward(e); }
    void mouseReleaseEvent(QMouseEvent *e) override { forward(e); }
    void mouseMoveEvent(QMouseEvent *e) override { forward(e); }
    void mouseDoubleClickEvent(QMouseEvent *e) override { forward(e); }

private:
    void forward(QMouseEvent *e)
    {
        if (form_)
            form_->clientMouse(e, e->position().toPoint());
    }
    // The picture stretched to the area, scaled once rather than at every
    // repaint of a few changed pixels; dropped while the window is hidden.
    const QPixmap &stretched()
    {
        const QPixmap &picture = form_->picture_;
        if (picture.size() == size())
            return picture;
        if (stretched_.size() != size() || stretchedFrom_ != picture.cacheKey()) {
            // Drawn as the repaint drew it, so every pixel stays where it was.
            stretched_ = QPixmap(size());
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
    qint64 stretchedFrom_ = 0;
};

Form::Form(const QString &name)
    : QWidget(services().desktop ? services().desktop->screen() : nullptr,
              services().desktop ? Qt::Widget : Qt::Window)
{
    setObjectName(name);
    setAccessibleName(name);
    setFocusPolicy(Qt::StrongFocus);
    client_ = new ClientArea(this);
    QWidget::setVisible(false);
    resize(320, 240);
    if (WindowManager *wm = manager())
        wm->manage(this);
}

Form::~Form()
{
    static_cast<ClientArea *>(client_)->detach();
    if (WindowManager *wm = manager())
        wm->forget(this);
}

WindowManager *Form::manager() const
{
    Desktop *d = services().desktop;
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
    loaded_ = true;
    loading_ = true;
    Form *outer = std::exchange(g_loadingForm, this);
    ensureCanvas();
    createControls();
    onLoad();
    g_loadingForm = outer;
    loading_ = false;
}

Form *askingForm()
{
    if (g_loadingForm)
        return g_loadingForm;
    Desktop *d = services().desktop;
    return d ? d->windows().active() : nullptr;
}

bool Form::unload()
{
    if (!loaded_)
        return true;
    bool cancel = false;
    onUnload(cancel);
    if (cancel)
        return false;
    loaded_ = false;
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
    setRegion(QRegion());
    return true;
}

void Form::setVisible(bool visible)
{
    if (visible) {
        if (!loaded_)
            load();
        if (!loaded_)
            return; // unloaded by its own Load event
        if (windowState_ == FormWindowState::Minimized) {
            // Showing a minimised window restores it.
            iconic_ = true;
            setWindowStateVb(restoreState_);
            return;
        }
        const bool activate = !testAttribute(Qt::WA_ShowWithoutActivating);
        QWidget::setVisible(true);
        if (WindowManager *wm = manager())
            wm->shown(this, activate);
        else if (activate)
            fireActivate();
    } else {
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

void Form::adopt(QObject *c) { controls_.append(QPointer<QObject>(c)); }

void Form::destroyControls()
{
    // Widgets go later: the unload may come from a handler of one of them.
    const auto list = controls_;
    controls_.clear();
    for (const QPointer<QObject> &c : list) {
        if (!c)
            continue;
        c->setObjectName(QString());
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
        if (!w || !w->isEnabled() || w->isHidden())
            continue;
        if (w->focusPolicy() & Qt::TabFocus)
            return true;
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

int Form::leftTwips() const { return pixelsToTwips(x()); }
int Form::topTwips() const { return pixelsToTwips(y()); }
int Form::widthTwips() const { return pixelsToTwips(width()); }
int Form::heightTwips() const { return pixelsToTwips(height()); }
void Form::setLeftTwips(double v) { move(twipsToPixels(v), y()); }
void Form::setTopTwips(double v) { move(x(), twipsToPixels(v)); }
void Form::setWidthTwips(double v) { resize(std::max(0, twipsToPixels(v)), height()); }
void Form::setHeightTwips(double v) { resize(width(), std::max(0, twipsToPixels(v))); }

void Form::moveTwips(double left, double top, double w, double h)
{
    setGeometry(twipsToPixels(left), twipsToPixels(top), w < 0 ? width() : std::max(0, twipsToPixels(w)),
                h < 0 ? height() : std::max(0, twipsToPixels(h)));
}

void Form::setWindowStateVb(FormWindowState state)
{
    if (state == windowState_)
        return;
    if (windowState_ == FormWindowState::Normal)
        normalGeometry_ = geometry();
    const FormWindowState previous = windowState_;
    windowState_ = state;
    const QSize before = size();
    if (state == FormWindowState::Minimized) {
        restoreState_ = previous;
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
    if (previous == FormWindowState::Minimized && iconic_) {
        iconic_ = false;
        QWidget::setVisible(true);
        if (WindowManager *wm = manager())
            wm->shown(this, true);
    }
    if (size() == before && loaded_ && !loading_)
        onResize();
}

void Form::restoreFromTaskbar()
{
    if (iconic_)
        setWindowStateVb(restoreState_);
}

double Form::scaleWidth() const { return client_->width() * unitsPerPixel(); }
double Form::scaleHeight() const { return client_->height() * unitsPerPixel(); }

void Form::layoutClient() { client_->setGeometry(0, captionHeight(), width(), std::max(0, height() - captionHeight())); }

void Form::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutClient();
    if (loaded_)
        ensureCanvas();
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
    update();
}

void Form::setTopmost(bool topmost)
{
    topmost_ = topmost;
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
        pressedBox_ = e->button() == Qt::LeftButton ? box : CaptionBox::None;
        return;
    }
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
    moving_ = false;
    if (pressedBox_ != CaptionBox::None && e->button() == Qt::LeftButton) {
        const CaptionBox box = pressedBox_;
        pressedBox_ = CaptionBox::None;
        if (captionBoxAt(e->position().toPoint()) == box)
            clickCaptionBox(box);
    }
}

void Form::mouseDoubleClickEvent(QMouseEvent *e) { mousePressEvent(e); }

void Form::clientMouse(QMouseEvent *e, QPoint px)
{
    const double x = toScale(px.x()), y = toScale(px.y());
    const int shift = vbShiftState(int(e->modifiers()));
    switch (e->type()) {
    case QEvent::MouseButtonPress:
        pressedButtons_ |= mouseButtonOf(e->button());
        onMouseDown(mouseButtonOf(e->button()), shift, x, y);
        if (moveByBody_ && e->button() == Qt::LeftButton && parentWidget()) {
            moving_ = true;
            moveGrab_ = mapToParent(clientOrigin() + px) - pos();
        }
        break;
    case QEvent::MouseButtonDblClick:
        onDblClick();
        break;
    case QEvent::MouseMove:
        if (moving_) {
            dragTo(mapToParent(clientOrigin() + px) - moveGrab_);
            break;
        }
        onMouseMove(mouseButtonsOf(e->buttons()), shift, x, y);
        break;
    case QEvent::MouseButtonRelease: {
        const int button = mouseButtonOf(e->button());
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
    if (const int code = vbKeyCode(e->key()))
        onKeyDown(code, shift);
    const QString text = e->text();
    if (text.size() == 1 && text.at(0).unicode() < 256)
        onKeyPress(text.at(0).unicode());
    e->accept();
}

void Form::previewKey(QKeyEvent *e)
{
    const int shift = vbShiftState(int(e->modifiers()));
    const int code = vbKeyCode(e->key());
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
    if (const auto c = pointerCursor(pointer_, mouseIcon_))
        client_->setCursor(*c);
    else
        client_->unsetCursor();
}

void Form::setMouseIcon(const QPixmap &icon)
{
    mouseIcon_ = icon;
    setMousePointer(pointer_);
}

void Form::keyReleaseEvent(QKeyEvent *e)
{
    if (const int code = vbKeyCode(e->key()))
        onKeyUp(code, vbShiftState(int(e->modifiers())));
    e->accept();
}

void Form::fireDragOver(Control *source, QPoint px, DragState state)
{
    onDragOver(source, toScale(px.x()), toScale(px.y()), state);
}

void Form::fireDragDrop(Control *source, QPoint px) { onDragDrop(source, toScale(px.x()), toScale(px.y())); }

// ---- Drawing

void Form::ensureCanvas()
{
    const QSize size = client_->size().expandedTo(QSize(1, 1));
    if (canvas_.size() == size)
        return;
    const bool batching = batch_ != nullptr;
    batch_.reset(); // a batch's painter must not outlive the image it paints
    QImage fresh(size, QImage::Format_ARGB32_Premultiplied);
    fresh.fill(Qt::transparent);
    if (!canvas_.isNull()) {
        QPainter p(&fresh);
        p.drawImage(0, 0, canvas_);
    }
    canvas_ = fresh;
    drawn_.resize(size);
    if (batching)
        batch_ = std::make_unique<QPainter>(&canvas_);
}

QPointF Form::toPixels(double x, double y) const
{
    if (scaleMode_ == ScaleMode::Pixels)
        return QPointF(std::floor(x), std::floor(y));
    return QPointF(twipsToPixels(x), twipsToPixels(y));
}

QColor Form::colorOr(std::optional<std::uint32_t> c) const { return vbColor(c.value_or(foreColor_)); }

namespace {
// Whether pixels may be set in the drawing layer's memory directly: a
// batch's painter keeps drawing on the image it began on, which writing must
// not detach from it.
bool writableDirectly(const std::unique_ptr<QPainter> &batch, const QImage &canvas)
{
    return !batch || canvas.isDetached();
}

QPen drawingPen(const QColor &c, int width)
{
    QPen pen(c, width);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}
} // namespace

void Form::dirty(const QRectF &pixels)
{
    const int m = drawWidth_ + 1;
    QRect r = pixels.toAlignedRect().adjusted(-m, -m, m, m);
    drawn_.mark(r);
    // Drawings close together share one rectangle: a repaint clipped to a
    // few rectangles costs far less than one clipped to hundreds of dots.
    constexpr int kNear = 16;
    for (int i = 0; i < dirty_.size(); ++i) {
        if (dirty_[i].adjusted(-kNear, -kNear, kNear, kNear).intersects(r)) {
            r |= dirty_[i];
            dirty_.removeAt(i);
            i = -1; // the grown rectangle may now reach others
        }
    }
    dirty_.append(r);
    // A batch hands its rectangles over when it ends.
    if (!dirtyQueued_ && batchDepth_ == 0) {
        dirtyQueued_ = true;
        QMetaObject::invokeMethod(this, &Form::flushDirty, Qt::QueuedConnection);
    }
}

void Form::flushDirty()
{
    dirtyQueued_ = false;
    for (const QRect &r : std::as_const(dirty_))
        client_->update(r);
    dirty_.clear();
}

Form::DrawingBatch::DrawingBatch(Form &form) : form_(form)
{
    form_.ensureCanvas();
    if (form_.batchDepth_++ == 0 && !form_.canvas_.isNull())
        form_.batch_ = std::make_unique<QPainter>(&form_.canvas_);
}

Form::DrawingBatch::~DrawingBatch()
{
    if (--form_.batchDepth_ == 0) {
        form_.batch_.reset();
        form_.flushDirty();
    }
}

QPainter &Form::canvasPainter(std::optional<QPainter> &local)
{
    if (batch_)
        return *batch_;
    local.emplace(&canvas_);
    return *local;
}

void Form::pset(double x, double y, std::optional<std::uint32_t> color)
{
    ensureCanvas();
    const QPointF p = toPixels(x, y);
    const QColor c = colorOr(color);
    if (drawWidth_ <= 1) {
        // The one pixel a thin pen's point sets, set directly.
        const QPoint pt = p.toPoint();
        if (canvas_.rect().contains(pt)) {
            if (writableDirectly(batch_, canvas_)) {
                reinterpret_cast<QRgb *>(canvas_.scanLine(pt.y()))[pt.x()] = c.rgba();
            } else {
                batch_->setPen(c);
                batch_->drawPoint(pt);
            }
        }
    } else {
        std::optional<QPainter> own;
        QPainter &painter = canvasPainter(own);
        painter.setPen(Qt::NoPen);
        painter.setBrush(c);
        const double r = drawWidth_ / 2.0;
        painter.drawEllipse(p + QPointF(0.5, 0.5), r, r);
    }
    currentX_ = x;
    currentY_ = y;
    dirty(QRectF(p, QSizeF(1, 1)));
}

void Form::line(double x1, double y1, double x2, double y2, std::optional<std::uint32_t> color, LineKind kind)
{
    ensureCanvas();
    const QColor c = colorOr(color);
    const QPointF a = toPixels(x1, y1), b = toPixels(x2, y2);
    std::optional<QPainter> own;
    QPainter &p = canvasPainter(own);
    if (kind == LineKind::Line) {
        p.setPen(drawingPen(c, drawWidth_));
        if (a == b)
            p.drawPoint(a);
        else
            p.drawLine(a, b);
    } else {
        const QRectF r = QRectF(a, b).normalized();
        if (kind == LineKind::BoxFilled) {
            p.fillRect(QRectF(r.topLeft(), r.size() + QSizeF(1, 1)), c);
        } else {
            p.setPen(drawingPen(c, drawWidth_));
            p.setBrush(fillStyle_ == FillStyle::Solid ? QBrush(vbColor(fillColor_)) : QBrush(Qt::NoBrush));
            p.drawRect(r);
        }
    }
    currentX_ = x2;
    currentY_ = y2;
    dirty(QRectF(a, b).normalized());
}

QRectF Form::circleBox(double x, double y, double radius, double aspect) const
{
    double rx = radius / unitsPerPixel(), ry = rx;
    if (aspect > 0 && aspect < 1)
        ry = rx * aspect;
    else if (aspect > 1)
        rx = ry / aspect;
    const QPointF centre = toPixels(x, y);
    return QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry);
}

bool Form::stampsOutlines() const
{
    return fillStyle_ != FillStyle::Solid && drawWidth_ <= 1 && writableDirectly(batch_, canvas_);
}

void Form::circles(double x, double y, std::span<const double> radii, std::optional<std::uint32_t> color)
{
    ensureCanvas();
    if (radii.empty())
        return;
    if (!stampsOutlines()) {
        for (double r : radii)
            circle(x, y, r, color);
        return;
    }
    QVarLengthArray<QRectF, 8> boxes;
    QRectF all;
    for (double r : radii) {
        boxes.append(circleBox(x, y, r, 1.0));
        all |= boxes.back();
    }
    OutlineStamps::stamp(canvas_, outlines_.ellipses(std::span(boxes.data(), boxes.size())), colorOr(color).rgba());
    dirty(all);
    currentX_ = x;
    currentY_ = y;
}

void Form::circle(double x, double y, double radius, std::optional<std::uint32_t> color,
                  std::optional<double> start, std::optional<double> end, double aspect)
{
    ensureCanvas();
    const QRectF box = circleBox(x, y, radius, aspect);
    const double rx = box.width() / 2, ry = box.height() / 2;
    const QPointF centre = toPixels(x, y);
    const bool filled = fillStyle_ == FillStyle::Solid;
    currentX_ = x;
    currentY_ = y;
    // A thin outline sets the pixels its box always sets (see OutlineStamps).
    if (!start && !end && stampsOutlines()) {
        OutlineStamps::stamp(canvas_, outlines_.ellipse(box), colorOr(color).rgba());
        dirty(box);
        return;
    }
    std::optional<QPainter> own;
    QPainter &p = canvasPainter(own);
    p.setPen(drawingPen(colorOr(color), drawWidth_));
    p.setBrush(filled ? QBrush(vbColor(fillColor_)) : QBrush(Qt::NoBrush));
    if (!start && !end) {
        p.drawEllipse(box);
        dirty(box);
        return;
    }
    constexpr double twoPi = 2 * std::numbers::pi;
    double s = start.value_or(0.0), e = end.value_or(twoPi);
    const bool sLine = s < 0, eLine = e < 0;
    s = std::fabs(s);
    e = std::fabs(e);
    double span = e - s;
    if (span <= 0)
        span += twoPi;
    // Whole pixels, as the desktop's drawing calls had.
    const auto pointAt = [&](double a) {
        return QPointF(std::round(centre.x() + rx * std::cos(a)), std::round(centre.y() - ry * std::sin(a)));
    };
    const int qs = int(std::lround(s * 180.0 / std::numbers::pi * 16)), qspan = int(std::lround(span * 180.0 / std::numbers::pi * 16));
    if (filled && sLine && eLine)
        p.drawPie(box, qs, qspan);
    else
        p.drawArc(box, qs, qspan);
    if (sLine)
        p.drawLine(centre, pointAt(s));
    if (eLine)
        p.drawLine(centre, pointAt(e));
    dirty(box);
}

void Form::paintPicture(const QPixmap &picture, double x, double y, double width, double height)
{
    ensureCanvas();
    const QRectF r = QRectF(toPixels(x, y), toPixels(x + width, y + height)).normalized();
    if (picture.isNull() || r.isEmpty())
        return;
    std::optional<QPainter> own;
    QPainter &p = canvasPainter(own);
    p.drawPixmap(r, picture, QRectF(picture.rect()));
    dirty(r);
}

void Form::cls()
{
    if (!canvas_.isNull())
        canvas_.fill(Qt::transparent);
    drawn_.clear();
    currentX_ = currentY_ = 0;
    client_->update();
}

} // namespace platform
