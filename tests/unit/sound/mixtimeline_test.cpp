#include "platform/audio/mixtimeline.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace platform;

namespace {

constexpr int kRate = 8000;

// A mono voice whose sample i is first + i * step.
std::unique_ptr<PcmConverter> voice(int frames, int first, int step = 1)
{
    PcmBuffer b;
    b.sampleRate = kRate;
    b.channels = 1;
    b.samples.resize(qsizetype(frames) * 2);
    auto *s = reinterpret_cast<qint16 *>(b.samples.data());
    for (int i = 0; i < frames; ++i)
        s[i] = qint16(first + i * step);
    return std::make_unique<PcmConverter>(std::make_unique<BufferSource>(b), kRate, 1);
}

std::vector<qint16> mixed(MixTimeline &t, int frames)
{
    std::vector<qint16> out(static_cast<size_t>(frames));
    t.mix(out.data(), frames);
    return out;
}

// A new voice set inside the queued frames is mixed over them with the
// other channels' shares unchanged, and those channels go on after the
// queue without a skip or a repeat; a cut-off voice leaves the rest as it was.
TEST(MixTimeline, ANewVoiceInsideTheQueueKeepsTheOtherChannelsExactly)
{
    MixTimeline t(1, 500);
    const int music = t.addChannel();
    const int speech = t.addChannel();
    std::vector<qint16> again;
    t.setVoice(music, voice(5000, 0), 1, 0, again);
    EXPECT_TRUE(again.empty());
    mixed(t, 1000); // the music's samples 0..999

    const qint64 start = t.setVoice(speech, voice(100, 1000, 0), 2, 700, again);
    EXPECT_EQ(start, 700);
    ASSERT_EQ(again.size(), 300u);
    for (int i = 0; i < 300; ++i)
        ASSERT_EQ(again[size_t(i)], (700 + i) + (i < 100 ? 1000 : 0)) << i;
    EXPECT_EQ(t.end(), 1000);

    const std::vector<qint16> next = mixed(t, 10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(next[size_t(i)], 1000 + i) << "the music goes on where it was";

    // Cutting the music off mixes its queued frames again as silence.
    t.setVoice(music, nullptr, 3, 1005, again);
    ASSERT_EQ(again.size(), 5u);
    EXPECT_EQ(again, std::vector<qint16>(5, 0));
    EXPECT_EQ(mixed(t, 3), std::vector<qint16>(3, 0));
}

// Where a new voice can start: never before the oldest frame held, never
// after the frames handed out.
TEST(MixTimeline, TheStartIsClampedToTheFramesHeld)
{
    struct Case {
        qint64 asked;
        qint64 start;
    } cases[] = {{-50, 600}, {0, 600}, {601, 601}, {900, 900}, {1000, 1000}, {5000, 1000}};
    for (const Case &c : cases) {
        MixTimeline t(1, 400);
        const int ch = t.addChannel();
        std::vector<qint16> again;
        mixed(t, 1000);
        EXPECT_EQ(t.setVoice(ch, voice(2000, 7, 0), 1, c.asked, again), c.start) << c.asked;
        EXPECT_EQ(again.size(), size_t(1000 - c.start)) << c.asked;
        EXPECT_EQ(mixed(t, 1)[0], 7) << c.asked;
    }
}

// A voice's first sample and the frame after its last are told at the frames
// they fall on, whether it was mixed over queued frames or after them; a
// voice cut off says nothing more.
TEST(MixTimeline, StartAndEndEventsFallOnTheirFrames)
{
    MixTimeline t(1, 1000);
    const int a = t.addChannel();
    const int b = t.addChannel();
    std::vector<qint16> again;
    mixed(t, 300);
    t.setVoice(a, voice(50, 1), 11, 200, again); // wholly inside the queue
    t.setVoice(b, voice(250, 1), 12, 280, again); // starts inside, ends after
    mixed(t, 400);
    t.setVoice(a, voice(1000, 1), 13, 650, again);
    t.setVoice(a, voice(1000, 1), 14, 680, again); // cuts 13 off
    using E = MixTimeline::Event;
    const std::vector<E> events = t.takeEvents();
    std::vector<std::tuple<int, quint64, qint64, bool>> got;
    for (const E &e : events)
        got.emplace_back(e.channel, e.id, e.frame, e.ended);
    const std::vector<std::tuple<int, quint64, qint64, bool>> want = {
        {a, 11, 200, false}, {a, 11, 250, true}, {b, 12, 280, false}, {b, 12, 530, true},
        {a, 13, 650, false}, {a, 14, 680, false}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(t.takeEvents().empty());
    EXPECT_TRUE(t.sounding());
}

// Loud voices together are clipped to the sample range, not wrapped round.
TEST(MixTimeline, LoudVoicesAreClippedNotWrapped)
{
    MixTimeline t(1, 100);
    std::vector<qint16> again;
    const int a = t.addChannel(), b = t.addChannel();
    t.setVoice(a, voice(10, 30000, 0), 1, 0, again);
    t.setVoice(b, voice(10, 20000, 0), 2, 0, again);
    EXPECT_EQ(mixed(t, 1)[0], 32767);
    t.setVoice(a, voice(10, -30000, 0), 3, 0, again);
    t.setVoice(b, voice(10, -20000, 0), 4, 0, again);
    EXPECT_EQ(again.at(0), -32768);
}

} // namespace
