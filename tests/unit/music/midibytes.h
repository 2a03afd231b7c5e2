#pragma once
// A small standard MIDI file written by hand: a piano phrase of a few notes.

#include <QByteArray>
#include <QtEndian>

namespace midibytes {

inline void put32be(QByteArray &b, quint32 v)
{
    char x[4];
    qToBigEndian(v, x);
    b.append(x, 4);
}

// Type 0, 480 ticks a quarter note at 120 bpm: `notes` quarter notes.
inline QByteArray tune(int notes = 4)
{
    QByteArray track;
    track += QByteArray("\x00\xC0\x00", 3); // piano
    for (int i = 0; i < notes; ++i) {
        const char key = char(60 + 2 * i);
        track += QByteArray("\x00\x90", 2) + key + char(100);
        track += QByteArray("\x83\x60\x80", 3) + key + char(0); // 480 ticks later, off
    }
    track += QByteArray("\x00\xFF\x2F\x00", 4);
    QByteArray b("MThd");
    put32be(b, 6);
    b += QByteArray("\x00\x00\x00\x01\x01\xE0", 6);
    b += "MTrk";
    put32be(b, quint32(track.size()));
    return b + track;
}

// The same data inside the RIFF "RMID" wrapper.
inline QByteArray rmi(const QByteArray &smf)
{
    QByteArray data("data");
    char x[4];
    qToLittleEndian(quint32(smf.size()), x);
    data.append(x, 4);
    data += smf;
    if (smf.size() & 1)
        data += '\0';
    QByteArray b("RIFF");
    qToLittleEndian(quint32(4 + data.size()), x);
    b.append(x, 4);
    return b + "RMID" + data;
}

} // namespace midibytes
