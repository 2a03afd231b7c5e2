/*
 * Paints the ear that the listening window shows, using two antialiased cubic paths: a skin-filled
 * outer outline with a darker pen, and an inner curve drawn with the same pen and no fill.
 */
#include "activities/listen/earpicture.h"

#include <QPainter>
#include <QPainterPath>

namespace activities::listen {

QPixmap earpicture()
{
    // Drawn once on a 109 x 192 canvas (the image's design size) and
    // stretched by the image control.
    QPixmap pix(109, 192);
    // The transparent fill leaves only the ear visible once it is stretched over the window.
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skin(242, 194, 160), shade(196, 132, 104);
    QPainterPath outer;
    outer.moveTo(30, 170);
    outer.cubicTo(10, 120, 4, 20, 58, 10);
    outer.cubicTo(108, 2, 112, 70, 84, 100);
    outer.cubicTo(64, 122, 74, 150, 56, 178);
    outer.cubicTo(48, 190, 36, 186, 30, 170);
    p.setPen(QPen(shade, 4));
    p.setBrush(skin);
    p.drawPath(outer);
    QPainterPath inner;
    inner.moveTo(40, 140);
    inner.cubicTo(28, 100, 30, 40, 60, 34);
    inner.cubicTo(86, 30, 88, 66, 70, 80);
    inner.cubicTo(58, 90, 54, 104, 60, 116);
    // The inner path is left open and unfilled, so it shows as a single stroke over the skin.
    p.setBrush(Qt::NoBrush);
    p.drawPath(inner);
    return pix;
}

} // namespace activities::listen
