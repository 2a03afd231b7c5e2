#pragma once
// Text to speech with flite: 16-bit mono PCM plus the timing of each phone,
// which the mascot uses to move its mouth. Thread safe: the voices are
// registered once, and each call builds its own utterance.

#include "platform/audio/pcmoutput.h"

#include <QString>
#include <QStringList>
#include <QVector>

namespace platform {

struct PhoneTiming {
    QString phone;   // flite phone name ("pau" for silence)
    double endSec;   // end of the phone from the start of the speech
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

class Synthesizer {
public:
    static QStringList voices();
    static bool hasVoice(const QString &name);
    static SpeechResult speak(const QString &text, const SpeechParams &params = {});
};

} // namespace platform
