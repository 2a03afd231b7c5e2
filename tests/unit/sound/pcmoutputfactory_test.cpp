#include "platform/audio/pcmoutput.h"

#include "support/virtualscheduler.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

// Runs in its own process (one test a process), before anything in it has
// talked to a sound server.
TEST(PcmOutputFactory, WithoutASoundServerChannelsAreSilentAndSaySoOnce)
{
    qputenv("PULSE_SERVER", "unix:/nonexistent/zorbelle-test-socket");
    testing_support::VirtualScheduler clock;
    testing::internal::CaptureStderr();
    auto first = createPcmOutput(clock);
    auto second = createPcmOutput(clock);
    const std::string said = testing::internal::GetCapturedStderr();
    qunsetenv("PULSE_SERVER");

    EXPECT_FALSE(first->audible());
    EXPECT_FALSE(second->audible());
    const std::string line = "sounds and music will be silent";
    const auto at = said.find(line);
    ASSERT_NE(at, std::string::npos) << said;
    EXPECT_EQ(said.find(line, at + 1), std::string::npos) << said;
    EXPECT_NE(said.find("pulseaudio"), std::string::npos) << "the package that brings a sound server: " << said;

    // The silent channel keeps the time a sound takes.
    PcmBuffer second16k;
    second16k.samples.resize(32000);
    first->play(second16k);
    EXPECT_TRUE(first->isPlaying());
    clock.advance(999999);
    EXPECT_TRUE(first->isPlaying());
    clock.advance(1);
    EXPECT_FALSE(first->isPlaying());
}

} // namespace
