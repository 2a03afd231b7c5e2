#pragma once
// Event vocabulary shared by forms and controls: mouse buttons and shift
// masks with the program's numbers, drag states and handler signatures.

#include <functional>

#include <QString>

namespace platform {

class Control;

// Mouse buttons as the program numbers them.
inline constexpr int vbLeftButton = 1;
inline constexpr int vbRightButton = 2;
inline constexpr int vbMiddleButton = 4;

// Shift masks: Shift, Ctrl, Alt.
inline constexpr int vbShiftMask = 1;
inline constexpr int vbCtrlMask = 2;
inline constexpr int vbAltMask = 4;

// State argument of a drag-over event.
enum class DragState { Enter = 0, Leave = 1, Over = 2 };

enum class DragMode { Manual = 0, Automatic = 1 };

// Mouse pointer shapes by the program's numbers (99: the custom MouseIcon).
enum class MousePointer {
    Default = 0, Arrow = 1, Cross = 2, IBeam = 3, SizeAll = 5, SizeNESW = 6, SizeNS = 7, SizeNWSE = 8,
    SizeWE = 9, UpArrow = 10, Hourglass = 11, NoDrop = 12, Hand = 13 /* no such number there; a pointing hand */,
    Custom = 99
};

enum class ScaleMode { Twips = 1, Pixels = 3 };

// Handlers. Positions are in the scale units of the form the control sits on
// (twips unless the form's scale mode is pixels), relative to the object
// that receives the event.
using MouseHandler = std::function<void(int button, int shift, double x, double y)>;
using DragDropHandler = std::function<void(Control *source, double x, double y)>;
using DragOverHandler = std::function<void(Control *source, double x, double y, DragState state)>;
using KeyHandler = std::function<void(int keyCode, int shift)>;
using KeyPressHandler = std::function<void(int ascii)>;
using SimpleHandler = std::function<void()>;

// The program's key code (vbKeyA = 65, vbKeyF1 = 112, ...) of a Qt key; 0
// for keys that have none.
int vbKeyCode(int qtKey);
// Shift mask from Qt keyboard modifiers.
int vbShiftState(int qtModifiers);

} // namespace platform
