#pragma once
// Brings captured or recorded sound to what the recogniser's acoustic model
// was trained on: 16-bit mono at 16 kHz. A rate mismatch ruins recognition.

#include "platform/audio/pcmoutput.h"

#include <QVector>

namespace platform {

constexpr int kRecognitionRate = 16000;

// Mixes down to mono and resamples to `rate` (low-pass filtered when
// lowering the rate). A buffer already in that form comes back unchanged.
PcmBuffer toMono(const PcmBuffer &in, int rate = kRecognitionRate);

} // namespace platform
