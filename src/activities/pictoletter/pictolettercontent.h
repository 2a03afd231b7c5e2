#pragma once
// What Match the Picture to the Letter says and loads.

#include "shell/content.h"

content::WindowContent pictolettercontent();
content::Prompt piclethelpprompt();
