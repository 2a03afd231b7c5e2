#pragma once
// What the mascot says for a capital: its name and a word for it, in the
// synthetic voice. The words are spelled for the speech engine and are
// spoken, never shown.

#include <QString>
#include <QStringList>

namespace activities {

// The two lines for `letter` ("B" -> "bee", "bee"); empty for anything but
// one capital "A" to "Z".
QStringList lettersounds(const QString &letter);

} // namespace activities
