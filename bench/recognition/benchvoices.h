#pragma once
// Speakers for the recognition benchmark: flite's voices in this process
// and espeak-ng's as a separate program, each at its own rate and pitch.

#include "platform/audio/pcmoutput.h"

#include <QString>
#include <QStringList>

// "flite:slt", "flite:rms:1.2" (voice, rate), "flite:slt:0.8:280" (voice,
// rate, mean pitch in Hz) or "espeak:en-us+f3:130:75" (voice, words a
// minute, pitch 0-99).
struct BenchVoice {
    QString spec;
    platform::PcmBuffer say(const QString &text) const;
};

QStringList defaultBenchVoices();

// Speech as a push-to-talk capture holds it: room noise before, after and
// under it, plus white noise `snrDb` below the speech's level.
class QRandomGenerator;
platform::PcmBuffer asCaptured(const platform::PcmBuffer &speech, double snrDb, QRandomGenerator &random);
