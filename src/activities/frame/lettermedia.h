#pragma once
// A letter's sound from the media tree (its card: lettercard.h), and the
// order of the capitals, for the windows that test a letter against
// pictures. A missing sound stays silent, one line on stderr names the
// file and the window goes on.

#include "activities/frame/lettercard.h"

namespace activities {

// Plays the sound of character code `code`, asynchronously, or returning
// only when it has ended when `wait` is set.
void playletter(int code, bool wait = false);

// The capitals in order: "Z" is followed by "A".
int nextcapital(int code);
// A random capital other than `code`.
int randomcapital(int code);

} // namespace activities
