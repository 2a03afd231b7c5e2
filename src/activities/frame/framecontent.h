#pragma once
// What every activity window's frame says and shows: the explanations of
// the four navigation controls and of the way to the listen window, the
// navigation pictures and the border strips.

#include "mascot/prompts.h"
#include "shell/content.h"

namespace activities {

// Prompts: the four navigation controls in the order of mascot::NavControl,
// then the way to the listen window. Files: the four navigation pictures
// in the same order, then the strips.
const content::WindowContent &framecontent();

mascot::Prompt navigationprompt(mascot::NavControl control);
// The same in every window: "go to the listen and speak window".
mascot::Prompt gotolistenprompt();
// The picture of a navigation control ("oxel files\art\ab48.bmp", ...).
QString navpicture(mascot::NavControl control);

} // namespace activities
