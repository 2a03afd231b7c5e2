/*
 * Paints the mascot's head in code on the windows' blue (kWindowBlue, written here as red, green,
 * blue): the hair ellipse first, so the face drawn over it hides its lower part, then two eyes and
 * a mouth.
 */
#include "activities/frame/headpicture.h"

#include <QPainter>

namespace activities {

QPixmap headpicture(QColor hair)
{
    QPixmap p(114, 105);
    p.fill(QColor(0x80, 0x80, 0xFF));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(hair);
    g.drawEllipse(QRect(17, 4, 80, 40)); // the hair
    g.setBrush(QColor(255, 214, 170));
    g.drawEllipse(QRect(22, 20, 70, 80)); // the face
    g.setBrush(Qt::black);
    g.drawEllipse(QRect(40, 48, 8, 10));
    g.drawEllipse(QRect(66, 48, 8, 10));
    g.setPen(QPen(Qt::black, 3));
    g.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree; 200 to 340 degrees is the lower part of the ellipse,
    // so the mouth curves up.
    g.drawArc(QRect(42, 60, 30, 22), 200 * 16, 140 * 16);
    return p;
}

} // namespace activities
