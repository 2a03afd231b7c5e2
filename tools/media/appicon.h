#pragma once
// The program's icon for desktop menus: Pemmick's head on a round badge,
// drawn at any size (the hicolor theme wants 48, 64, 128 and 256 pixels).

#include <QImage>

namespace mediatool {

QImage drawAppIcon(int size);

} // namespace mediatool
