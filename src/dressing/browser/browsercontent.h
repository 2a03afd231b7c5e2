#pragma once
// The maker's small offline site for parents, kept in the media tree.

#include "shell/content.h"

namespace dressing {

// The page the web page window opens on.
QString sitestart();
QStringList sitepages();
content::WindowContent browsercontent();

} // namespace dressing
