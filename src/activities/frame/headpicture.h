#pragma once
// The mascot's head with coloured hair, a picture stored with the program:
// the yellow and green heads some windows use as buttons.

#include <QColor>
#include <QPixmap>

namespace activities {

// 114 x 105 pixels.
QPixmap headpicture(QColor hair);

} // namespace activities
