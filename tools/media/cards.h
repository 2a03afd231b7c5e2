#pragma once
// The per-letter picture cards and the sentence pictures.

#include <QChar>
#include <QImage>
#include <QString>

namespace mediatool {

// The word each card shows and says: the capital's word comes from the
// letter sounds table, the small letter's is another object.
QString cardWord(int charCode);
// The spoken letter name, spelled so the speech engine says it as a name.
QString letterName(QChar letter);

QImage drawLetterCard(int charCode);
QImage drawSentencePicture(QChar letter);

// Bumped whenever the drawing of cards or sentence pictures changes.
inline constexpr int kCardRecipeVersion = 3;

} // namespace mediatool
