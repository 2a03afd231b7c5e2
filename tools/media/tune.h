#pragma once
// The background tune: an original, cheerful piece, written out as a
// General MIDI Standard MIDI File.

#include <QByteArray>

namespace mediatool {

QByteArray composeBackgroundTune();

inline constexpr int kTuneRecipeVersion = 1;

} // namespace mediatool
