#pragma once
// What the about window shows from the media tree: the ellipse picture
// and the help page.

#include "shell/content.h"

namespace dressing {

QString ellipsepicture();
content::WindowContent aboutcontent();

} // namespace dressing
