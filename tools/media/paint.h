#pragma once
// Small painting helpers shared by the picture recipes: colour emoji from the
// Noto font, the lettering font and 24-bit BMP encoding.

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointF>
#include <QString>

class QPainter;

namespace mediatool {

// Draws `emoji` centred on `centre`, about `size` pixels high, turned by
// `degrees`; `mirror` flips it left to right (to face the other way).
void drawEmoji(QPainter &p, const QString &emoji, QPointF centre, double size, double degrees = 0,
               bool mirror = false);

// The rounded, child-friendly lettering font at a pixel size.
QFont letterFont(int pixelSize, bool bold = true);

// An image ready to paint on: RGB, filled with `fill`.
QImage canvas(int w, int h, const QColor &fill);

// The image as a 24-bit uncompressed BMP file.
QByteArray encodeBmp(const QImage &image);

} // namespace mediatool
