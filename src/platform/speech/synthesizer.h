#pragma once
// Text to speech with flite: 16-bit mono PCM plus the timing of each phone,
// which the mascot uses to move its mouth. Thread safe: the voices are
// registered once, and each call builds its own utterance.

#include "platform/audio/pcmoutput.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

namespace platform {

struct PhoneTiming {
    QString phone;   // flite phone name ("pau" for silence)
    double endSec;   // end of the phone from the start of the speech
    bool endsWord = false; // the last phone of a word
};

struct SpeechParams {
    QString voice = QStringLiteral("slt"); // slt, rms, awb, kal16
    double rate = 1.0;    // 1 normal; 2 twice as fast
    double pitchHz = 0.0; // 0 keeps the voice's own mean pitch
};

struct SpeechResult {
    PcmBuffer pcm;
    QVector<PhoneTiming> phones;
    bool ok = false;
};

// Samples handed over while the rest is still being made; the phones of
// the whole text come with the first piece (they are known before any
// sample is).
struct SpeechPiece {
    PcmBuffer pcm;
    QVector<PhoneTiming> phones;
};

class Synthesizer {
public:
    static QStringList voices();
    static bool hasVoice(const QString &name);
    // Registers the voice and makes a word with it, so that the first line
    // spoken does not wait for the voice's tables to be built and paged in.
    static void prepare(const QString &voice);
    static SpeechResult speak(const QString &text, const SpeechParams &params = {});
    // The same speech, also handed to `piece` bit by bit as it is made, so
    // that it can be played from the first bit on. `piece` returns false
    // to stop the synthesis (the result then holds what was made).
    static SpeechResult speak(const QString &text, const SpeechParams &params,
                              const std::function<bool(const SpeechPiece &)> &piece);
};

} // namespace platform
