#pragma once
// The pictures the settings and teachers' windows draw themselves (not from
// the media tree).

#include <QPixmap>

namespace shell {

enum class Drawn { Music, Back, Start, Pointer };

QPixmap drawnpicture(Drawn which);

} // namespace shell
