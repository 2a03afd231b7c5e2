// A teacher's own recordings, in the forms recorders and phones write them,
// brought to the tree's format; what cannot be read is refused with a reason.
#include "ownrecording.h"

#include "platform/sound/wavefile.h"
#include "../sound/wavebytes.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

using namespace wavebytes;

namespace {

// Format tag written for the 32-bit float cases; every other width gets tag 1.
constexpr int kFormatFloat = 3;
constexpr double kTone = 440.0;
constexpr double kLevel = 0.5; // of full scale

// `seconds` of a 440 Hz tone at half of full scale, every channel alike.
QByteArray toneData(int channels, int rate, int bits, double seconds)
{
    QByteArray data;
    // Truncates to whole frames, e.g. 0.5 s at 22050 Hz gives 11025 frames.
    const int frames = int(seconds * rate);
    for (int i = 0; i < frames; ++i) {
        const double s = kLevel * std::sin(2 * M_PI * kTone * i / rate);
        for (int c = 0; c < channels; ++c) {
            if (bits == 16) {
                // Scaling by 32767 keeps a full-scale sample within qint16.
                put16(data, quint16(qint16(std::lround(s * 32767))));
            } else if (bits == 24) {
                const qint32 v = qint32(std::lround(s * 8388607));
                // Three bytes, low byte first; the arithmetic shift keeps the sign bits in the top
                // byte of negative values.
                data.append(char(v & 0xff)).append(char((v >> 8) & 0xff)).append(char((v >> 16) & 0xff));
            } else {
                const float f = float(s);
                quint32 u;
                // Copies the float's bit pattern into an integer, so put32 writes its raw bytes.
                std::memcpy(&u, &f, 4);
                put32(data, u);
            }
        }
    }
    return data;
}

QByteArray toneWave(int channels, int rate, int bits, double seconds, bool overlong = false)
{
    const QByteArray data = toneData(channels, rate, bits, seconds);
    const int tag = bits == 32 ? kFormatFloat : 1;
    QByteArray dataChunk = chunk("data", data);
    if (overlong) // a recorder stopped before it could write the real size
        qToLittleEndian<quint32>(quint32(data.size()) * 10, dataChunk.data() + 4);
    return riff(chunk("fmt ", fmtBody(channels, rate, bits, tag)) + dataChunk);
}

double rms(const platform::PcmBuffer &pcm)
{
    // Reads the buffer as 16-bit samples, so n is half the byte count.
    const auto *s = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    const qsizetype n = pcm.samples.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    // An empty buffer gives 0 rather than dividing by zero.
    return n ? std::sqrt(sum / n) : 0;
}

// Each test gets a fresh temporary folder, removed together with the fixture.
class OwnRecording : public ::testing::Test {
protected:
    QString write(const char *name, const QByteArray &bytes)
    {
        // WriteOnly truncates, so reusing a name replaces the earlier file.
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir;
};

} // namespace

TEST_F(OwnRecording, CommonWaveFormsBecomeMono16kHz16Bit)
{
    const struct {
        const char *name;
        int channels, rate, bits;
        bool overlong;
    } cases[] = {
        {"tree format", 1, 16000, 16, false},
        {"16-bit stereo CD rate", 2, 44100, 16, false},
        {"16-bit mono telephone rate", 1, 8000, 16, false},
        {"24-bit mono 48 kHz", 1, 48000, 24, false},
        {"24-bit stereo 96 kHz", 2, 96000, 24, false},
        {"32-bit float stereo 22.05 kHz", 2, 22050, 32, false},
        {"32-bit float mono 32 kHz", 1, 32000, 32, false},
        {"data size past the end", 1, 44100, 16, true},
    };
    const double seconds = 0.5;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString file = write("in.wav", toneWave(c.channels, c.rate, c.bits, seconds, c.overlong));
        QString why;
        const auto pcm = mediatool::convertOwnRecording(file, &why);
        ASSERT_TRUE(pcm) << qPrintable(why);
        EXPECT_EQ(pcm->sampleRate, 16000);
        EXPECT_EQ(pcm->channels, 1);
        // 10 ms of tolerance, e.g. 0.5 s at 44100 Hz is 22050 frames, which must come out near
        // 8000 samples at 16 kHz.
        EXPECT_NEAR(double(pcm->durationUs()), seconds * 1e6, 0.01e6);
        // The tone keeps its level: half of full scale, RMS 1/sqrt 2 of that.
        EXPECT_NEAR(rms(*pcm), kLevel * 32768 / std::sqrt(2.0), 0.05 * 32768 * kLevel);
    }
}

TEST_F(OwnRecording, TheTreesOwnFormatPassesUnchanged)
{
    const QByteArray wave = toneWave(1, 16000, 16, 0.25);
    const auto pcm = mediatool::convertOwnRecording(write("same.wav", wave), nullptr);
    ASSERT_TRUE(pcm);
    // Compares the output with a plain decode of the same bytes, so the tree's own format must
    // pass through unresampled.
    EXPECT_EQ(pcm->samples, platform::decodeWave(wave)->samples);
}

TEST_F(OwnRecording, WhatCannotBeReadIsRefusedWithAReason)
{
    // A valid 0.1 s file; left(12) keeps only its RIFF header for the header-only case.
    const QByteArray good = toneWave(1, 16000, 16, 0.1);
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty.wav", {}},
        {"text.wav", "this is a shopping list, not a recording\n"},
        {"header only.wav", good.left(12)},
        {"no sound.wav", riff(chunk("fmt ", fmtBody(1, 16000, 16)) + chunk("data", {}))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        // Each case writes a file under its own name and must be refused with a non-empty reason.
        EXPECT_FALSE(mediatool::convertOwnRecording(write(c.name, c.bytes), &why));
        EXPECT_FALSE(why.isEmpty());
    }
    QString why;
    // A path never written is also refused with a reason.
    EXPECT_FALSE(mediatool::convertOwnRecording(dir.filePath("missing.wav"), &why));
    EXPECT_FALSE(why.isEmpty());
}
