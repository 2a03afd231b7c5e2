#pragma once
// The score window says nothing and loads no file of its own: it takes the
// main menu's background and border pictures.

#include "shell/content.h"

namespace activities {

content::WindowContent hitscontent();

} // namespace activities
