#pragma once
// The window table of the program: every window, how it is made and its
// places in the orders of the mascot's events and the title bar.

namespace app {

// Installs the table (at the program's start, and for each test's run).
void installprogramwindows();

} // namespace app
