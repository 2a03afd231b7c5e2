// The form's drawing layer: PSet, Line, Circle, Cls and PaintPicture draw
// on an image above the background picture and below the controls, in the
// form's scale units, and the changed rectangles are repainted together.
#include "platform/forms/form.h"

#include "platform/core/vb.h"

#include <QPainter>
#include <QVarLengthArray>

#include <cmath>
#include <numbers>

namespace platform {

// The drawing layer is made by the first drawing call, not at Load: most
// windows never draw on it, and a window passes through several sizes while
// it opens, each a full-size image to allocate and clear.
void Form::ensureCanvas()
{
    const QSize size = client_->size().expandedTo(QSize(1, 1));
    if (canvas_.size() == size)
        return;
    const bool batching = batchDepth_ > 0;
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

// A batch on a window that has not drawn yet gets its painter when the
// first call inside it makes the layer (ensureCanvas).
Form::DrawingBatch::DrawingBatch(Form &form) : form_(form)
{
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
