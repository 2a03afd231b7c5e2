/*
 * Turns RIFF/WAVE bytes into signed 16-bit PCM. decodeWave() walks the chunks after the 12-byte
 * header, checks the format chunk with checkFormat() and converts the samples of the first data
 * chunk after it, 8-bit or 16-bit little-endian. readWaveFile() reads a whole regular file, within
 * kMaxWaveFileBytes, and decodes it. Each failure returns no buffer and, when asked, a reason in
 * *error.
 */
#include "platform/sound/wavefile.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

constexpr quint16 kFormatPcm = 1;
constexpr quint16 kFormatExtensible = 0xFFFE;

quint32 le32(const char *p) { return qFromLittleEndian<quint32>(p); }
quint16 le16(const char *p) { return qFromLittleEndian<quint16>(p); }

std::optional<PcmBuffer> fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return std::nullopt;
}

struct Format {
    quint16 tag = 0;
    int channels = 0;
    int rate = 0;
    int blockAlign = 0;
    int bits = 0;
};

// Reads the tag at offset 0, channels at 2, rate at 4, block size at 12 and bits at 14; returns an
// empty string when the format is taken, otherwise the reason.
QString checkFormat(const char *p, quint32 size, Format &f)
{
    if (size < 16)
        return QStringLiteral("format chunk too short");
    f.tag = le16(p);
    f.channels = le16(p + 2);
    // The clamp keeps a rate above int's range from turning negative; the range check below then
    // rejects it.
    f.rate = int(std::min<quint32>(le32(p + 4), 0x7fffffff));
    f.blockAlign = le16(p + 12);
    f.bits = le16(p + 14);
    if (f.tag == kFormatExtensible) {
        // The sub-format GUID starts with the plain format's tag.
        if (size < 40)
            return QStringLiteral("extensible format chunk too short");
        if (le16(p + 24) != kFormatPcm)
            return QStringLiteral("compressed data (extensible sub-format %1)").arg(le16(p + 24));
    } else if (f.tag != kFormatPcm) {
        return QStringLiteral("compressed data (format %1)").arg(f.tag);
    }
    if (f.channels < 1 || f.channels > 2)
        return QStringLiteral("%1 channels").arg(f.channels);
    if (f.bits != 8 && f.bits != 16)
        return QStringLiteral("%1-bit samples").arg(f.bits);
    if (f.rate < 1000 || f.rate > 192000)
        return QStringLiteral("sample rate %1 Hz").arg(f.rate);
    // For example, 16-bit stereo needs 4 bytes a frame. Since at least one channel and 8 bits pass
    // the checks above, blockAlign is never zero for the division later on.
    if (f.blockAlign != f.channels * f.bits / 8)
        return QStringLiteral("block size %1 does not match the format").arg(f.blockAlign);
    return {};
}

} // namespace

std::optional<PcmBuffer> decodeWave(const QByteArray &bytes, QString *error)
{
    const qint64 size = bytes.size();
    const char *d = bytes.constData();
    if (size < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return fail(error, QStringLiteral("not a RIFF/WAVE file"));
    // Writers that stream set the RIFF size to 0 or to the maximum: the
    // chunks within the bytes really present decide.

    Format f;
    bool haveFormat = false;
    qint64 pos = 12;
    // A trailing fragment shorter than a chunk header ends the walk.
    while (pos + 8 <= size) {
        const char *id = d + pos;
        const qint64 chunkSize = le32(d + pos + 4);
        const qint64 body = pos + 8;
        if (std::memcmp(id, "fmt ", 4) == 0) {
            if (body + chunkSize > size)
                return fail(error, QStringLiteral("truncated format chunk"));
            const QString why = checkFormat(d + body, quint32(chunkSize), f);
            if (!why.isEmpty())
                return fail(error, why);
            haveFormat = true;
        } else if (std::memcmp(id, "data", 4) == 0) {
            if (!haveFormat)
                return fail(error, QStringLiteral("data before the format chunk"));
            // A data chunk cut short (a recording stopped mid-write, a size
            // written before the end was known) plays up to where it stops.
            const qint64 present = std::min(chunkSize, size - body);
            // Whole frames only: 1001 bytes of 16-bit stereo give 250 frames, 500 samples, and the
            // odd byte is dropped.
            const qint64 frames = present / f.blockAlign;
            // An empty data chunk gives an empty buffer; only data that is announced but has no
            // whole frame present fails.
            if (frames == 0 && chunkSize > 0)
                return fail(error, QStringLiteral("truncated data: %1 bytes announced, %2 present")
                                       .arg(chunkSize)
                                       .arg(size - body));
            PcmBuffer out;
            out.sampleRate = f.rate;
            out.channels = f.channels;
            const qint64 count = frames * f.channels;
            // Two bytes for each 16-bit sample.
            out.samples.resize(count * 2);
            auto *dst = reinterpret_cast<qint16 *>(out.samples.data());
            const auto *src = reinterpret_cast<const uchar *>(d + body);
            if (f.bits == 8) {
                for (qint64 i = 0; i < count; ++i)
                    dst[i] = qint16((int(src[i]) - 128) * 256);
            } else {
                for (qint64 i = 0; i < count; ++i)
                    dst[i] = qFromLittleEndian<qint16>(src + 2 * i);
            }
            return out;
        }
        // Chunks are padded to an even size.
        pos = body + chunkSize + (chunkSize & 1);
    }
    // The walk ran out of chunks, so the reason says which of the two was missing.
    return fail(error, haveFormat ? QStringLiteral("no data chunk") : QStringLiteral("no format chunk"));
}

std::optional<PcmBuffer> readWaveFile(const QString &hostPath, QString *error)
{
    QFile file(hostPath);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    // A sequential device has no size to read up to or to check against the limit.
    if (file.isSequential())
        return fail(error, QStringLiteral("not a regular file"));
    if (file.size() > kMaxWaveFileBytes)
        return fail(error, QStringLiteral("file too large (%1 bytes)").arg(file.size()));
    // Read what the size says, not the limit: QFile reserves what it is asked for.
    return decodeWave(file.read(file.size()), error);
}

} // namespace platform
