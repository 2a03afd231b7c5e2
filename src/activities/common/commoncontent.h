#pragma once
// What Find the Common Letter says and loads.

#include "shell/content.h"

namespace activities {

content::WindowContent commoncontent();
content::Prompt commonhelpprompt();

} // namespace activities
