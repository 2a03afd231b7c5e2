#pragma once
// Where the program's windows live: the virtual screen they are children
// of, the window manager that stacks and activates them there, and the
// screen's work area. The desktop (platform/desktop/desktop.h) is one; with
// none installed a form is a window of its own on the host.

#include <QRect>

class QWidget;

namespace platform {

class WindowManager;

class FormScreen {
public:
    virtual QWidget *screen() const = 0;
    virtual WindowManager &windows() = 0;
    // The screen less the taskbar.
    virtual QRect workArea() const = 0;

protected:
    ~FormScreen() = default;
};

} // namespace platform
