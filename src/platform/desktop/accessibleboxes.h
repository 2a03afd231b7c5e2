#pragma once
// The accessible boxes of the program's own windows and controls in
// host-screen pixels. At a scale other than 1 the screen is shown through a
// graphics view: the toolkit maps a widget's corner to the host screen but
// gives its size unscaled, so a screen reader, a magnifier or a
// switch-access scanner would be told a box of the wrong size. The toolkit's
// own widgets inside controls keep all the toolkit tells of them but their
// boxes, which are mapped the same way.

namespace platform {

// Before the first accessible object is asked for; again is harmless.
void installAccessibleBoxes();

} // namespace platform
