/*
 * Tests the converter that turns PCM from a source into a requested rate and channel count. Ramps
 * from ramp are read through convertAll in chunks of varied sizes, and the output's length, rising
 * order and spread over channels are checked. A live speech stream shows the converter handing out
 * silence until samples arrive.
 */
#include "platform/audio/pcmconverter.h"
#include "platform/speech/speechstream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Frame i, channel c holds i * 6 + c, so each channel rises by 6 a frame and the channels of one
// frame differ by one.
PcmBuffer ramp(int rate, int channels, int frames)
{
    PcmBuffer b;
    b.sampleRate = rate;
    b.channels = channels;
    b.samples.resize(qsizetype(frames) * channels * 2);
    auto *s = reinterpret_cast<qint16 *>(b.samples.data());
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            s[i * channels + c] = qint16(i * 6 + c);
    return b;
}

// Reads chunk frames at a time until a read comes back short, which marks the end. The guard stops
// after 100000 reads should the converter never end, and atEnd must hold afterwards.
std::vector<qint16> convertAll(const PcmBuffer &in, int rate, int channels, int chunk)
{
    PcmConverter conv(std::make_unique<BufferSource>(in), rate, channels);
    std::vector<qint16> out;
    std::vector<qint16> buf(size_t(chunk) * channels);
    for (int guard = 0; guard < 100000; ++guard) {
        const int n = conv.read(buf.data(), chunk);
        out.insert(out.end(), buf.begin(), buf.begin() + n * channels);
        if (n < chunk)
            break;
    }
    EXPECT_TRUE(conv.atEnd());
    return out;
}

TEST(PcmConverter, ChangesRateAndChannelsKeepingTheLength)
{
    struct Case {
        int inRate, inCh, outRate, outCh, chunk;
    } cases[] = {
        {44100, 2, 44100, 2, 7}, {22050, 1, 44100, 2, 100}, {11025, 1, 44100, 2, 4096},
        {16000, 1, 44100, 2, 333}, {48000, 2, 44100, 2, 64}, {44100, 2, 22050, 1, 50},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.inRate << "x" << c.inCh << " -> " << c.outRate << "x" << c.outCh);
        const int inFrames = c.inRate / 10; // 100 ms
        const auto out = convertAll(ramp(c.inRate, c.inCh, inFrames), c.outRate, c.outCh, c.chunk);
        // For 22050 Hz mono to 44100 Hz stereo, 2205 frames should become 4410, give or take 2 * 2
        // + 1 = 5 frames.
        const double expected = double(inFrames) * c.outRate / c.inRate;
        EXPECT_NEAR(double(out.size()) / c.outCh, expected, 2.0 * c.outRate / c.inRate + 1);
        // A ramp stays a rising ramp, whatever the rate.
        for (size_t i = c.outCh; i < out.size(); i += c.outCh)
            ASSERT_GE(out[i], out[i - c.outCh]) << "frame " << i / c.outCh;
        if (c.inCh == 1 && c.outCh == 2) {
            // out[10] and out[11] are the two sides of frame 5.
            EXPECT_EQ(out[10], out[11]); // mono reaches both sides
        }
    }
}

TEST(PcmConverter, SameFormatCopiesExactly)
{
    const PcmBuffer in = ramp(44100, 2, 1000);
    const auto out = convertAll(in, 44100, 2, 123);
    ASSERT_EQ(out.size(), 2000u);
    // 1000 stereo frames of 16-bit samples are 4000 bytes.
    EXPECT_EQ(0, memcmp(out.data(), in.samples.constData(), 4000));
}

TEST(PcmConverter, ALiveSourceThatIsBehindDelaysItsNextSoundOnlyByTheSilencePlayed)
{
    // Speech still being made: silence while it waits; the sound that comes
    // next plays in the next read, at the device's rate or another.
    for (const int outRate : {16000, 44100}) {
        auto stream = std::make_shared<SpeechStream>(16000, 1);
        PcmConverter conv(std::make_unique<SpeechStreamReader>(stream), outRate, 1);
        std::vector<qint16> out(64, 7);
        // Nothing has been appended yet, yet the read still returns all 64 frames, as silence.
        ASSERT_EQ(conv.read(out.data(), 64), 64);
        EXPECT_EQ(out[0], 0);
        PcmBuffer sound = ramp(16000, 1, 400);
        // Frame 0 of a ramp is zero; setting it to 1000 makes the sound's very first sample
        // nonzero.
        reinterpret_cast<qint16 *>(sound.samples.data())[0] = 1000;
        stream->append(sound.samples);
        ASSERT_EQ(conv.read(out.data(), 64), 64);
        EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](qint16 v) { return v != 0; })) << outRate;
    }
}

} // namespace
