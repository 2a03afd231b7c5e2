#pragma once
// The program's key code of a key event. Every key pressed has one: the
// named keys their own; a shifted symbol that arrives as a key of its own
// the key it sits on; a letter key whose layout gives no Latin letter
// (Cyrillic, Greek) the Latin letter of the same physical key, found by its
// scan code; any other key kOtherKeyCode.

#include <QtGlobal>

class QKeyEvent;

namespace platform {

// No named key uses it.
inline constexpr int kOtherKeyCode = 255;

int vbKeyCode(const QKeyEvent &e);

// The letter (65 to 90) of the US keyboard's key at this X11/evdev scan
// code (the evdev number + 8, as X servers and Wayland report it); 0 for
// any other key.
int letterAtScanCode(quint32 scanCode);

} // namespace platform
