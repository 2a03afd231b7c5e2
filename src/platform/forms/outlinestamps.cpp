/*
 * Finds, once per box, the pixels a one-pixel non-antialiased pen sets when it outlines an
 * ellipse, by drawing it on a scratch image and reading back the touched pixels. ellipses joins
 * several outlines into one sorted list with no repeats, cached under a hash of all its boxes.
 * stamp writes a list straight into an image's memory. Both caches are emptied whole once they
 * reach kMostBoxes entries, so a returned reference may not outlive a later call that misses.
 */
#include "platform/forms/outlinestamps.h"

#include <QPainter>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>

namespace platform {

size_t OutlineStamps::KeyHash::operator()(const Key &k) const noexcept
{
    // The exact bits of each coordinate, mixed: a lookup per circle drawn.
    std::uint64_t seed = 0;
    for (double v : {k.x, k.y, k.w, k.h}) {
        // The exact bits of each coordinate are mixed in, so boxes a fraction of a pixel apart get
        // different keys, as Key's equality also requires.
        seed ^= std::bit_cast<std::uint64_t>(v) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        seed *= 0xff51afd7ed558ccdULL;
    }
    return size_t(seed ^ (seed >> 33));
}

const std::vector<QPoint> &OutlineStamps::ellipse(const QRectF &box)
{
    const Key key = keyOf(box);
    if (auto it = stamps_.find(key); it != stamps_.end())
        return it->second;
    if (stamps_.size() >= kMostBoxes)
        stamps_.clear(); // a drawing of ever new circles gains nothing here
    return stamps_.emplace(key, outline(box)).first->second;
}

const std::vector<QPoint> &OutlineStamps::ellipses(std::span<const QRectF> boxes)
{
    // Mixes the count with each box's key hash in turn, so the same boxes in another order make
    // another group.
    std::uint64_t hash = boxes.size();
    for (const QRectF &box : boxes)
        hash = hash * 0x9e3779b97f4a7c15ULL ^ KeyHash{}(keyOf(box));
    auto it = groups_.find(hash);
    const auto same = [&](const Group &g) {
        return std::equal(g.boxes.begin(), g.boxes.end(), boxes.begin(), boxes.end(),
                          [](const Key &k, const QRectF &b) { return k == keyOf(b); });
    };
    // A matching hash is not enough: the stored boxes must equal these exactly. On a mismatch, the
    // new group replaces the old one under that hash below.
    if (it != groups_.end() && same(it->second))
        return it->second.pixels;
    if (groups_.size() >= kMostBoxes)
        groups_.clear();
    Group group;
    for (const QRectF &box : boxes) {
        group.boxes.push_back(keyOf(box));
        const std::vector<QPoint> pixels = outline(box);
        group.pixels.insert(group.pixels.end(), pixels.begin(), pixels.end());
    }
    // Row by row, each pixel once.
    const auto rowMajor = [](const QPoint &a, const QPoint &b) {
        return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x();
    };
    std::sort(group.pixels.begin(), group.pixels.end(), rowMajor);
    // Sorting puts equal points side by side, so unique drops the pixels that crossing or touching
    // outlines share.
    group.pixels.erase(std::unique(group.pixels.begin(), group.pixels.end()), group.pixels.end());
    return (groups_[hash] = std::move(group)).pixels;
}

std::vector<QPoint> OutlineStamps::outline(const QRectF &box)
{
    // Drawn on a scratch image a whole number of pixels away, which keeps
    // the box's position within its pixels and so the pixels the pen sets.
    const int left = int(std::floor(box.left())) - 2, top = int(std::floor(box.top())) - 2;
    const QSize size(int(std::ceil(box.width())) + 6, int(std::ceil(box.height())) + 6);
    QImage scratch(size, QImage::Format_ARGB32_Premultiplied);
    scratch.fill(Qt::transparent);
    {
        QPainter p(&scratch);
        QPen pen(Qt::white, 1);
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::MiterJoin);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(box.translated(-left, -top));
    }
    std::vector<QPoint> pixels;
    for (int y = 0; y < size.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(scratch.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            if (qAlpha(line[x]) != 0)
                pixels.emplace_back(x + left, y + top);
    }
    return pixels;
}

void OutlineStamps::stamp(QImage &image, const std::vector<QPoint> &pixels, QRgb argb)
{
    const int w = image.width(), h = image.height();
    const qsizetype stride = image.bytesPerLine();
    uchar *bits = image.bits();
    for (const QPoint &p : pixels)
        if (unsigned(p.x()) < unsigned(w) && unsigned(p.y()) < unsigned(h))
            reinterpret_cast<QRgb *>(bits + p.y() * stride)[p.x()] = argb;
}

} // namespace platform
