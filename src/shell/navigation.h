#pragma once
// Moving between windows, the same way from every window: a menu leaves
// for the window it opens, and the child comes back to the main menu,
// whose background music then returns.

#include "shell/windowtable.h"

namespace shell {

// The opener gives up its focus flag, shows `to` (loading it first when it
// is not loaded) and hides.
void leavefor(ProgramWindow &from, WindowId to);

// On the way back to the main menu: its losses of focus count afresh and
// its music timer runs, so the music resumes within ten seconds.
void comingback();

// Back to `opener` from a window that has just unloaded itself. Coming
// back to the main menu brings the music back.
void returnto(WindowId opener);

// "start" from a window that has just unloaded itself without showing its
// opener: the hub goes too (unseen) and the main menu comes to the front
// with its music.
void returntostart();

} // namespace shell
