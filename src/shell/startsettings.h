#pragma once
// The settings a run starts from: at the program's start, before the main
// menu exists, the machine settings the windows share (full screen, letter
// font, voice, introduction, music, the spared-windows list) are read into
// the run state, and the run starts with no tries and no hits.

namespace shell {

void readstartsettings();

} // namespace shell
