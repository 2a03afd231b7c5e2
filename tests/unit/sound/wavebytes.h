#pragma once
// Builds wave files byte by byte, for the reader's and the sound call's tests.

#include <QByteArray>
#include <QtEndian>

#include <cmath>

namespace wavebytes {

inline void put16(QByteArray &b, quint16 v)
{
    char x[2];
    qToLittleEndian(v, x);
    b.append(x, 2);
}

inline void put32(QByteArray &b, quint32 v)
{
    char x[4];
    qToLittleEndian(v, x);
    b.append(x, 4);
}

inline QByteArray chunk(const char *id, const QByteArray &body, bool pad = true)
{
    QByteArray b(id, 4);
    put32(b, quint32(body.size()));
    b += body;
    if (pad && (body.size() & 1))
        b += '\0';
    return b;
}

inline QByteArray fmtBody(int channels, int rate, int bits, int tag = 1)
{
    QByteArray f;
    put16(f, quint16(tag));
    put16(f, quint16(channels));
    put32(f, quint32(rate));
    put32(f, quint32(rate * channels * bits / 8));
    put16(f, quint16(channels * bits / 8));
    put16(f, quint16(bits));
    return f;
}

inline QByteArray riff(const QByteArray &chunks)
{
    QByteArray b("RIFF");
    put32(b, quint32(4 + chunks.size()));
    return b + "WAVE" + chunks;
}

// A plain wave file: `frames` frames of a sine tone (or of `data` when given).
inline QByteArray wave(int channels, int rate, int bits, int frames, QByteArray extraBefore = {})
{
    QByteArray data;
    for (int i = 0; i < frames; ++i) {
        const double s = std::sin(i * 0.05);
        for (int c = 0; c < channels; ++c) {
            if (bits == 8)
                data += char(quint8(128 + int(s * 100)));
            else
                put16(data, quint16(qint16(s * 20000)));
        }
    }
    return riff(chunk("fmt ", fmtBody(channels, rate, bits)) + extraBefore + chunk("data", data));
}

} // namespace wavebytes
