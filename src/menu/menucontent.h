#pragma once
// What the splash and the main menu say and show: the main menu's
// recordings with their words (the introduction in the mascot's voice for
// the synthetic-voice setting and in the human voice otherwise), the
// swaying head and the approach pictures, the backgrounds and strips.

#include "shell/content.h"

namespace menu {

const content::WindowContent &mainmenucontent();
const content::WindowContent &splashcontent();

} // namespace menu
