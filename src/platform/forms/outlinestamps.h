#pragma once
// The pixels a one-pixel pen sets when it outlines an ellipse, found once
// per box by drawing the outline, then set directly in any colour. Figures
// that redraw the same small circles every tick (in a new colour each time)
// then cost a few stores instead of a painter's path and stroker.

#include <QImage>
#include <QPoint>
#include <QRectF>

#include <unordered_map>
#include <vector>

namespace platform {

class OutlineStamps {
public:
    // The pixels, in the box's own coordinates, that QPainter::drawEllipse
    // with a one-pixel pen and no antialiasing sets for `box`.
    const std::vector<QPoint> &ellipse(const QRectF &box);

    // Sets those pixels of `image` (32-bit, opaque `argb`) that lie inside
    // it. The image must not be shared with another QImage.
    static void stamp(QImage &image, const std::vector<QPoint> &pixels, QRgb argb);

    static constexpr size_t kMostBoxes = 1024;

private:
    struct Key {
        double x, y, w, h;
        bool operator==(const Key &) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key &k) const noexcept;
    };
    std::unordered_map<Key, std::vector<QPoint>, KeyHash> stamps_;
};

} // namespace platform
