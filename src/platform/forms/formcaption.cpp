// The drawn caption bar of a Form: its painting (by the form or by an
// outside painter), the caption buttons over it, and their clicks.
#include "platform/forms/form.h"

#include "platform/core/services.h"
#include "platform/forms/formscreen.h"

#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace platform {

// ---- Caption bar

void Form::setCaptionBar(bool on, int heightPixels)
{
    captionBar_ = on;
    captionHeight_ = std::max(1, heightPixels);
    layoutClient();
    update();
}

QRect Form::captionRect() const { return QRect(0, 0, width(), captionHeight()); }

void Form::setControlBox(bool on)
{
    controlBox_ = on;
    update(captionRect());
}

void Form::setMinButton(bool on)
{
    minButton_ = on;
    update(captionRect());
}

void Form::setMaxButton(bool on)
{
    maxButton_ = on;
    update(captionRect());
}

void Form::captionActivation(bool active)
{
    if (onCaptionActivation) {
        auto h = onCaptionActivation;
        h(active);
    }
    if (captionBar_)
        update(captionRect());
}

namespace {
// The box inside the n-th button cell from the right edge.
QRect captionCell(int width, int height, int n)
{
    const int side = std::max(8, height - 4);
    return QRect(width - n * height + (height - side) - 2, (height - side) / 2, side, side);
}
} // namespace

QRect Form::closeBoxRect() const
{
    if (!captionBar_ || !controlBox_)
        return QRect();
    return captionCell(width(), captionHeight_, 1);
}

QRect Form::maxBoxRect() const
{
    if (!captionBar_ || !controlBox_ || !(minButton_ || maxButton_))
        return QRect();
    return captionCell(width(), captionHeight_, 2);
}

QRect Form::minBoxRect() const
{
    if (!captionBar_ || !controlBox_ || !(minButton_ || maxButton_))
        return QRect();
    return captionCell(width(), captionHeight_, 3);
}

void Form::dragTo(QPoint topLeft)
{
    // A window moved by its caption or its body keeps at least half of its
    // width and half of its height on the screen above the taskbar, so that
    // a child can always take it back, and its top never goes above the
    // screen, where its caption could not be reached.
    const FormScreen *formScreen = services().screen;
    if (!manager() || !formScreen) {
        move(topLeft);
        return;
    }
    const QRect work = formScreen->workArea();
    const int keptWide = (width() + 1) / 2;
    const int keptHigh = (height() + 1) / 2;
    const auto within = [](int v, int lo, int hi) { return std::max(lo, std::min(v, hi)); };
    move(within(topLeft.x(), work.left() + keptWide - width(), work.right() + 1 - keptWide),
         within(topLeft.y(), work.top(), work.bottom() + 1 - keptHigh));
}

void Form::paintCaptionBar(QPainter &p, const QRect &bar, bool active)
{
    p.fillRect(bar, active ? QColor(0, 0, 128) : QColor(128, 128, 128));
    int textLeft = 4;
    if (!icon_.isNull()) {
        const int side = bar.height() - 2;
        p.drawPixmap(QRect(1, 1, side, side), icon_);
        textLeft = side + 4;
    }
    p.setPen(active ? Qt::white : QColor(192, 192, 192));
    int textRight = bar.width() - 4;
    for (const QRect &box : {closeBoxRect(), maxBoxRect(), minBoxRect()})
        if (!box.isEmpty())
            textRight = box.left() - 4;
    const QRect textRect(textLeft, 0, textRight - textLeft, bar.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft,
               p.fontMetrics().elidedText(caption().trimmed(), Qt::ElideRight, textRect.width()));
}

void Form::paintCaptionButtons(QPainter &p)
{
    // Raised grey boxes with black glyphs; a box the window lacks is greyed.
    const auto face = [&p](const QRect &box) {
        p.fillRect(box, QColor(192, 192, 192));
        p.setPen(Qt::white);
        p.drawLine(box.topLeft(), box.topRight());
        p.drawLine(box.topLeft(), box.bottomLeft());
        p.setPen(QColor(64, 64, 64));
        p.drawLine(box.bottomLeft(), box.bottomRight());
        p.drawLine(box.topRight(), box.bottomRight());
    };
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    if (const QRect box = closeBoxRect(); !box.isEmpty()) {
        face(box);
        p.setPen(Qt::black);
        p.drawLine(box.topLeft() + QPoint(3, 3), box.bottomRight() - QPoint(3, 3));
        p.drawLine(box.topRight() + QPoint(-3, 3), box.bottomLeft() + QPoint(3, -3));
    }
    if (const QRect box = maxBoxRect(); !box.isEmpty()) {
        face(box);
        p.setPen(maxButton_ ? Qt::black : QColor(128, 128, 128));
        const QRect glyph = box.adjusted(3, 3, -4, -4);
        p.drawRect(glyph);
        p.drawLine(glyph.topLeft() + QPoint(0, 1), glyph.topRight() + QPoint(0, 1));
    }
    if (const QRect box = minBoxRect(); !box.isEmpty()) {
        face(box);
        p.setPen(minButton_ ? Qt::black : QColor(128, 128, 128));
        const int y = box.bottom() - 4;
        p.drawLine(box.left() + 3, y, box.right() - 5, y);
        p.drawLine(box.left() + 3, y + 1, box.right() - 5, y + 1);
    }
    p.restore();
}

void Form::paintEvent(QPaintEvent *e)
{
    // The client area's own repaints reach here too; they leave the caption alone.
    if (!captionBar_ || !e->region().intersects(captionRect()))
        return;
    QPainter p(this);
    if (captionPainter) {
        auto painter = captionPainter;
        p.save();
        painter(p, captionRect(), isActiveForm());
        p.restore();
    } else {
        paintCaptionBar(p, captionRect(), isActiveForm());
    }
    paintCaptionButtons(p);
}

Form::CaptionBox Form::captionBoxAt(QPoint px) const
{
    if (closeBoxRect().contains(px))
        return CaptionBox::Close;
    if (maxBoxRect().contains(px))
        return CaptionBox::Max;
    if (minBoxRect().contains(px))
        return CaptionBox::Min;
    return CaptionBox::None;
}

void Form::clickCaptionBox(CaptionBox box)
{
    switch (box) {
    case CaptionBox::Close: onCloseRequest(); break;
    case CaptionBox::Min:
        if (minButton_)
            setWindowStateVb(FormWindowState::Minimized);
        break;
    case CaptionBox::Max:
        if (maxButton_)
            setWindowStateVb(windowState_ == FormWindowState::Maximized ? FormWindowState::Normal
                                                                         : FormWindowState::Maximized);
        break;
    case CaptionBox::None: break;
    }
}

} // namespace platform
