/*
 * Keeps chalk strokes in an image owned by a transparent widget laid over the board, and repaints
 * only the parts that changed. An event filter on the board keeps the layer the board's size, and
 * resizeEvent keeps the image the layer's size. Two helpers draw the chalk pointer and the
 * blackboard picture from plain shapes.
 */
#include "activities/trace/chalk.h"

#include <QPainter>
#include <QResizeEvent>

namespace activities {

ChalkLayer::ChalkLayer(QWidget *board) : QWidget(board)
{
    setObjectName(QStringLiteral("chalk"));
    // The board under it takes the mouse.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(board->rect());
    board->installEventFilter(this);
    // expandedTo keeps the image at least 1 x 1 when the board has no size yet.
    marks_ = QImage(board->size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    marks_.fill(Qt::transparent);
}

void ChalkLayer::draw(QPoint at, QColor colour, int width)
{
    QPainter p(&marks_);
    p.setRenderHint(QPainter::Antialiasing);
    QPen pen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    p.setPen(pen);
    if (last_)
        p.drawLine(*last_, at);
    else
        p.drawPoint(at);
    // Example: width 20 gives r = 12, so a dot at (50, 50) repaints from (38, 38) to (62, 62),
    // plus the same box around the previous dot, which covers the whole joining line.
    const int r = width / 2 + 2;
    QRect dirty = QRect(at, at).adjusted(-r, -r, r, r);
    if (last_)
        dirty |= QRect(*last_, *last_).adjusted(-r, -r, r, r);
    last_ = at;
    update(dirty);
}

void ChalkLayer::clear()
{
    marks_.fill(Qt::transparent);
    last_.reset();
    update();
}

bool ChalkLayer::eventFilter(QObject *watched, QEvent *e)
{
    // Returning false lets the board go on handling its own events.
    if (watched == parentWidget() && e->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return false;
}

void ChalkLayer::paintEvent(QPaintEvent *e)
{
    QPainter p(this);
    // Only the exposed rectangle of the marks is copied to the screen.
    p.drawImage(e->rect(), marks_, e->rect());
}

void ChalkLayer::resizeEvent(QResizeEvent *e)
{
    // A new image is made at the new size with the old marks copied to its top left; if the new
    // size is smaller, marks outside it are lost.
    if (e->size() == marks_.size() || e->size().isEmpty())
        return;
    QImage bigger(e->size(), QImage::Format_ARGB32_Premultiplied);
    bigger.fill(Qt::transparent);
    QPainter(&bigger).drawImage(0, 0, marks_);
    marks_ = bigger;
}

QPixmap chalkpointer()
{
    QPixmap p(32, 32);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(120, 120, 120), 1));
    g.setBrush(Qt::white);
    g.translate(16, 16);
    // Rotating by -45 degrees about the centre lays the 28 x 8 stick diagonally across the 32 x 32
    // square.
    g.rotate(-45);
    g.drawRoundedRect(QRectF(-14, -4, 28, 8), 3, 3);
    return p;
}

QPixmap blackboardpicture()
{
    QPixmap p(311, 361);
    p.fill(QColor(120, 72, 30)); // the wooden frame
    QPainter g(&p);
    g.fillRect(QRect(10, 10, 291, 311), QColor(24, 32, 28)); // the slate
    g.fillRect(QRect(0, 331, 311, 30), QColor(150, 95, 45)); // the ledge
    g.setBrush(Qt::white);
    g.setPen(Qt::NoPen);
    g.drawRoundedRect(QRect(60, 337, 40, 9), 3, 3);
    g.drawRoundedRect(QRect(190, 339, 28, 9), 3, 3);
    return p;
}

} // namespace activities
