#pragma once
// A stand-in for the More Activities hub for the windows it opens: it
// opens them as an opener does, and counts its activations.

#include "menu/frmstart.h"
#include "shell/navigation.h"
#include "support/formdriver.h"
#include "shell/windowtable.h"

namespace testing_support {

class HubStandIn final : public shell::ProgramWindow {
public:
    HubStandIn() : ProgramWindow(QStringLiteral("Frmmoreactivities")) {}
    int activations = 0;

    void open(shell::WindowId window) { shell::leavefor(*this, window); }

    // The stand-in in the hub's row (made on first use).
    static HubStandIn &instance()
    {
        if (!shell::existingwindow(shell::WindowId::Hub)) {
            shell::WindowRow row = *shell::windowrow(shell::WindowId::Hub);
            row.make = [] { return new HubStandIn; };
            shell::setwindowrow(row);
        }
        return static_cast<HubStandIn &>(shell::window(shell::WindowId::Hub));
    }

protected:
    void onActivate() override
    {
        myfocus = platform::vbTrue;
        ++activations;
    }
    void onUnload(bool &) override { myfocus = platform::vbFalse; }
};

// From the main menu (already open) through the hub to `window`.
inline void openfromhub(shell::WindowId window)
{
    HubStandIn &hub = HubStandIn::instance();
    frmstart().leavefor(shell::WindowId::Hub);
    hub.open(window);
    FormDriver::settle();
}

} // namespace testing_support
