/*
 * Draws the mascot's speech balloon as a frameless overlay that ignores the mouse. setText sizes
 * the widget to the wrapped text. placeBy then uses that size to put the balloon above the
 * mascot's rectangle, or below it when there is no room above, keeping it inside the parent and
 * recording where the tail points. paintEvent draws the rounded body joined to the tail, with the
 * text centred in the body. Call setText before placeBy.
 */
#include "platform/agent/balloonwidget.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace platform {

namespace {
constexpr int kMaxTextWidth = 200;
constexpr int kPad = 8;
constexpr int kTail = 10;
} // namespace

BalloonWidget::BalloonWidget(QWidget *screen, const QString &name) : QWidget(screen, Qt::FramelessWindowHint)
{
    setObjectName(name);
    setAccessibleName(name);
    setProperty("zorbelleOverlay", true);
    setAttribute(Qt::WA_TranslucentBackground);
    // Clicks pass through the balloon to whatever lies under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    QFont f = font();
    f.setPixelSize(14);
    setFont(f);
    hide();
}

void BalloonWidget::setText(const QString &text)
{
    text_ = text;
    setAccessibleDescription(text);
    const QRect r = QFontMetrics(font()).boundingRect(QRect(0, 0, kMaxTextWidth, 1000),
                                                      Qt::TextWordWrap | Qt::AlignCenter, text_);
    // The text is at least 24 px wide, plus padding on both sides and 2 px for the outline. The
    // height adds the tail. For example, a 100x17 text box gives a 118x45 widget.
    resize(std::max(r.width(), 24) + 2 * kPad + 2, r.height() + 2 * kPad + kTail + 2);
    update();
}

void BalloonWidget::placeBy(const QRect &mascot)
{
    const QWidget *screen = parentWidget();
    const QRect area = screen ? screen->rect() : QRect(QPoint(), size());
    int y = mascot.top() - height() + 4;
    // The tail points down only when the balloon fits above the mascot inside the area.
    tailDown_ = y >= area.top();
    if (!tailDown_)
        y = mascot.bottom() - 4;
    int x = mascot.center().x() - width() / 2;
    // std::max keeps clamp's upper bound from falling below its lower bound when the balloon is
    // wider than the area, since std::clamp requires lo <= hi.
    x = std::clamp(x, area.left(), std::max(area.left(), area.right() - width() + 1));
    y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() - height() + 1));
    // The tail tip stays at least kPad + kTail = 18 px from either side edge.
    tailX_ = std::clamp(mascot.center().x() - x, kPad + kTail, std::max(kPad + kTail, width() - kPad - kTail));
    move(x, y);
    update();
}

void BalloonWidget::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The body leaves kTail pixels free at the bottom or the top, whichever side the tail uses.
    const QRectF body = tailDown_ ? QRectF(1, 1, width() - 2, height() - kTail - 2)
                                  : QRectF(1, kTail + 1, width() - 2, height() - kTail - 2);
    QPainterPath path;
    path.addRoundedRect(body, 8, 8);
    // The tail reaches into the body so that the union leaves no seam.
    QPolygonF tail;
    if (tailDown_)
        tail << QPointF(tailX_ - kTail / 2.0, body.bottom() - 4) << QPointF(tailX_, height() - 1)
             << QPointF(tailX_ + kTail / 2.0, body.bottom() - 4);
    else
        tail << QPointF(tailX_ - kTail / 2.0, body.top() + 4) << QPointF(tailX_, 1)
             << QPointF(tailX_ + kTail / 2.0, body.top() + 4);
    tail << tail.first();
    QPainterPath tailPath;
    tailPath.addPolygon(tail);
    path = path.united(tailPath);
    p.setPen(QPen(QColor(40, 40, 40), 1.5));
    p.setBrush(QColor(255, 255, 225));
    p.drawPath(path);
    p.setPen(Qt::black);
    p.drawText(body.adjusted(kPad, kPad, -kPad, -kPad), Qt::TextWordWrap | Qt::AlignCenter, text_);
}

} // namespace platform
