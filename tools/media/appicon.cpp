#include "appicon.h"

#include "pemmick.h"

#include <QPainter>

namespace mediatool {

QImage drawAppIcon(int size)
{
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    // A light badge keeps the head readable on dark and light menus alike.
    const double margin = size / 24.0;
    const QRectF badge(margin, margin, size - 2 * margin, size - 2 * margin);
    p.setPen(QPen(QColor(40, 90, 160), size / 32.0));
    p.setBrush(QColor(200, 230, 255));
    p.drawEllipse(badge);
    drawPemmickHead(p, badge.adjusted(size / 10.0, size / 14.0, -size / 10.0, -size / 14.0), 0, Eyes::Open,
                    Mouth::Smile, kHairNormal);
    return icon;
}

} // namespace mediatool
