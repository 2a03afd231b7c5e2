#pragma once
// Brings captured or recorded sound to what the recogniser's acoustic model
// was trained on: 16-bit mono at 16 kHz. A rate mismatch ruins recognition.

#include "platform/audio/pcmoutput.h"

#include <QByteArray>

namespace platform {

constexpr int kRecognitionRate = 16000;

// Sample encodings a capture device may deliver.
enum class SampleEncoding { UInt8, Int16, Int32, Float32 };

// Interleaved samples of `encoding` as native 16-bit samples; a trailing
// partial sample is dropped.
QByteArray toInt16(const QByteArray &bytes, SampleEncoding encoding);

// Mixes down to mono and resamples to `rate` (low-pass filtered when
// lowering the rate). A buffer already in that form comes back unchanged.
PcmBuffer toMono(const PcmBuffer &in, int rate = kRecognitionRate);

} // namespace platform
