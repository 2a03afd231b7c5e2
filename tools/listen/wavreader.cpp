/*
 * Turns the bytes of a RIFF wave file into 16-bit PCM for the listen tool. readWav loads the whole
 * file and hands it to parseWav. parseWav walks the chunks from byte 12, keeps the last "fmt " and
 * "data" chunks it meets, checks the format, channel count and rate, and converts each sample
 * through sampleAt. A failure comes back as a WavResult whose ok stays false and whose error holds
 * the reason, with no samples.
 */
#include "wavreader.h"

#include <QFile>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace listentool {

namespace {

// Builds the value byte by byte as little-endian, whatever the host's order. The unsigned cast
// stops a char above 127 from sign-extending into the upper bits.
quint32 le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint32(u[0]) | quint32(u[1]) << 8 | quint32(u[2]) << 16 | quint32(u[3]) << 24;
}

quint16 le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return quint16(u[0] | u[1] << 8);
}

WavResult failure(const QString &why)
{
    WavResult r;
    r.error = why;
    return r;
}

// Float samples are clamped to [-1, 1] and scaled by 32767, and NaN or infinity becomes 0.
// Unsigned 8-bit samples are centred and shifted up: 0 gives -32768, 128 gives 0 and 255 gives
// 32512. Wider integers keep their top two bytes, at offset 1 for 24 bits and offset 2 for the
// 32-bit default.
qint16 sampleAt(const char *p, int bits, bool isFloat)
{
    if (isFloat) {
        float f;
        const quint32 v = le32(p);
        std::memcpy(&f, &v, 4);
        if (!std::isfinite(f))
            return 0;
        return qint16(std::lround(std::clamp(f, -1.0f, 1.0f) * 32767.0f));
    }
    switch (bits) {
    case 8:
        return qint16((int(quint8(*p)) - 128) * 256);
    case 16:
        return qint16(le16(p));
    case 24:
        return qint16(le16(p + 1));
    default:
        return qint16(le16(p + 2));
    }
}

} // namespace

WavResult parseWav(const QByteArray &bytes)
{
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0
        || std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0)
        return failure(QStringLiteral("not a RIFF wave file"));
    int format = 0, channels = 0, rate = 0, bits = 0;
    bool haveFormat = false;
    const char *data = nullptr;
    qsizetype dataSize = 0;
    qsizetype pos = 12;
    // A chunk needs its 8-byte id and size header inside the buffer. A shorter tail ends the walk.
    while (pos + 8 <= bytes.size()) {
        const char *chunk = bytes.constData() + pos;
        const qsizetype size = qsizetype(le32(chunk + 4));
        // A size that runs past the end of the buffer is cut to the bytes actually left after the
        // header.
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - pos - 8);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = int(le32(chunk + 12));
            // Bits per sample sit 14 bytes into the chunk body, after format, channels, rate, byte
            // rate and block align.
            bits = le16(chunk + 22);
            // Extensible: the real format is the first two bytes of the
            // sub-format GUID.
            if (format == 0xFFFE && available >= 40)
                format = le16(chunk + 32);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = available; // a truncated file keeps what it has
        }
        // Chunks are padded to an even length, so a 5-byte chunk moves pos on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    if (!haveFormat)
        return failure(QStringLiteral("no format chunk"));
    if (!data)
        return failure(QStringLiteral("no data chunk"));
    const bool isFloat = format == 3;
    // Only integer PCM of 8, 16, 24 or 32 bits, or 32-bit float, passes. This is why sampleAt's
    // default branch only ever sees 32 bits.
    if (!(format == 1 && (bits == 8 || bits == 16 || bits == 24 || bits == 32))
        && !(isFloat && bits == 32))
        return failure(QStringLiteral("unsupported sample format %1 with %2 bits").arg(format).arg(bits));
    if (channels < 1 || channels > 32 || rate < 1000 || rate > 384000)
        return failure(QStringLiteral("unsupported channel count or rate"));
    const int width = bits / 8;
    // A partial trailing frame is dropped: 10 data bytes of 16-bit stereo give 10 / 4 = 2 frames,
    // and the last 2 bytes are ignored.
    const qsizetype frames = dataSize / (width * channels);
    WavResult r;
    r.pcm.sampleRate = rate;
    r.pcm.channels = channels;
    // samples holds 2 bytes per 16-bit value, so its size is frames × channels × 2.
    r.pcm.samples.resize(frames * channels * 2);
    for (qsizetype i = 0; i < frames * channels; ++i) {
        const qint16 s = sampleAt(data + i * width, bits, isFloat);
        std::memcpy(r.pcm.samples.data() + i * 2, &s, 2);
    }
    r.ok = true;
    return r;
}

WavResult readWav(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return failure(QStringLiteral("cannot open %1: %2").arg(path, f.errorString()));
    return parseWav(f.readAll());
}

} // namespace listentool
