// Speaking: synthesis off the user-interface thread, the audio status, the
// word balloon and the mouth.
#include "agentfixture.h"

#include "platform/agent/mouthshapes.h"

#include <algorithm>
#include <set>

using namespace platform;
using agenttest::AgentTest;

// Follows one Speak from queueing to its end. The status is speaking as soon as it is queued, the
// balloon holds the text while the voice plays, and the mouth takes at least three shapes. Once
// the sound is over the status is free, the balloon empty and the mouth closed.
TEST_F(AgentTest, StatusIsBusyFromSpeakUntilTheWordsHaveBeenSaid)
{
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree);
    agent->play(QStringLiteral("help"));
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree) << "an animation does not hold the channel";
    agent->speak(QStringLiteral("drag my head to the letter"));
    EXPECT_EQ(agent->audioOutputStatus(), kAudioSpeaking) << "a queued Speak already counts";
    // Virtual time is moved on before waiting for the synthesis, which runs off the user-interface
    // thread.
    advanceMs(250);
    ASSERT_TRUE(waitForSpeech());
    EXPECT_EQ(agent->runningRequest(), "Speak(drag my head to the letter)");
    EXPECT_EQ(agent->balloonText(), "drag my head to the letter");
    const Micros length = voice->played.last().durationUs();

    std::set<int> mouths;
    // Samples every 20 ms and stops 50 ms short of the sound's end so that each sample falls while
    // speaking; a 1.2 s line gives 58 samples.
    for (Micros t = 0; t < length - 50000; t += 20000) {
        EXPECT_EQ(agent->audioOutputStatus(), kAudioSpeaking);
        mouths.insert(int(agent->mouth()));
        advanceMs(20);
    }
    EXPECT_GE(mouths.size(), 3u) << "the mouth moves with the phones";
    // The 50 ms left plus 50 more goes past the end of the sound.
    advanceMs(100);
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree);
    EXPECT_EQ(agent->balloonText(), "");
    EXPECT_EQ(agent->mouth(), MouthShape::Closed);
}

TEST_F(AgentTest, SpokenLinesFollowEachOtherAndTheirSoundHasAPlausibleLength)
{
    const QStringList lines = {"ha ha ha", "i was hiding from you"};
    for (const QString &l : lines)
        agent->speak(l);
    for (int i = 0; i < lines.size(); ++i) {
        // Waits until exactly the i-th line is playing, so the balloon is checked against the line
        // now sounding.
        ASSERT_TRUE(agenttest::waitUntil([&] { return voice->played.size() == i + 1 && voice->isPlaying(); }));
        EXPECT_EQ(agent->balloonText(), lines[i]);
        const PcmBuffer &pcm = voice->played.last();
        EXPECT_EQ(pcm.sampleRate, 16000);
        // Roughly 3 to 6 syllables a second for flite's voices.
        const double seconds = pcm.durationUs() / 1e6;
        const int words = int(lines[i].split(' ').size());
        // Bounds by word count: "i was hiding from you" has 5 words, so it must last between 0.75
        // s and 5.0 s.
        EXPECT_GT(seconds, 0.15 * words) << lines[i].toStdString();
        EXPECT_LT(seconds, 0.9 * words + 0.5) << lines[i].toStdString();
        // Moves past this line's sound by 20 ms so the next queued line can start.
        advanceMs(pcm.durationUs() / 1000.0 + 20);
    }
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree);
}

// The same words spoken at speedPercent 50 must last more than one and a half times their length
// at the default speed.
TEST_F(AgentTest, SpeedSettingMakesSpeechSlower)
{
    agent->speak(QStringLiteral("hello there"));
    ASSERT_TRUE(waitForSpeech());
    const Micros normal = voice->played.last().durationUs();
    // Stop frees the channel before the settings change.
    agent->stop();

    AgentSettings slow = agent->settings();
    slow.speedPercent = 50;
    agent->applySettings(slow);
    agent->speak(QStringLiteral("hello there"));
    // Waits for a second played buffer, since the first one is already there.
    ASSERT_TRUE(agenttest::waitUntil([&] { return voice->played.size() == 2; }));
    EXPECT_GT(voice->played.last().durationUs(), normal * 3 / 2);
}

