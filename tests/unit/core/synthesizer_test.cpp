/*
 * Checks the speech synthesizer in two forms: one call that returns the whole speech as 16 kHz
 * mono samples with phone timings, and one that also hands each piece to a callback as it is made.
 * The pieces must join into exactly the whole result's samples, and a callback that returns false
 * stops the pieces.
 */
#include "platform/speech/synthesizer.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(Synthesizer, SpeaksWithPhoneTimingsThatCoverTheSound)
{
    const SpeechResult r = Synthesizer::speak(QStringLiteral("Hello, I am Pemmick."));
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.pcm.sampleRate, 16000);
    EXPECT_EQ(r.pcm.channels, 1);
    const double seconds = r.pcm.durationUs() / 1e6;
    EXPECT_GT(seconds, 0.8);
    EXPECT_LT(seconds, 4.0);
    ASSERT_FALSE(r.phones.isEmpty());
    // The last phone may end up to 0.3 s away from the sound's length, so the timings get some
    // slack at the end.
    EXPECT_NEAR(r.phones.last().endSec, seconds, 0.3);

    SpeechParams slow;
    slow.rate = 0.5;
    const SpeechResult s = Synthesizer::speak(QStringLiteral("Hello, I am Pemmick."), slow);
    // A rate of 0.5 must make the same line more than one and a half times as long as at the
    // default rate.
    EXPECT_GT(s.pcm.durationUs(), r.pcm.durationUs() * 3 / 2);
}

TEST(Synthesizer, HandsALongLineOverInPiecesThatMakeUpTheWholeSpeech)
{
    const QString line = QStringLiteral("press down the number 1 on your keyboard and speak into the microphone");
    QVector<SpeechPiece> pieces;
    const SpeechResult r = Synthesizer::speak(line, {}, [&](const SpeechPiece &p) {
        pieces.push_back(p);
        return true;
    });
    ASSERT_TRUE(r.ok);
    ASSERT_GT(pieces.size(), 4) << "the first piece comes long before the end";
    EXPECT_LT(pieces.first().pcm.durationUs(), r.pcm.durationUs() / 4);
    ASSERT_FALSE(pieces.first().phones.isEmpty()) << "the mouth can move from the first piece on";
    // Equal end times mean the first piece already carries the phones of the whole line, not only
    // its own.
    EXPECT_EQ(pieces.first().phones.last().endSec, r.phones.last().endSec);
    QByteArray joined;
    for (const SpeechPiece &p : pieces) {
        EXPECT_EQ(p.pcm.sampleRate, r.pcm.sampleRate);
        joined += p.pcm.samples;
    }
    EXPECT_EQ(joined, r.pcm.samples);
    // The voices' noise excitation differs from run to run; the length does not.
    EXPECT_EQ(Synthesizer::speak(line).pcm.samples.size(), r.pcm.samples.size())
        << "streaming makes the same speech";

    int asked = 0;
    // The callback accepts the first piece and refuses the second, because ++asked < 2 is false
    // once asked reaches 2.
    const SpeechResult stopped = Synthesizer::speak(line, {}, [&](const SpeechPiece &) { return ++asked < 2; });
    EXPECT_EQ(asked, 2) << "no piece is made after a refusal";
}
