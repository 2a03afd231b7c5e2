#pragma once
// Backgrounds, border strips, navigation and music pictures and the main
// menu's head pictures.

#include <QImage>
#include <QString>

namespace mediatool {

// The picture for a tree path of the art, background, music or head
// folders; a null image when the path is not one of them.
QImage drawArtwork(const QString &programPath);

inline constexpr int kArtworkRecipeVersion = 3;

} // namespace mediatool
