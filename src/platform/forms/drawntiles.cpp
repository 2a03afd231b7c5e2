/*
 * Keeps a grid of 32-pixel tile flags over a layer and turns the marked tiles into a QRegion on
 * demand. mark sets flags, resize keeps the overlapping part of the old grid, and any change sets
 * stale_. region rebuilds only when it is read while stale.
 */
#include "platform/forms/drawntiles.h"

#include <algorithm>

namespace platform {

void DrawnTiles::resize(const QSize &pixels)
{
    if (pixels == size_)
        return;
    // Ceiling division, so partial tiles count: 100x40 pixels give 4 columns and 2 rows.
    const int columns = (pixels.width() + kTile - 1) / kTile, rows = (pixels.height() + kTile - 1) / kTile;
    std::vector<unsigned char> marked(size_t(columns) * size_t(rows), 0);
    for (int y = 0; y < std::min(rows, rows_); ++y)
        for (int x = 0; x < std::min(columns, columns_); ++x)
            marked[size_t(y) * columns + x] = marked_[size_t(y) * columns_ + x];
    size_ = pixels;
    columns_ = columns;
    rows_ = rows;
    marked_ = std::move(marked);
    stale_ = true;
}

void DrawnTiles::mark(const QRect &pixels)
{
    const QRect r = pixels & QRect(QPoint(), size_);
    if (r.isEmpty())
        return;
    // QRect's right and bottom are inclusive, so QRect(30,0,4,4), which covers x 30..33, marks
    // columns 0 and 1.
    for (int y = r.top() / kTile; y <= r.bottom() / kTile; ++y) {
        unsigned char *row = marked_.data() + size_t(y) * columns_;
        for (int x = r.left() / kTile; x <= r.right() / kTile; ++x) {
            if (!row[x]) {
                row[x] = 1;
                stale_ = true;
            }
        }
    }
}

void DrawnTiles::clear()
{
    std::fill(marked_.begin(), marked_.end(), 0);
    region_ = QRegion();
    stale_ = false;
}

const QRegion &DrawnTiles::region()
{
    if (!stale_)
        return region_;
    stale_ = false;
    region_ = QRegion();
    const QRect layer(QPoint(), size_);
    for (int y = 0; y < rows_; ++y) {
        const unsigned char *row = marked_.data() + size_t(y) * columns_;
        for (int x = 0; x < columns_;) {
            if (!row[x]) {
                ++x;
                continue;
            }
            const int first = x;
            while (x < columns_ && row[x])
                ++x;
            // Each row's run of adjacent marked tiles becomes one rect, clipped so that edge tiles
            // do not reach past the layer.
            region_ += QRect(first * kTile, y * kTile, (x - first) * kTile, kTile) & layer;
        }
    }
    return region_;
}

} // namespace platform
