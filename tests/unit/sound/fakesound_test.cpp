/*
 * Checks the fake sound service against a virtual clock. Sounds last a set or default length, and
 * a no-stop call fails while one is sounding. A missing file fails but still cuts off the sound
 * playing, and every call is logged with whether it started.
 */
#include "support/fakesound.h"
#include "support/virtualscheduler.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(FakeSound, RecordsCallsAndKeepsSoundsPlayingOnTheClock)
{
    testing_support::VirtualScheduler clock;
    testing_support::FakeSoundService sound(&clock);
    sound.setDefaultLength(1000000);
    sound.setMissing(QStringLiteral("gone.wav"));

    EXPECT_TRUE(sound.play(QStringLiteral("a.wav"), SND_ASYNC));
    clock.advance(500000);
    // a.wav lasts the default 1 s and only 0.5 s has passed, so a no-stop call fails.
    EXPECT_FALSE(sound.play(QStringLiteral("nothing.wav"), SND_SYNC | SND_NOSTOP));
    EXPECT_FALSE(sound.play(QStringLiteral("gone.wav"), SND_ASYNC)); // cuts off a.wav
    EXPECT_FALSE(sound.isPlaying());
    sound.setPlayingFor(200000);
    EXPECT_FALSE(sound.play(QStringLiteral("nothing.wav"), SND_NOSTOP));
    clock.advance(200000);
    sound.setLength(QStringLiteral("nothing.wav"), 10000);
    EXPECT_TRUE(sound.play(QStringLiteral("nothing.wav"), SND_SYNC | SND_NOSTOP));
    // 500000 + 200000 advanced, plus the 10000 the last sound lasts.
    EXPECT_EQ(clock.nowUs(), 710000); // the synchronous call waited

    ASSERT_EQ(sound.calls().size(), 5);
    // SND_SYNC is zero in the Windows flag set, so the second call's flags read as SND_NOSTOP
    // alone. It never started because a.wav was still sounding.
    EXPECT_EQ(sound.calls()[1].flags, SND_NOSTOP);
    EXPECT_FALSE(sound.calls()[1].started);
    EXPECT_EQ(sound.played(), (QStringList{"a.wav", "nothing.wav"}));
}

} // namespace
