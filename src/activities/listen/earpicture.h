#pragma once
// The ear that shows while the child is heard, drawn by the window itself.

#include <QPixmap>

namespace listen {
QPixmap earpicture();
}
