#pragma once
// The pixels a one-pixel pen sets when it outlines an ellipse, found once
// per box by drawing the outline, then set directly in any colour. Figures
// that redraw the same small circles every tick (in a new colour each time)
// then cost a few stores instead of a painter's path and stroker.

#include <QImage>
#include <QPoint>
#include <QRectF>

#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

namespace platform {

class OutlineStamps {
public:
    // The pixels, in the box's own coordinates, that QPainter::drawEllipse
    // with a one-pixel pen and no antialiasing sets for `box`.
    const std::vector<QPoint> &ellipse(const QRectF &box);
    // The pixels of all those outlines together (one store a pixel), for
    // figures that draw several circles in one colour at once.
    const std::vector<QPoint> &ellipses(std::span<const QRectF> boxes);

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
    static std::vector<QPoint> outline(const QRectF &box);
    static Key keyOf(const QRectF &box) { return {box.x(), box.y(), box.width(), box.height()}; }
    std::unordered_map<Key, std::vector<QPoint>, KeyHash> stamps_;
    struct Group {
        std::vector<Key> boxes;
        std::vector<QPoint> pixels;
    };
    // By a hash of all the group's boxes; a hit is checked against them.
    std::unordered_map<std::uint64_t, Group> groups_;
};

} // namespace platform
