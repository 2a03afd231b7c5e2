#pragma once
// A letter's card and sound from the media tree, and the order of the
// capitals, for the windows that test a letter against pictures. A missing card is drawn as an empty card with
// the letter on it and a missing sound stays silent; either way one line on
// stderr names the file and the window goes on.

#include <QPixmap>

namespace activities {

// The card of character code `code`: a capital's card, or a small letter's.
QPixmap lettercard(int code);
// Plays the sound of character code `code`, asynchronously, or returning
// only when it has ended when `wait` is set.
void playletter(int code, bool wait = false);

// The capitals in order: "Z" is followed by "A".
int nextcapital(int code);
// A random capital other than `code`.
int randomcapital(int code);

} // namespace activities
