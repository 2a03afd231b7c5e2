#pragma once
// The window table of the program: every window, how it is made, its
// content table, the hub's entry that opens it and its places in the orders
// of the mascot's events and the title bar.

#include "shell/windowtable.h"

#include <QVector>

namespace app {

// The rows of the table, one a window.
QVector<shell::WindowRow> programwindowrows();
// Installs the table (at the program's start, and for each test's run).
void installprogramwindows();

} // namespace app
