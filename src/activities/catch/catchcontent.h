#pragma once
// What Catch the Letter says and plays.

#include "shell/content.h"

namespace activities {

// Said once the window has loaded, always in the synthetic voice.
QStringList catchwelcome();
// The mascot clicked.
content::Prompt catchhelpprompt();

content::WindowContent catchcontent();

} // namespace activities
