#pragma once
// The spoken recordings of the tree: what each one says, the voice that
// says it, and the 16-bit PCM wave file it becomes.

#include "platform/audio/pcmoutput.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace mediatool {

// The recordings are the "human voice": a different voice from the mascot's.
inline constexpr char kRecordingVoice[] = "rms";
inline constexpr char kMascotVoice[] = "slt";

struct Utterance {
    QStringList lines;   // spoken one after the other with a short pause
    QString voice = QString::fromLatin1(kRecordingVoice);
    double rate = 0.95;  // a little slower than normal: these are for children
    int silenceMs = 0;   // > 0 and no lines: a silent recording this long
    bool uhOh = false;   // the kind "uh-oh" of a wrong answer
};

// What the recording at `programPath` says (the content tables' words, or
// the per-letter rules), or nothing when no table or rule names the path.
std::optional<Utterance> utteranceFor(const QString &programPath);

// Synthesises the utterance as mono 16 kHz PCM.
platform::PcmBuffer synthesise(const Utterance &u);

// A RIFF/WAVE file of 16-bit PCM.
QByteArray encodeWav(const platform::PcmBuffer &pcm);

inline constexpr int kRecordingRecipeVersion = 3;

} // namespace mediatool
