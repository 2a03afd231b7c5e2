#pragma once
// Pronunciations for words the recogniser's dictionary lacks (a teacher may
// choose any command word): flite's lexicon and letter-to-sound rules give
// the phones, mapped onto the acoustic model's phone set.

#include <QString>

namespace platform {

// Phones of `word` in the recogniser's notation ("P EY N T IH NG"), or an
// empty text when flite finds none.
QString pronounce(const QString &word);

// Maps one flite phone (stress digits allowed) onto the acoustic model's
// phone set; empty for silence and phones without a counterpart.
QString sphinxPhone(const QString &flitePhone);

} // namespace platform
