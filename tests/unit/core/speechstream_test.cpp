// Speech played while it is made: the reader gets what was appended in
// order, silence while it waits, and its end only once the speech is done.
#include "platform/speech/speechstream.h"

#include <gtest/gtest.h>

#include <thread>

using namespace platform;

namespace {

QByteArray samplesOf(std::initializer_list<qint16> values)
{
    QByteArray bytes;
    for (qint16 v : values)
        bytes.append(reinterpret_cast<const char *>(&v), 2);
    return bytes;
}

} // namespace

TEST(SpeechStream, ReadsPiecesInOrderWaitsWithSilenceAndEndsWhenDoneAndDrained)
{
    auto stream = std::make_shared<SpeechStream>(16000, 1);
    SpeechStreamReader reader(stream);
    std::vector<qint16> out(400, 7);

    const int waited = reader.render(out.data(), 400);
    EXPECT_GT(waited, 0) << "waiting is not the end";
    EXPECT_LE(waited, 160) << "only a little silence at a time";
    EXPECT_EQ(out[0], 0);

    stream->append(samplesOf({1, 2, 3}));
    stream->append(samplesOf({4, 5}));
    ASSERT_EQ(reader.render(out.data(), 4), 4);
    EXPECT_EQ(std::vector<qint16>(out.begin(), out.begin() + 4), (std::vector<qint16>{1, 2, 3, 4}));
    stream->finish();
    ASSERT_EQ(reader.render(out.data(), 400), 1);
    EXPECT_EQ(out[0], 5);
    EXPECT_EQ(reader.render(out.data(), 400), 0);
    EXPECT_EQ(stream->waitForWhole(), samplesOf({1, 2, 3, 4, 5}));

    SpeechStreamReader again(stream); // a second reader starts from the first sample
    ASSERT_EQ(again.render(out.data(), 400), 5);
    EXPECT_EQ(out[0], 1);
}

TEST(SpeechStream, WholeSpeechWaitsForTheSynthesiserAndCancelIsSeenByIt)
{
    auto stream = std::make_shared<SpeechStream>(16000, 1);
    std::thread maker([stream] {
        while (!stream->cancelled())
            std::this_thread::yield();
        stream->append(samplesOf({9}));
        stream->finish();
    });
    EXPECT_FALSE(stream->cancelled());
    stream->cancel();
    EXPECT_EQ(stream->waitForWhole(), samplesOf({9}));
    maker.join();
}
