#pragma once
// What Match the Picture to the Letter says and loads.

#include "shell/content.h"

namespace activities {

content::WindowContent pictolettercontent();
content::Prompt piclethelpprompt();

} // namespace activities
