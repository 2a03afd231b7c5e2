/*
 * Checks MidiSource against hand-built MIDI bytes. A four-note tune, both as a bare standard MIDI
 * file and inside a RIFF wrapper, must render to audible interleaved stereo samples of a plausible
 * length and then stay finished. Empty, textual, wave, truncated, wrapped-but-empty and
 * header-corrupted data must be refused by both midiData and create with a reason, and a valid
 * tune with a missing sound font must also be refused.
 */
#include "platform/devices/midisource.h"

#include "midibytes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace platform;

namespace {

struct Rendered {
    qint64 frames = 0;
    double rms = 0;
};

Rendered renderAll(MidiSource &src)
{
    // Two samples per frame: render is asked for 1024 frames and returns how many it wrote, so the
    // stereo buffer holds 2 * 1024 values.
    std::vector<qint16> buf(2 * 1024);
    Rendered r;
    double sum = 0;
    for (int guard = 0; guard < 1000; ++guard) { // at most ~23 s
        const int n = src.render(buf.data(), 1024);
        if (n == 0)
            break;
        for (int i = 0; i < 2 * n; ++i)
            sum += double(buf[i]) * buf[i];
        r.frames += n;
    }
    // The mean square is over every sample of both channels; a source that renders nothing gets an
    // RMS of 0 rather than a division by zero.
    r.rms = r.frames ? std::sqrt(sum / (2.0 * r.frames)) : 0;
    return r;
}

TEST(MidiSource, RendersATuneToAudibleSoundThatEnds)
{
    ASSERT_FALSE(MidiSource::defaultSoundFont().isEmpty()) << "timgm6mb-soundfont is needed";
    for (const QByteArray &file : {midibytes::tune(4), midibytes::rmi(midibytes::tune(4))}) {
        // The first four bytes, "MThd" or "RIFF", label which form of the tune a failure came
        // from.
        SCOPED_TRACE(file.left(4).constData());
        QString why;
        auto src = MidiSource::create(MidiSource::midiData(file), MidiSource::defaultSoundFont(), &why);
        ASSERT_TRUE(src) << why.toStdString();
        const Rendered r = renderAll(*src);
        // Four quarter notes at 120 bpm are 2 s, then the last note fades.
        EXPECT_GE(r.frames, 2 * MidiSource::kRate);
        EXPECT_LE(r.frames, 4 * MidiSource::kRate);
        EXPECT_GT(r.rms, 100.0);
        // Once the tune has ended, a further render still returns no frames.
        EXPECT_EQ(src->render(std::vector<qint16>(64).data(), 32), 0);
    }
}

TEST(MidiSource, RefusesDataThatIsNotMidi)
{
    const QByteArray riffWave = QByteArray("RIFF\x10\0\0\0WAVEfmt ", 16) + QByteArray(40, '\0');
    // A header that claims 19796 tracks for one: rendering it took minutes.
    QByteArray manyTracks = midibytes::tune();
    // Bytes 10 and 11 of the MThd header are the big-endian track count.
    manyTracks[10] = 0x4d;
    manyTracks[11] = 0x54;
    // Five tracks declared, one present, then bytes that only look like a
    // chunk: rendering its first block never ended.
    QByteArray missingTracks = midibytes::tune();
    missingTracks[11] = 5;
    missingTracks.append(QByteArray("\0\0\x01\xad\x2b\xff\xff\xff\xfc\xfe\xff", 11));
    for (const QByteArray &bytes : {QByteArray(), QByteArray("hello, this is text, not a tune"), riffWave,
                                    midibytes::tune().left(16), midibytes::rmi(QByteArray("MThd")), manyTracks,
                                    missingTracks}) {
        EXPECT_TRUE(MidiSource::midiData(bytes).isEmpty());
        QString why;
        EXPECT_FALSE(MidiSource::create(bytes, MidiSource::defaultSoundFont(), &why));
        EXPECT_FALSE(why.isEmpty());
    }
    QString why;
    // Valid MIDI is still refused when the sound font cannot be loaded.
    EXPECT_FALSE(MidiSource::create(midibytes::tune(), QStringLiteral("/nonexistent.sf2"), &why));
}

} // namespace
