#pragma once
// What Find the Common Letter says and loads.

#include "shell/content.h"

content::WindowContent commoncontent();
content::Prompt commonhelpprompt();
