/*
 * Checks three parts of the recognition front end on hand-built input. The first part is matching
 * heard words against a command grammar whose "..." markers let other words stand. The second is
 * mapping flite phone names onto the model's phones, with pronunciations for unknown words. The
 * third is turning captured sound of other layouts and encodings into 16-bit mono at 16 kHz.
 */
#include "platform/recognition/commandgrammar.h"
#include "platform/recognition/pcmconvert.h"
#include "platform/recognition/pronunciation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace platform;

namespace {

// Splits on single spaces and drops empty parts, so "" gives an empty word list rather than one
// empty word.
QStringList heardwords(const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

TEST(CommandGrammar, DotsLetOtherWordsStandThere)
{
    // "..." beside a word lets other words stand there. Where no dots stand, the word must touch
    // its neighbour or the edge: "...red car..." rejects "red big car" while "red...car" takes it.
    struct Case {
        const char *grammar;
        const char *heard;
        bool matches;
    } cases[] = {
        {"...painting...", "painting", true},
        {"...painting...", "i want a painting please", true},
        {"...painting...", "paint", false},
        {"...painting...", "", false},
        {"painting", "painting", true},
        {"painting", "a painting", false},
        {"...painting", "a painting", true},
        {"...painting", "painting please", false},
        {"painting...", "painting please", true},
        {"...red car...", "a big red car here", true},
        {"...red car...", "red big car", false},
        {"red...car", "red big car", true},
        {"  ...Bingo!...", "bingo", true}, // case, spaces and punctuation do not count
        {"...", "anything", false},        // a grammar without words never matches
        {"", "", false},
    };
    for (const Case &c : cases) {
        // Grammar and heard text go into the failure message so a failing row can be found.
        EXPECT_EQ(CommandGrammar::parse(QString::fromLatin1(c.grammar)).matches(heardwords(c.heard)), c.matches)
            << c.grammar << " / " << c.heard;
    }
    // The word is lowercased and keeps its apostrophe. openBefore(i) reports whether other words
    // may come before word i, and index 2, one past "stop", stands for the trailing dots.
    const CommandGrammar g = CommandGrammar::parse(QStringLiteral("...Don't stop..."));
    EXPECT_EQ(g.words(), QStringList({QStringLiteral("don't"), QStringLiteral("stop")}));
    EXPECT_TRUE(g.openBefore(0));
    EXPECT_FALSE(g.openBefore(1));
    EXPECT_TRUE(g.openBefore(2));
}

TEST(Pronunciation, MapsFlitePhonesOntoTheModelAndPronouncesUnknownWords)
{
    // Stress digits are dropped ("ey1" to "EY"), reduced vowels fold onto full ones, and the pause
    // phone maps to an empty string.
    EXPECT_EQ(sphinxPhone(QStringLiteral("ey1")), QStringLiteral("EY"));
    EXPECT_EQ(sphinxPhone(QStringLiteral("ax")), QStringLiteral("AH"));
    EXPECT_EQ(sphinxPhone(QStringLiteral("axr")), QStringLiteral("ER"));
    EXPECT_EQ(sphinxPhone(QStringLiteral("pau")), QString());
    // A made-up word goes through flite's letter-to-sound rules.
    EXPECT_EQ(pronounce(QStringLiteral("zorbix")).split(' ').first(), QStringLiteral("Z"));
    EXPECT_EQ(pronounce(QStringLiteral("painting")), QStringLiteral("P EY N T IH NG"));
    EXPECT_TRUE(pronounce(QStringLiteral("...")).isEmpty());
}

TEST(PcmConvert, MixesDownAndResamplesKeepingTheFrequency)
{
    // One second of a 440 Hz tone, 48 kHz stereo, with the right channel
    // silent: the mono result is half as loud.
    PcmBuffer in;
    in.sampleRate = 48000;
    in.channels = 2;
    // 48000 frames of two channels of two bytes each; frame i starts at byte i*4, left sample then
    // right.
    in.samples.resize(48000 * 2 * 2);
    for (int i = 0; i < 48000; ++i) {
        const qint16 s = qint16(std::lround(16000 * std::sin(2 * M_PI * 440 * i / 48000.0)));
        const qint16 zero = 0;
        std::memcpy(in.samples.data() + i * 4, &s, 2);
        std::memcpy(in.samples.data() + i * 4 + 2, &zero, 2);
    }
    // No rate is given, and 48000 frames come out as 16000 samples, 32000 bytes.
    const PcmBuffer out = toMono(in);
    EXPECT_EQ(out.sampleRate, 16000);
    EXPECT_EQ(out.channels, 1);
    ASSERT_EQ(out.samples.size(), 16000 * 2);
    const auto *s = reinterpret_cast<const qint16 *>(out.samples.constData());
    int crossings = 0, peak = 0;
    // Leaves 100 samples out at each end so the conversion's start and tail do not count. A 440 Hz
    // tone crosses zero twice a cycle, giving 2*440*15800/16000 = 869 crossings here.
    for (int i = 100; i < 15900; ++i) {
        crossings += (s[i - 1] < 0) != (s[i] < 0) ? 1 : 0;
        peak = std::max(peak, std::abs(int(s[i])));
    }
    EXPECT_NEAR(crossings, 2 * 440 * 15800 / 16000, 4);
    // A left peak of 16000 averaged with a silent right channel gives 8000.
    EXPECT_NEAR(peak, 8000, 300);

    // A tone above the new Nyquist frequency is filtered out, not folded down.
    PcmBuffer high;
    high.sampleRate = 48000;
    high.samples.resize(48000 * 2);
    for (int i = 0; i < 48000; ++i) {
        // 12 kHz is above the 8 kHz half of the 16 kHz output rate, and unfiltered it would fold
        // down to 16000-12000 = 4000 Hz.
        const qint16 v = qint16(std::lround(16000 * std::sin(2 * M_PI * 12000 * i / 48000.0)));
        std::memcpy(high.samples.data() + i * 2, &v, 2);
    }
    const PcmBuffer folded = toMono(high);
    const auto *f = reinterpret_cast<const qint16 *>(folded.samples.constData());
    int loudest = 0;
    for (int i = 100; i < 15900; ++i)
        loudest = std::max(loudest, std::abs(int(f[i])));
    // The tone went in at amplitude 16000, so under 1000 means it was mostly removed.
    EXPECT_LT(loudest, 1000);
}

TEST(PcmConvert, TurnsCaptureEncodingsIntoSixteenBitSamples)
{
    // Reads the converted bytes back as native 16-bit samples; bytes.size()/2 ignores an odd byte.
    auto samples = [](const QByteArray &bytes) {
        QVector<qint16> v(bytes.size() / 2);
        std::memcpy(v.data(), bytes.constData(), size_t(bytes.size()));
        return v;
    };
    // Unsigned 8-bit is offset by 128 and shifted up: 0 gives -32768, 0x80 gives 0, 0xff gives
    // 127*256 = 32512.
    EXPECT_EQ(samples(toInt16(QByteArray("\x00\x80\xff", 3), SampleEncoding::UInt8)),
              QVector<qint16>({-32768, 0, 32512}));
    const qint32 ints[] = {0x7fffffff, -0x40000000};
    // 32-bit samples keep their top 16 bits: 0x7fffffff gives 32767 and -0x40000000 gives -16384.
    EXPECT_EQ(samples(toInt16(QByteArray(reinterpret_cast<const char *>(ints), 8), SampleEncoding::Int32)),
              QVector<qint16>({32767, -16384}));
    const float floats[] = {0.5f, -2.0f, std::nanf("")};
    // 0.5 gives 16384, -2.0 is clamped to -32767 rather than -32768, and NaN gives 0.
    EXPECT_EQ(samples(toInt16(QByteArray(reinterpret_cast<const char *>(floats), 12),
                              SampleEncoding::Float32)),
              QVector<qint16>({16384, -32767, 0}));
    // A trailing partial sample is dropped.
    EXPECT_EQ(toInt16(QByteArray(5, '\0'), SampleEncoding::Int16).size(), 4);
}
