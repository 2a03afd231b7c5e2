#pragma once
// Pieces of the system the program can run without: it keeps working with
// less (silence, no voice, no listening, no MIDI music) and says once per
// run, on stderr, which Debian package brings the piece back.

#include <QString>

#include <cstddef>

namespace platform {

enum class MissingPiece { SoundServer, SpeechVoice, RecognitionModel, SoundFont };
constexpr std::size_t kMissingPieceCount = 4;

// The Debian package(s) that bring `piece`.
const char *packageFor(MissingPiece piece);

// One line on stderr, the first time only for each piece: what is missing
// (`detail` says why or where), what goes without it and the package.
void reportMissing(MissingPiece piece, const QString &detail);

} // namespace platform
