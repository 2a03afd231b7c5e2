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
    EXPECT_NEAR(r.phones.last().endSec, seconds, 0.3);

    SpeechParams slow;
    slow.rate = 0.5;
    const SpeechResult s = Synthesizer::speak(QStringLiteral("Hello, I am Pemmick."), slow);
    EXPECT_GT(s.pcm.durationUs(), r.pcm.durationUs() * 3 / 2);
}
