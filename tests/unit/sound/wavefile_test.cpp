/*
 * Tests decodeWave and readWaveFile on wave files built byte by byte with the wavebytes helpers.
 * Accepted files must come back as signed 16-bit PCM with the stated rate and channels. Rejected
 * ones must return nothing and give a reason. Data cut short keeps its whole frames, and random
 * damage must never yield more samples than the bytes could carry.
 */
#include "platform/sound/wavefile.h"

#include "wavebytes.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace wavebytes;
using platform::decodeWave;

namespace {

// One file that must decode, with the rate, channel count and frame count expected of it.
struct Accepted {
    const char *name;
    QByteArray bytes;
    int rate, channels, frames;
};

TEST(WaveFile, AcceptsPlainPcmWithAnyExtraChunks)
{
    // A 15-byte body, so chunk adds a pad byte after it that the reader must skip to reach the
    // fact chunk.
    const QByteArray list = chunk("LIST", QByteArray("INFOISFT\x03\0\0\0abc", 15)); // odd, padded
    const QByteArray fact = chunk("fact", QByteArray(4, '\x10'));
    // A WAVE_FORMAT_EXTENSIBLE format: a 22-byte extension holding valid bits and channel mask
    // (the six zero bytes), then a 16-byte sub-format whose first two bytes say PCM and fourteen
    // filler bytes.
    QByteArray extensible = fmtBody(2, 22050, 16, 0xFFFE);
    put16(extensible, 22);
    extensible += QByteArray(6, '\0');
    put16(extensible, 1); // sub-format: PCM
    extensible += QByteArray(14, '\x11');
    // Forty zero bytes of 16-bit stereo are 10 frames, and five bytes of 16-bit mono are 2 frames
    // with one byte left over. The stated RIFF size, too large or zero, does not change the
    // result.
    const Accepted cases[] = {
        {"8-bit mono 11025", wave(1, 11025, 8, 1000), 11025, 1, 1000},
        {"16-bit mono 22050", wave(1, 22050, 16, 2205), 22050, 1, 2205},
        {"16-bit stereo 44100", wave(2, 44100, 16, 441), 44100, 2, 441},
        {"8-bit stereo 22050", wave(2, 22050, 8, 7), 22050, 2, 7},
        {"LIST (odd size) and fact chunks", wave(1, 11025, 16, 50, list + fact), 11025, 1, 50},
        {"extensible PCM", riff(chunk("fmt ", extensible) + chunk("data", QByteArray(40, '\0'))), 22050, 2, 10},
        {"RIFF size too large", [] { auto b = wave(1, 11025, 16, 20); qToLittleEndian<quint32>(0xFFFFFFFF, b.data() + 4); return b; }(), 11025, 1, 20},
        {"RIFF size zero", [] { auto b = wave(1, 11025, 16, 20); qToLittleEndian<quint32>(0, b.data() + 4); return b; }(), 11025, 1, 20},
        {"odd trailing byte ignored", riff(chunk("fmt ", fmtBody(1, 8000, 16)) + chunk("data", QByteArray(5, '\0'))), 8000, 1, 2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const auto pcm = decodeWave(c.bytes, &why);
        ASSERT_TRUE(pcm) << why.toStdString();
        EXPECT_EQ(pcm->sampleRate, c.rate);
        EXPECT_EQ(pcm->channels, c.channels);
        // Output is 16-bit whatever the input depth, so its size in bytes is frames times channels
        // times 2.
        EXPECT_EQ(pcm->samples.size(), qsizetype(c.frames) * c.channels * 2);
    }
}

TEST(WaveFile, ConvertsSamplesToSigned16Bit)
{
    // 8-bit samples are unsigned around 128: 0x00 becomes -32768, 0x80 becomes 0 and 0xff becomes
    // (255 - 128) * 256 = 32512.
    const auto eight = decodeWave(riff(chunk("fmt ", fmtBody(1, 8000, 8)) + chunk("data", QByteArray("\x00\x80\xff", 3))));
    ASSERT_TRUE(eight);
    const auto *s = reinterpret_cast<const qint16 *>(eight->samples.constData());
    EXPECT_EQ(s[0], -32768);
    EXPECT_EQ(s[1], 0);
    EXPECT_EQ(s[2], 32512);

    QByteArray data;
    put16(data, quint16(qint16(-1234)));
    put16(data, 4321);
    const auto stereo = decodeWave(riff(chunk("fmt ", fmtBody(2, 8000, 16)) + chunk("data", data)));
    ASSERT_TRUE(stereo);
    const auto *t = reinterpret_cast<const qint16 *>(stereo->samples.constData());
    EXPECT_EQ(t[0], -1234);
    EXPECT_EQ(t[1], 4321);
    // One stereo frame at 8000 Hz lasts 1000000 / 8000 = 125 us.
    EXPECT_EQ(stereo->durationUs(), 125);
}

TEST(WaveFile, RejectsWhatItCannotPlayWithAReason)
{
    const QByteArray good = wave(1, 11025, 16, 100);
    // A data chunk that claims 0xFFFFFFF0 bytes but carries ten; below, a junk chunk claims as
    // much with no body at all.
    QByteArray hugeData = riff(chunk("fmt ", fmtBody(1, 11025, 16)));
    hugeData += "data";
    put32(hugeData, 0xFFFFFFF0u);
    hugeData += QByteArray(10, '\0');
    QByteArray hugeChunk = riff(chunk("fmt ", fmtBody(1, 11025, 16)));
    hugeChunk += "junk";
    put32(hugeChunk, 0xFFFFFFF0u);
    // Byte 12 of the format body is the low byte of the block align, and 3 is refused where 16-bit
    // stereo needs 4. Cutting 9 of hugeData's ten data bytes leaves one byte, less than a 2-byte
    // frame.
    struct Rejected {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty", {}},
        {"not RIFF", QByteArray("RIFX") + good.mid(4)},
        {"not WAVE", good.left(8) + "AVI " + good.mid(12)},
        {"truncated format", good.left(30)},
        {"header only", good.left(12)},
        {"ADPCM", riff(chunk("fmt ", fmtBody(1, 11025, 4, 2)) + chunk("data", QByteArray(100, 1)))},
        {"MPEG layer 3", riff(chunk("fmt ", fmtBody(1, 11025, 16, 0x55)) + chunk("data", QByteArray(100, 1)))},
        {"24-bit", riff(chunk("fmt ", fmtBody(1, 11025, 24)) + chunk("data", QByteArray(99, 1)))},
        {"six channels", riff(chunk("fmt ", fmtBody(6, 11025, 16)) + chunk("data", QByteArray(120, 1)))},
        {"rate zero", riff(chunk("fmt ", fmtBody(1, 0, 16)) + chunk("data", QByteArray(10, 1)))},
        {"block size wrong", [] { auto f = fmtBody(2, 8000, 16); f[12] = 3; return riff(chunk("fmt ", f) + chunk("data", QByteArray(12, 1))); }()},
        {"data before format", riff(chunk("data", QByteArray(10, 1)) + chunk("fmt ", fmtBody(1, 8000, 16)))},
        {"no data chunk", riff(chunk("fmt ", fmtBody(1, 8000, 16)))},
        {"data size past the end, no whole frame", hugeData.left(hugeData.size() - 9)},
        {"huge other chunk", hugeChunk},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        EXPECT_FALSE(decodeWave(c.bytes, &why));
        EXPECT_FALSE(why.isEmpty());
    }
}

TEST(WaveFile, DataThatStopsBeforeItsStatedSizePlaysUpToWhereItStops)
{
    // 100 stereo 16-bit frames are 400 bytes. Ten bytes short leaves 390, which is 97 whole frames
    // with half a frame dropped; one byte short leaves 99 frames.
    const QByteArray good = wave(2, 22050, 16, 100); // 400 bytes of data
    QByteArray huge = riff(chunk("fmt ", fmtBody(1, 11025, 16)));
    huge += "data";
    put32(huge, 0xFFFFFFF0u);
    // Five samples, 1000 to 1004, follow a data size of 0xFFFFFFF0, so only those five can be
    // kept.
    for (int i = 0; i < 5; ++i)
        put16(huge, quint16(1000 + i));
    const struct {
        const char *name;
        QByteArray bytes;
        int channels;
        int samples; // 16-bit samples kept
    } cases[] = {
        {"ten bytes missing", good.left(good.size() - 10), 2, 2 * 97}, // half a frame dropped
        {"one byte missing", good.left(good.size() - 1), 2, 2 * 99},
        {"stated size past 4 GB", huge, 1, 5},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QString why;
        const auto pcm = decodeWave(c.bytes, &why);
        ASSERT_TRUE(pcm) << qPrintable(why);
        EXPECT_EQ(pcm->channels, c.channels);
        EXPECT_EQ(pcm->samples.size(), 2 * c.samples);
        const auto whole = decodeWave(good);
        // Only the stereo cases are cut from good, so only they can be compared as a prefix of its
        // full decoding.
        if (c.channels == 2) { // the frames present are the file's own
            EXPECT_EQ(pcm->samples, whole->samples.left(pcm->samples.size()));
        }
    }
    const auto decoded = decodeWave(huge);
    ASSERT_TRUE(decoded);
    const auto *s = reinterpret_cast<const qint16 *>(decoded->samples.constData());
    EXPECT_EQ(s[4], 1004);
}

TEST(WaveFile, SurvivesRandomAndDamagedBytes)
{
    // A fixed seed makes the damaged files the same on every run.
    QRandomGenerator rng(20241);
    const QByteArray good = wave(2, 22050, 16, 64, chunk("LIST", QByteArray(9, 'x')));
    auto check = [](const QByteArray &b) {
        // Allows at most two output bytes per input byte, the growth from 8-bit to 16-bit samples.
        if (const auto pcm = decodeWave(b)) { // never more samples than the bytes carry
            EXPECT_LE(pcm->samples.size(), 2 * b.size());
        }
    };
    for (int len = 0; len <= good.size(); ++len)
        check(good.left(len));
    for (int i = 0; i < 3000; ++i) {
        QByteArray b = good;
        // One to four bytes are overwritten at random places, and then the file is cut at a random
        // length.
        const int flips = 1 + int(rng.bounded(4));
        for (int f = 0; f < flips; ++f)
            b[int(rng.bounded(qint64(b.size())))] = char(rng.bounded(256));
        check(b.left(int(rng.bounded(qint64(b.size()) + 1))));
        QByteArray noise(int(rng.bounded(200)), '\0');
        for (auto &ch : noise)
            ch = char(rng.bounded(256));
        // A RIFF header claiming a huge size, followed by up to 199 random bytes.
        check(QByteArray("RIFF\xff\xff\xff\x7fWAVE", 12) + noise);
    }
}

TEST(WaveFile, ReadsFilesAndRefusesMissingOnes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("a.wav"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 11025 frames at 11025 Hz make exactly one second.
    f.write(wave(1, 11025, 8, 11025));
    f.close();
    const auto pcm = platform::readWaveFile(path);
    ASSERT_TRUE(pcm);
    EXPECT_EQ(pcm->durationUs(), 1000000);
    QString why;
    EXPECT_FALSE(platform::readWaveFile(dir.filePath(QStringLiteral("missing.wav")), &why));
    EXPECT_FALSE(why.isEmpty());
    // A folder path is refused as well.
    EXPECT_FALSE(platform::readWaveFile(dir.path(), &why)); // a folder
}

} // namespace
