#pragma once
// What the Familiarise window says and shows.

#include "shell/content.h"

namespace activities {

content::WindowContent familiarcontent();

// The help the mascot gives when it is clicked.
content::Prompt familiarhelpprompt();

} // namespace activities