TEST(MouthShapes, PhonesMapToMouthsAtTheirTimes)
{
    const QVector<PhoneTiming> phones = {{"pau", 0.1}, {"hh", 0.2}, {"aa", 0.35}, {"m", 0.4}, {"uw", 0.6}};
    struct Case {
        double at;
        MouthShape shape;
    } cases[] = {{-0.1, MouthShape::Closed}, {0.05, MouthShape::Closed}, {0.15, MouthShape::Small},
                 {0.2, MouthShape::Open},    {0.3, MouthShape::Open},     {0.38, MouthShape::Closed},
                 {0.5, MouthShape::Round},   {0.7, MouthShape::Closed}};
    // Each phone's endSec is where the next begins, so 0.2 falls in "aa" (Open), not "hh"; times
    // before 0 or after the last end, 0.6, give Closed.
    for (const Case &c : cases)
        EXPECT_EQ(mouthShapeAt(phones, c.at), c.shape) << c.at;
    EXPECT_EQ(mouthShapeForPhone("iy"), MouthShape::Wide);
    // A phone with no mapping gives Closed.
    EXPECT_EQ(mouthShapeForPhone("zz-unknown"), MouthShape::Closed);
}

// Stop in mid-line silences the voice and resets the status, balloon and mouth. A Speak queued
// later behind a Play becomes the second played buffer, with its own text.
TEST_F(AgentTest, StopCutsSpeechOffAndANewPromptStartsAfresh)
{
    agent->speak("the first prompt that goes on and on");
    ASSERT_TRUE(waitForSpeech());
    advanceMs(300);
    agent->stop();
    EXPECT_FALSE(voice->isPlaying());
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree);
    EXPECT_EQ(agent->balloonText(), "");
    EXPECT_EQ(agent->mouth(), MouthShape::Closed);

    agent->play("help");
    agent->speak("second");
    advanceMs(250);
    ASSERT_TRUE(agenttest::waitUntil([&] { return voice->played.size() == 2; }));
    EXPECT_EQ(agent->balloonText(), "second");
}

// The long line reaches the channel as a stream before its synthesis is done. The status stays
// speaking until 50 ms before the whole sound's end and is free 50 ms after it.
TEST_F(AgentTest, ALongLineStartsPlayingWhileItIsStillBeingMadeAndEndsWhenItsSoundEnds)
{
    const QString line = QStringLiteral("otherwise click your right mouse button on the pictures at the bottom right of the screen");
    agent->speak(line);
    ASSERT_TRUE(waitForSpeech());
    EXPECT_EQ(voice->streamed, 1) << "the channel got the speech before it was all made";
    EXPECT_EQ(agent->balloonText(), line);
    const PcmBuffer &pcm = voice->played.last();
    EXPECT_GT(pcm.durationUs(), 3000000) << "the whole line";
    // Waits for the synthesis to finish so the played buffer holds the whole line before its
    // length is used.
    ASSERT_TRUE(agenttest::waitUntil([&] { return agent->synthesesInFlight() == 0; }));
    advanceMs(pcm.durationUs() / 1000 - 50);
    EXPECT_EQ(agent->audioOutputStatus(), kAudioSpeaking);
    advanceMs(100);
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree);
}

// The long line's first loud sample must come within a tenth of a second, and the mouth must still
// move over the line's last 1.2 s.
TEST_F(AgentTest, ALongLineSoundsAtOnceAndTheMouthFollowsItsLastPhraseToo)
{
    const QString line = QStringLiteral("otherwise click your right mouse button on the pictures at the bottom right of the screen");
    agent->speak(line);
    ASSERT_TRUE(waitForSpeech());
    ASSERT_TRUE(agenttest::waitUntil([&] { return agent->synthesesInFlight() == 0; }));
    const PcmBuffer pcm = voice->played.last();
    const auto *s = reinterpret_cast<const qint16 *>(pcm.samples.constData());
    // Samples are 16-bit, two bytes each.
    const qsizetype n = pcm.samples.size() / 2;
    const qsizetype firstLoud = std::find_if(s, s + n, [](qint16 v) { return std::abs(v) > 1000; }) - s;
    // At 16000 Hz a tenth of a second is 1600 samples.
    EXPECT_LT(firstLoud, pcm.sampleRate / 10) << "the voice starts within a tenth of a second";

    const Micros length = pcm.durationUs();
    // Jumps to 1.2 s before the end; the 50 steps of 20 ms that follow cover 1.0 s of that tail.
    advanceMs((length - 1200000) / 1000);
    std::set<int> mouths;
    for (int i = 0; i < 50; ++i) {
        mouths.insert(int(agent->mouth()));
        advanceMs(20);
    }
    EXPECT_GE(mouths.size(), 3u) << "the mouth moves to the end of the line";
}
