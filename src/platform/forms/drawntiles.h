#pragma once
// Where a form's drawing layer holds anything, to tile precision. The layer
// covers the whole client area but figures are drawn in a few places of it;
// a repaint blends the layer over the background only where it was drawn.

#include <QRegion>
#include <QSize>

#include <vector>

namespace platform {

class DrawnTiles {
public:
    static constexpr int kTile = 32;

    // The layer's new size; marks inside it stay.
    void resize(const QSize &pixels);
    // Something was drawn in `pixels` (parts outside the layer are ignored).
    void mark(const QRect &pixels);
    void clear();
    // The marked tiles, clipped to the layer.
    const QRegion &region();

private:
    QSize size_;
    int columns_ = 0, rows_ = 0;
    std::vector<unsigned char> marked_;
    QRegion region_;
    bool stale_ = false;
};

} // namespace platform
