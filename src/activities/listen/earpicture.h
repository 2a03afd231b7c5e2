#pragma once
// The ear that shows while the child is heard, drawn by the window itself.

#include <QPixmap>

namespace activities::listen {
QPixmap earpicture();
} // namespace activities::listen
