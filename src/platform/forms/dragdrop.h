#pragma once
// The automatic drag of a control. Pressing a control whose drag mode is
// automatic starts a drag at once: the pointer becomes the control's drag
// icon, the source keeps the mouse (grab), every control or form the
// pointer passes over gets DragOver (Enter as the pointer comes in, Over
// while it moves, Leave as it goes; the source itself included), and on
// release the control or form under the pointer gets DragDrop. Built on
// the source's own mouse events rather than Qt's drag and drop, so that
// tests and synthetic input (xdotool) drive it like a real mouse.

#include "platform/forms/events.h"

#include <QPoint>
#include <QPointer>

class QWidget;

namespace platform {

class Control;
class Form;

class DragController {
public:
    static bool active();
    static Control *source();
    // `windowPos`: the pointer in the coordinates of source->window().
    static void begin(Control *source, QPoint windowPos);
    static void move(QPoint windowPos);
    static void drop(QPoint windowPos);
    // Ends a drag without a drop (the source went away).
    static void cancel();

private:
    struct Target {
        QPointer<QWidget> widget; // a Control or a Form's client area
        bool isForm = false;
    };
    static Target targetAt(QPoint windowPos);
    static void notifyOver(const Target &t, QPoint windowPos, DragState state);
};

} // namespace platform
