#pragma once
// The background music of the main menu. Every ten seconds while the music
// timer runs, the music file starts again if the player has stopped and no
// recorded prompt is playing; a file that cannot be opened gives way to the
// "lost file" recording.

namespace mascot {

// One tick of the main menu's `Tmrmusic`.
void tmrmusic();

} // namespace mascot
