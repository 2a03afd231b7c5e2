/*
 * Paints the four Drawn pictures into fresh pixmaps with QPainter. drawnpicture picks the canvas
 * size and ground, then hands the painter to one helper per picture, each drawing in fixed pixel
 * coordinates. Music, back and start get a 48-pixel square on pale yellow; the pointer key gets a
 * 32-pixel square on a transparent ground.
 */
#include "shell/drawnpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace shell {

namespace {

// A quaver: the note the child knows music by.
void drawnote(QPainter &p)
{
    p.setBrush(QColor(40, 40, 160));
    p.setPen(QPen(QColor(40, 40, 160), 4));
    p.drawEllipse(QRectF(10, 32, 14, 10));
    p.drawLine(QPointF(23, 37), QPointF(23, 8));
    p.drawLine(QPointF(23, 8), QPointF(36, 16));
}

// An arrow pointing back (left).
void drawarrow(QPainter &p)
{
    QPainterPath arrow;
    arrow.moveTo(6, 24);
    arrow.lineTo(22, 8);
    arrow.lineTo(22, 17);
    arrow.lineTo(42, 17);
    arrow.lineTo(42, 31);
    arrow.lineTo(22, 31);
    arrow.lineTo(22, 40);
    arrow.closeSubpath();
    p.fillPath(arrow, QColor(30, 140, 60));
}

// A house: the start.
void drawhouse(QPainter &p)
{
    QPainterPath roof;
    roof.moveTo(6, 24);
    roof.lineTo(24, 6);
    roof.lineTo(42, 24);
    roof.closeSubpath();
    p.fillPath(roof, QColor(190, 40, 30));
    p.fillRect(QRectF(12, 24, 24, 18), QColor(230, 190, 90));
    p.fillRect(QRectF(21, 31, 7, 11), QColor(110, 60, 20));
}

// A small key: the teachers' spot.
void drawkey(QPainter &p)
{
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(QRectF(2, 2, 10, 10));
    p.drawLine(QPointF(10, 10), QPointF(28, 28));
    p.drawLine(QPointF(22, 22), QPointF(26, 18));
}

} // namespace

QPixmap drawnpicture(Drawn which)
{
    // The helpers' coordinates assume these sizes: the house spans 6 to 42 and the key 2 to 28, so
    // changing a size without them crops the picture or leaves an empty margin.
    const int size = which == Drawn::Pointer ? 32 : 48;
    QPixmap pixmap(size, size);
    pixmap.fill(which == Drawn::Pointer ? Qt::transparent : QColor(255, 255, 224));
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Every enumerator has a case, so each call paints exactly one picture.
    switch (which) {
    case Drawn::Music: drawnote(p); break;
    case Drawn::Back: drawarrow(p); break;
    case Drawn::Start: drawhouse(p); break;
    case Drawn::Pointer: drawkey(p); break;
    }
    return pixmap;
}

} // namespace shell
