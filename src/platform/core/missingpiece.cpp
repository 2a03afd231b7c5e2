/*
 * Maps each missing piece to its description, its consequence and its package, and prints one
 * stderr line per piece. The once-only rule comes from firstReportOf in the services, which
 * installServices resets.
 */
#include "platform/core/missingpiece.h"

#include "platform/core/servicesetstate.h"

#include <array>
#include <cstdio>

namespace platform {

namespace {

struct PieceText {
    MissingPiece piece;
    const char *what;    // what is missing
    const char *without; // what the program does without it
    const char *package;
};

constexpr std::array<PieceText, kMissingPieceCount> kPieces{{
    {MissingPiece::SoundServer, "no sound server", "sounds and music will be silent",
     "pulseaudio (or pipewire-pulse)"},
    {MissingPiece::SpeechVoice, "no speech voice", "the mascot's words are not heard", "libflite1"},
    {MissingPiece::RecognitionModel, "no speech recognition model", "voice commands are not heard",
     "pocketsphinx-en-us"},
    {MissingPiece::SoundFont, "no General MIDI soundfont", "MIDI music is not played",
     "timgm6mb-soundfont (or fluid-soundfont-gm)"},
}};

// This is a linear search over the table. A piece absent from the table falls back to the first
// entry's text, the sound server's.
const PieceText &textOf(MissingPiece piece)
{
    for (const PieceText &t : kPieces)
        if (t.piece == piece)
            return t;
    return kPieces[0];
}

} // namespace

const char *packageFor(MissingPiece piece) { return textOf(piece).package; }

void reportMissing(MissingPiece piece, const QString &detail)
{
    if (!firstReportOf(piece))
        return;
    const PieceText &t = textOf(piece);
    // A non-empty detail follows the description in parentheses, for example "no speech voice
    // (reason)". An empty detail adds nothing.
    const QByteArray why = detail.isEmpty() ? QByteArray() : " (" + detail.toLocal8Bit() + ")";
    std::fprintf(stderr, "zorbelle: %s%s; %s. The Debian package %s brings it.\n", t.what, why.constData(),
                 t.without, t.package);
    // The line is flushed at once rather than left in a buffer.
    std::fflush(stderr);
}

} // namespace platform
