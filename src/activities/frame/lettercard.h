#pragma once
// A letter's picture card from the media tree. When the tree lacks it the
// child still sees a card: an empty one with the letter drawn on it, and
// one line on stderr names the missing file.

#include <QPixmap>
#include <QString>

namespace activities {

// A picture of the media tree; a missing one is a null picture and one
// line on stderr naming it.
QPixmap treepicture(const QString &path);

// `code`: the character code of the letter, 65..90 or 97..122.
QPixmap lettercard(int code);

// The card drawn in place of a missing one.
QPixmap emptycard(int code);

} // namespace activities
