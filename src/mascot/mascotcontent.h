#pragma once
// What the mascot's shared parts play and load in every window: the silent
// sound that cuts a recording off, the answer feedback's "uh-oh", the
// music's missing-file message, the default music and the character file.

#include "shell/content.h"

namespace mascot {

// A recording with no words is silence.
const content::WindowContent &mascotcontent();

} // namespace mascot
