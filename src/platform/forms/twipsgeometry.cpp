/*
 * Converts a widget's position and size between its pixels and twips through twipsToPixels and
 * pixelsToTwips, reading from and writing to the QWidget directly.
 */
#include "platform/forms/twipsgeometry.h"

#include "platform/core/vb.h"

#include <QWidget>

#include <algorithm>

namespace platform::twips {

namespace {
// A negative size such as -30 twips becomes 0 pixels; positions are not clamped.
int sizeToPixels(double twips) { return std::max(0, twipsToPixels(twips)); }
} // namespace

int left(const QWidget &w) { return pixelsToTwips(w.x()); }
int top(const QWidget &w) { return pixelsToTwips(w.y()); }
int width(const QWidget &w) { return pixelsToTwips(w.width()); }
int height(const QWidget &w) { return pixelsToTwips(w.height()); }
void setLeft(QWidget &w, double v) { w.move(twipsToPixels(v), w.y()); }
void setTop(QWidget &w, double v) { w.move(w.x(), twipsToPixels(v)); }
void setWidth(QWidget &w, double v) { w.resize(sizeToPixels(v), w.height()); }
void setHeight(QWidget &w, double v) { w.resize(w.width(), sizeToPixels(v)); }

void place(QWidget &w, double left, double top, double width, double height)
{
    // Only a negative width or height keeps the current pixel size; zero makes it zero.
    w.setGeometry(twipsToPixels(left), twipsToPixels(top), width < 0 ? w.width() : sizeToPixels(width),
                  height < 0 ? w.height() : sizeToPixels(height));
}

} // namespace platform::twips
