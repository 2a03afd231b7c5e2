#pragma once
// What Catch the Letter says and plays.

#include "shell/content.h"

namespace catchcontent {

// Said once the window has loaded, always in the synthetic voice.
QStringList welcome();
// The mascot clicked.
content::Prompt help();

content::WindowContent table();

} // namespace catchcontent
