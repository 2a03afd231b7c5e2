#pragma once
// The pictures the settings window draws itself (not from the media tree).

#include <QPixmap>

namespace settings {

enum class Drawn { Music, Back, Start, Pointer };

QPixmap drawnpicture(Drawn which);

} // namespace settings
