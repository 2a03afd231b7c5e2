#pragma once
// A small reader of RIFF wave files for the listen tool: integer PCM of 8,
// 16, 24 or 32 bits and 32-bit float, plain or extensible, any rate and
// channel count, brought to 16-bit samples.

#include "platform/audio/pcmoutput.h"

#include <QByteArray>
#include <QString>

namespace listentool {

struct WavResult {
    platform::PcmBuffer pcm;
    bool ok = false;
    QString error;
};

WavResult parseWav(const QByteArray &bytes);
WavResult readWav(const QString &path);

} // namespace listentool
