#pragma once
// A picture or recording of the media tree that a window asked for and that
// cannot be loaded: the window goes on without it (nothing shown, nothing
// heard), and the file is named once on stderr with the window that asked,
// so that a damaged or incomplete tree can be mended.

#include <QString>

// `what` is "picture" or "recording"; `programPath` the path asked for.
void reportmissingmedia(const char *what, const QString &programPath);
