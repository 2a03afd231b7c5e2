#pragma once
// What the Copy the Letter window says and shows.

#include "shell/content.h"

namespace activities {

content::WindowContent tracecontent();

content::Prompt tracehelpprompt();
// The right-click explanations of the yellow head and the green head.
content::Prompt clearprompt();
content::Prompt nextletterprompt();

} // namespace activities
