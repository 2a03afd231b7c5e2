#include "shell/navigation.h"

#include "platform/forms/timer.h"
#include "shell/runstate.h"

namespace shell {

void leavefor(ProgramWindow &from, WindowId to)
{
    from.myfocus = platform::vbFalse;
    window(to).show();
    from.hide();
}

void comingback()
{
    if (ProgramWindow *menu = existingwindow(mainmenuwindow))
        menu->comeback();
    if (run().Tmrmusic)
        run().Tmrmusic->setEnabled(true);
}

void returnto(WindowId opener)
{
    // The music timer is switched after the opener's activation: a menu
    // that silences the music on activation then keeps it silent, and the
    // main menu gets it back.
    window(opener).show();
    if (opener == shell::mainmenuwindow)
        comingback();
}

void returntostart()
{
    // The hub, hidden behind the window that is leaving, unloads unseen;
    // its unloading shows the main menu.
    if (ProgramWindow *hub = existingwindow(shell::hubwindow); hub && hub->isLoaded())
        hub->unload();
    window(shell::mainmenuwindow).show();
    comingback();
}

} // namespace shell
