#pragma once
// What Match the Letter to the Picture says and loads.

#include "shell/content.h"

namespace activities {

content::WindowContent letpiccontent();
content::Prompt letpichelpprompt();

} // namespace activities
