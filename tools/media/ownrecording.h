#pragma once
// A teacher's own recording, as recorders and phones make them (16- or
// 24-bit PCM, 32-bit float, mono or stereo, any common rate, a data chunk
// whose stated size runs past the end), brought to the tree's format:
// mono 16 kHz 16-bit PCM.

#include "platform/audio/pcmoutput.h"

#include <QString>

#include <optional>

namespace mediatool {

// The tree's sample rate for recordings.
inline constexpr int kRecordingRate = 16000;
// Longer recordings are refused: a prompt lasts seconds.
inline constexpr int kMaxOwnRecordingSeconds = 600;

// The recording in the tree's format, or nothing with the reason in `why`.
std::optional<platform::PcmBuffer> convertOwnRecording(const QString &hostFile, QString *why);

} // namespace mediatool
