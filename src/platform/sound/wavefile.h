#pragma once
// Reads RIFF/WAVE files of plain PCM (8-bit unsigned or 16-bit signed, mono
// or stereo, any common rate) into 16-bit samples; a data chunk that stops
// before its stated size gives the whole frames present. Everything else is
// refused with a reason: compressed data, truncated headers, sizes that do
// not add up. The input is outside data, so nothing it says is allocated
// before it has been checked against the bytes really there.

#include "platform/audio/pcmoutput.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace platform {

// Files larger than this are not read (a minute of CD-quality stereo is 10 MB).
inline constexpr qint64 kMaxWaveFileBytes = 64 * 1024 * 1024;

std::optional<PcmBuffer> decodeWave(const QByteArray &bytes, QString *error = nullptr);
std::optional<PcmBuffer> readWaveFile(const QString &hostPath, QString *error = nullptr);

} // namespace platform
