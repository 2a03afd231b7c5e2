/*
 * Compares two same-sized 32-bit images in bands of kPictureTile rows. Each tile column holding a
 * differing pixel is marked, and each run of marked columns becomes one rectangle. PictureChanges
 * stores these results by the pixmaps' cache keys, so each pair is compared once. Its table is
 * cleared whole at kPairs pairs.
 */
#include "platform/forms/picturechanges.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

std::optional<QRegion> changedTiles(const QImage &before, const QImage &after)
{
    if (before.size() != after.size() || before.format() != after.format() || before.depth() != 32)
        return std::nullopt;
    const int width = before.width(), height = before.height();
    const int columns = (width + kPictureTile - 1) / kPictureTile;
    QRegion changed;
    std::vector<unsigned char> hit(size_t(columns), 0);
    for (int top = 0; top < height; top += kPictureTile) {
        std::fill(hit.begin(), hit.end(), 0);
        const int bottom = std::min(top + kPictureTile, height);
        for (int y = top; y < bottom; ++y) {
            const uchar *a = before.constScanLine(y), *b = after.constScanLine(y);
            // An identical row needs no per-tile comparison.
            if (std::memcmp(a, b, size_t(width) * 4) == 0)
                continue;
            for (int c = 0; c < columns; ++c) {
                // A tile already marked in this band is not compared again on its later rows.
                if (hit[size_t(c)])
                    continue;
                const int x = c * kPictureTile, n = std::min(kPictureTile, width - x);
                hit[size_t(c)] = std::memcmp(a + x * 4, b + x * 4, size_t(n) * 4) != 0;
            }
        }
        // Runs of changed tiles in this band, one rectangle each.
        for (int c = 0; c < columns;) {
            if (!hit[size_t(c)]) {
                ++c;
                continue;
            }
            int end = c;
            while (end < columns && hit[size_t(end)])
                ++end;
            const int x = c * kPictureTile;
            // With width 40 (3 columns) and tiles 1 and 2 marked: x is 16 and the width is min(48,
            // 40) − 16 = 24.
            changed += QRect(x, top, std::min(end * kPictureTile, width) - x, bottom - top);
            c = end;
        }
    }
    return changed;
}

std::optional<QRegion> PictureChanges::between(const QPixmap &before, const QPixmap &after)
{
    // The order matters: (a, b) and (b, a) are separate entries. A nullopt result is stored too.
    const std::pair<qint64, qint64> key(before.cacheKey(), after.cacheKey());
    if (auto it = known_.constFind(key); it != known_.constEnd())
        return *it;
    // A raster pixmap hands out its image without a copy.
    std::optional<QRegion> changes = changedTiles(before.toImage(), after.toImage());
    if (known_.size() >= kPairs)
        known_.clear();
    known_.insert(key, changes);
    return changes;
}

} // namespace platform
