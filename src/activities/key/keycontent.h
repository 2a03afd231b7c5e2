#pragma once
// What the Type a Letter window says and shows.

#include "shell/content.h"

namespace activities {

content::WindowContent keycontent();

// The help the mascot gives, standing where it is, when it is clicked.
content::Prompt keyhelpprompt();

} // namespace activities
