#include "platform/recognition/deferredrecognizer.h"
#include "platform/recognition/pcmconvert.h"
#include "platform/speech/synthesizer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace platform;

namespace {

// The model is loaded on demand, not lost: made, the recogniser holds no
// model; listening coming near starts the load, and the first listening
// after it recognises a command.
TEST(DeferredRecognizer, LoadsItsModelWhenListeningComesNearAndThenHears)
{
    DeferredRecognizer recognizer;
    EXPECT_FALSE(recognizer.loadStarted());
    recognizer.prepare();
    EXPECT_TRUE(recognizer.loadStarted());
    recognizer.prepare(); // a second announcement loads nothing more

    recognizer.setCommands({{QStringLiteral("bingo"), QStringLiteral("...bingo...")},
                            {QStringLiteral("painting"), QStringLiteral("...painting...")}});
    SpeechParams voice;
    voice.voice = QStringLiteral("slt");
    const SpeechResult said = Synthesizer::speak(QStringLiteral("bingo"), voice);
    ASSERT_TRUE(said.ok);
    EXPECT_EQ(recognizer.recognize(toMono(said.pcm)), QStringLiteral("bingo"));
}

// Recognition asked for without any announcement loads the model first.
TEST(DeferredRecognizer, AnUnannouncedRecognitionLoadsTheModelFirst)
{
    DeferredRecognizer recognizer;
    recognizer.setCommands({{QStringLiteral("painting"), QStringLiteral("...painting...")}});
    EXPECT_TRUE(recognizer.loadStarted());
    SpeechParams voice;
    voice.voice = QStringLiteral("slt");
    const SpeechResult said = Synthesizer::speak(QStringLiteral("I want a painting"), voice);
    ASSERT_TRUE(said.ok);
    EXPECT_EQ(recognizer.recognize(toMono(said.pcm)), QStringLiteral("painting"));
}

// When no window listens any more the model is let go, and the first
// listening after that loads it again and still recognises.
TEST(DeferredRecognizer, LetsItsModelGoWhenNoWindowListensAndHearsAgainAfter)
{
    DeferredRecognizer recognizer;
    const QVector<VoiceCommand> commands{{QStringLiteral("bingo"), QStringLiteral("...bingo...")},
                                         {QStringLiteral("painting"), QStringLiteral("...painting...")}};
    recognizer.setCommands(commands);
    ASSERT_TRUE(recognizer.holdsModel());

    recognizer.release();
    EXPECT_FALSE(recognizer.holdsModel());
    EXPECT_FALSE(recognizer.loadStarted());

    // Let go while it loads and wanted again at once: the load under way is
    // called off and a new one serves.
    recognizer.prepare();
    recognizer.release();
    recognizer.prepare();
    recognizer.setCommands(commands);
    EXPECT_EQ(recognizer.loadsCalledOff(), 1);
    SpeechParams voice;
    voice.voice = QStringLiteral("slt");
    const SpeechResult said = Synthesizer::speak(QStringLiteral("painting"), voice);
    ASSERT_TRUE(said.ok);
    EXPECT_EQ(recognizer.recognize(toMono(said.pcm)), QStringLiteral("painting"));
    recognizer.release();
    recognizer.prepare();
    recognizer.release();
}

// A window that listens left before the model was loaded: the load is
// called off rather than finished for nothing, and nothing is held. (A
// window that comes back meanwhile is heard: see above.)
TEST(DeferredRecognizer, ALoadLetGoBeforeItEndsIsCalledOff)
{
    DeferredRecognizer recognizer;
    recognizer.prepare();
    recognizer.release();
    while (recognizer.holdsModel()) // the load ends at its next step
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(recognizer.loadsCalledOff(), 1);
    EXPECT_FALSE(recognizer.loadStarted());
}

// The last window let go of listening while the key is held: the utterance
// keeps the model it decodes with and still hears; the model goes after it.
TEST(DeferredRecognizer, AnUtteranceUnderWayKeepsItsModelThroughARelease)
{
    DeferredRecognizer recognizer;
    const QVector<VoiceCommand> commands{{QStringLiteral("bingo"), QStringLiteral("...bingo...")},
                                         {QStringLiteral("painting"), QStringLiteral("...painting...")}};
    recognizer.setCommands(commands);
    SpeechParams voice;
    voice.voice = QStringLiteral("slt");
    const SpeechResult said = Synthesizer::speak(QStringLiteral("painting"), voice);
    ASSERT_TRUE(said.ok);
    const PcmBuffer pcm = toMono(said.pcm);

    std::unique_ptr<Utterance> utterance = recognizer.begin(commands);
    recognizer.release();
    EXPECT_FALSE(recognizer.holdsModel());
    utterance->feed(pcm);
    EXPECT_EQ(utterance->finish(commands), QStringLiteral("painting"));
    utterance.reset();
    EXPECT_FALSE(recognizer.holdsModel());
}

} // namespace
