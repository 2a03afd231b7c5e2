#pragma once
// Where one picture differs from another of the same size, to tile
// precision. A control that swaps between the frames of an animation
// repaints only the tiles that differ: a swaying head changes about half of
// its box from one frame to the next.

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QRegion>

#include <optional>
#include <utility>

namespace platform {

inline constexpr int kPictureTile = 16;

// The tiles of `kPictureTile` pixels (clipped to the pictures) holding a pixel
// that differs: empty when none does; nullopt when the pictures cannot be
// compared pixel by pixel (sizes or formats differ, or not 32 bits a pixel).
std::optional<QRegion> changedTiles(const QImage &before, const QImage &after);

// The changes between pictures, kept for the pairs already compared: an
// animation cycles through a few frames, so each pair is compared once.
class PictureChanges {
public:
    // Where `after` differs from `before`, or nullopt when it cannot be told
    // (then the whole picture is to be taken as changed).
    std::optional<QRegion> between(const QPixmap &before, const QPixmap &after);

private:
    static constexpr int kPairs = 64;
    QHash<std::pair<qint64, qint64>, std::optional<QRegion>> known_;
};

} // namespace platform
