#pragma once
// What Match the Letter to the Letter says and shows beyond the frame's
// own: its help and its backgrounds with the border strips.

#include "shell/content.h"

namespace activities {

const content::WindowContent &spelling1content();

// The help the mascot gives when clicked.
content::Prompt spelling1helpprompt();

} // namespace activities
