// Spoken prompts on virtual time: the synthetic voice, the three ways a
// window plays a recorded prompt, the busy guard and the window's unload.
#include "shell/runstate.h"
#include "mascot/prompts.h"
#include "activities/frame/framecontent.h"

#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "menu/frmstart.h"
#include "shell/mediaroot.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakesound.h"

#include <memory>

using namespace menu;

using namespace testing_support;
using mascot::NavControl;
using mascot::PlaybackKind;
using mascot::Prompt;
using mascot::SpokenPrompts;
using platform::kAudioFree;
using platform::kAudioSpeaking;

namespace {

const QString kNothing = QStringLiteral("D:\\oxel files\\frmstart\\nothing.wav");
// Builds a prompt recording's path from its stem under the shared folder; for example "keyhelp"
// gives D:\oxel files\shared\keyhelp.wav.
QString recording(const QString &stem) { return QStringLiteral("D:\\oxel files\\shared\\") + stem + QStringLiteral(".wav"); }

// A window that speaks, as an activity window holds its prompts.
class SpeakingForm : public platform::Form {
public:
    // The prompts hold this form and are given the kind and end count. The pause tests show the
    // end count as the number of free ticks before the picture comes back: 15 ends at the
    // fifteenth.
    SpeakingForm(PlaybackKind kind, int endCount) : Form(QStringLiteral("frmspeaking")), prompts(*this, kind, endCount) {}
    SpokenPrompts prompts;

protected:
    // The timer is made in createControls, so it exists only while the form is loaded. Unload
    // takes it away and the next load makes exactly one again.
    void createControls() override { prompts.createTimer(); }
};

// Animation "help", two lines for the synthetic voice, and the stem of the recording used when the
// synthetic voice is off.
const Prompt kHelp{QStringLiteral("help"),
                   {QStringLiteral("drag the letter"), QStringLiteral("onto the same letter")},
                   QStringLiteral("spelling1help")};

class PromptsTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::services().agent = &agent;
        platform::services().sound = &sound;
        shell::run().mediaroot = QStringLiteral("D:\\");
        // Every animation lasts 1050 ms of virtual time, which is why the tests advance 1100 ms to
        // reach the first spoken line.
        agent.setDefaultAnimationMs(1050);
        // The pause test relies on speech lasting 10 ms per character: 50 characters after the
        // 1050 ms animation end at 1550 ms.
        agent.setSpeechTiming(0, 10);
    }
    void TearDown() override
    {
        // The window and its timer are destroyed here, before the fixture's own teardown runs.
        window.reset();
        AppFixture::TearDown();
    }

    SpeakingForm &open(PlaybackKind kind, bool synthetic, int endCount = 0)
    {
        // myvoice chooses between the synthetic voice and recorded prompts. Assigning a new window
        // destroys the previous one, so each loop pass in a test works on a fresh form.
        shell::run().myvoice = platform::vbBool(synthetic);
        window = std::make_unique<SpeakingForm>(kind, endCount);
        window->load();
        return *window;
    }
    int timesPlayed(const QString &path) const { return int(sound.played().count(path)); }
    // Also false while the form is unloaded and has no timer at all.
    bool timerOn() const { return window->prompts.timer() && window->prompts.timer()->enabled(); }

    FakeAgent agent{clock};
    FakeSoundService sound{&clock};
    std::unique_ptr<SpeakingForm> window;
};

// Plain and Counting share the name Tmrvoice, while Pause uses Tmradiocount. Each is created
// disabled and not running, with a tick every 100 ms.
TEST_F(PromptsTest, TimerIsMadeDisabledAt100MsAndNamedByKind)
{
    struct Case {
        PlaybackKind kind;
        const char *name;
    };
    for (const Case c : {Case{PlaybackKind::Plain, "Tmrvoice"}, Case{PlaybackKind::Counting, "Tmrvoice"},
                         Case{PlaybackKind::Pause, "Tmradiocount"}}) {
        auto &w = open(c.kind, false, 15);
        auto *t = w.control<platform::Timer>(QLatin1String(c.name));
        ASSERT_TRUE(t) << c.name;
        EXPECT_EQ(t, w.prompts.timer());
        EXPECT_EQ(t->interval(), 100);
        EXPECT_FALSE(t->enabled());
        EXPECT_FALSE(t->running());
    }
}

TEST_F(PromptsTest, SyntheticVoiceSpeaksTheLinesInOrderAfterTheAnimation)
{
    auto &w = open(PlaybackKind::Plain, true);
    w.prompts.say(kHelp);
    // In the synthetic voice, say queues Stop, the animation and every line at once. The running
    // request stays the animation until 1050 ms, so the first line is running at 1100 ms.
    EXPECT_EQ(sound.played(), QStringList{kNothing});
    EXPECT_EQ(agent.calls(), (QStringList{"Stop", "Play(help)", "Speak(drag the letter)",
                                          "Speak(onto the same letter)"}));
    EXPECT_EQ(agent.runningRequest(), QStringLiteral("Play(help)"));
    clock.advanceMs(1100);
    EXPECT_EQ(agent.runningRequest(), QStringLiteral("Speak(drag the letter)"));
    // No recording waits in this voice, so the timer stays off and no stem is kept.
    EXPECT_FALSE(timerOn());
    EXPECT_TRUE(w.prompts.voicestem.isEmpty());
    clock.advanceMs(10000);
    EXPECT_EQ(sound.played(), QStringList{kNothing}); // no recording in this voice
}

// The Stop of the second say drops the first prompt's queued second line. The extra callback runs
// inside say after the new line is queued, so only that Speak waits behind the animation.
TEST_F(PromptsTest, ASecondPromptCutsTheFirstOff)
{
    auto &w = open(PlaybackKind::Plain, true);
    w.prompts.say(kHelp);
    clock.advanceMs(1100); // the first line is being spoken
    agent.clearCalls();
    bool extraRan = false;
    w.prompts.say(activities::gotolistenprompt(), [&] {
        extraRan = true;
        EXPECT_EQ(agent.queuedRequestCount(), 1); // the extra comes after the voice
    });
    EXPECT_TRUE(extraRan);
    EXPECT_EQ(agent.calls(), (QStringList{"Stop", "Play(gotolisten)", "Speak(go to the listen and speak window)"}));
    EXPECT_EQ(sound.played(), (QStringList{kNothing, kNothing}));
    EXPECT_EQ(agent.runningRequest(), QStringLiteral("Play(gotolisten)"));
    clock.advanceMs(1100);
    EXPECT_EQ(agent.runningRequest(), QStringLiteral("Speak(go to the listen and speak window)"));
    EXPECT_EQ(agent.queuedRequestCount(), 0); // "onto the same letter" is gone
}

// While the channel is busy, the ticks at 100, 200 and 300 ms do nothing. The channel is freed at
// 350 ms and nothing plays at 399 ms. The tick at 400 ms plays the recording once and switches the
// timer off.
TEST_F(PromptsTest, PlainRecordingStartsAtTheFirstFreeTick)
{
    auto &w = open(PlaybackKind::Plain, false);
    agent.setAudioStatus(kAudioSpeaking); // the animation's own sound
    w.prompts.say(kHelp);
    EXPECT_EQ(agent.calls(), (QStringList{"Stop", "Play(help)"}));
    EXPECT_EQ(w.prompts.voicestem, QStringLiteral("spelling1help"));
    EXPECT_TRUE(timerOn());
    clock.advanceMs(350);
    EXPECT_EQ(timesPlayed(recording("spelling1help")), 0);
    agent.clearAudioStatus();
    clock.advanceMs(49);
    EXPECT_EQ(timesPlayed(recording("spelling1help")), 0);
    clock.advanceMs(1); // the tick at 400 ms
    EXPECT_EQ(sound.played(), (QStringList{kNothing, recording("spelling1help")}));
    EXPECT_EQ(sound.calls().last().flags, platform::SND_ASYNC);
    EXPECT_FALSE(timerOn());
    clock.advanceMs(5000);
    EXPECT_EQ(timesPlayed(recording("spelling1help")), 1);
}

// Counting waits for sixteen free ticks. The busy ticks at 100 to 500 ms do not count, the free
// ticks at 600 to 2000 ms make fifteen, and the tick at 2100 ms plays the recording.
// afterRecording runs once the sound has been started.
TEST_F(PromptsTest, CountingRecordingStartsAtTheSixteenthFreeTick)
{
    auto &w = open(PlaybackKind::Counting, false);
    int after = 0;
    w.prompts.afterRecording = [&] {
        ++after;
        EXPECT_EQ(timesPlayed(recording("keyhelp")), after); // after the recording has started
    };
    agent.setAudioStatus(kAudioSpeaking);
    w.prompts.say({QStringLiteral("help"), {}, QStringLiteral("keyhelp")});
    clock.advanceMs(550); // five busy ticks count nothing
    EXPECT_EQ(w.prompts.voicecount, 0);
    agent.clearAudioStatus();
    clock.advanceMs(1549); // free ticks at 600 .. 2000 ms: fifteen
    EXPECT_EQ(w.prompts.voicecount, 15);
    EXPECT_EQ(timesPlayed(recording("keyhelp")), 0);
    EXPECT_EQ(after, 0);
    clock.advanceMs(1); // 2100 ms
    EXPECT_EQ(timesPlayed(recording("keyhelp")), 1);
    EXPECT_EQ(after, 1);
    EXPECT_FALSE(timerOn());
    // A busy tick in the middle is not counted either.
    w.prompts.say({QStringLiteral("help"), {}, QStringLiteral("keyhelp")});
    // A new say resets the counter to zero.
    EXPECT_EQ(w.prompts.voicecount, 0);
    // From the new say at 2100 ms, the ticks at 2200 to 2900 ms are eight free ones. The ticks at
    // 3000 to 3200 ms are busy and left out. The ticks at 3300 to 3900 ms add seven, so the
    // sixteenth free tick falls at 4000 ms.
    clock.advanceMs(800);
    agent.setAudioStatus(kAudioSpeaking);
    clock.advanceMs(300);
    agent.clearAudioStatus();
    clock.advanceMs(799);
    EXPECT_EQ(timesPlayed(recording("keyhelp")), 1);
    clock.advanceMs(1);
    EXPECT_EQ(timesPlayed(recording("keyhelp")), 2);
    EXPECT_EQ(after, 2);
}

// The second say at 250 ms restarts the wait. For Plain the next tick, 100 ms later, plays the
// recording; for Counting it takes sixteen ticks, 1600 ms. The Pause timing is not checked. Each
// say adds its own nothing.wav, so the recording appears once after two of them.
TEST_F(PromptsTest, ClickingAgainBeforeTheRecordingStartsPlaysItOnce)
{
    struct Case {
        PlaybackKind kind;
        int waitMs; // from the second click to the recording; 0: not checked
    };
    for (const Case c : {Case{PlaybackKind::Plain, 100}, Case{PlaybackKind::Counting, 1600},
                         Case{PlaybackKind::Pause, 0}}) {
        const PlaybackKind kind = c.kind;
        auto &w = open(kind, false, 12);
        // The played list carries over from earlier passes, so it is emptied before each kind is
        // checked.
        sound.clear();
        agent.setAudioStatus(kAudioSpeaking);
        w.prompts.say(kHelp);
        clock.advanceMs(250);
        w.prompts.say(kHelp);
        agent.clearAudioStatus();
        if (c.waitMs) { // the voice timer counts again from the second click
            clock.advanceMs(c.waitMs - 1);
            EXPECT_EQ(timesPlayed(recording("spelling1help")), 0) << "kind " << int(kind);
            clock.advanceMs(1);
            EXPECT_EQ(timesPlayed(recording("spelling1help")), 1) << "kind " << int(kind);
        }
        clock.advanceMs(5000);
        EXPECT_EQ(sound.played(), (QStringList{kNothing, kNothing, recording("spelling1help")}))
            << "kind " << int(kind);
        // Once it has started, a new click cuts it off and plays it again.
        w.prompts.say(kHelp);
        clock.advanceMs(5000);
        EXPECT_EQ(sound.played(), (QStringList{kNothing, kNothing, recording("spelling1help"), kNothing,
                                               recording("spelling1help")}))
            << "kind " << int(kind);
    }
}

// When busy returns true, say leaves everything as it was. The agent gets no call, no sound is
// started or cut, the extra does not run, and the old stem, count and running timer stay. With
// busy false, the same call goes ahead and starts with Stop.
TEST_F(PromptsTest, BusyGuardDoesNothingAtAll)
{
    for (bool synthetic : {true, false}) {
        auto &w = open(PlaybackKind::Counting, synthetic);
        w.prompts.voicestem = QStringLiteral("old");
        w.prompts.voicecount = 7;
        w.prompts.timer()->setEnabled(true);
        agent.setAudioStatus(kAudioSpeaking);
        agent.clearCalls();
        sound.clear();
        bool busy = true, extraRan = false;
        w.prompts.busy = [&] { return busy; };
        w.prompts.say(activities::navigationprompt(NavControl::Back), [&] { extraRan = true; });
        EXPECT_TRUE(agent.calls().isEmpty());
        EXPECT_TRUE(sound.calls().isEmpty()); // no sound is cut
        EXPECT_FALSE(extraRan);
        EXPECT_EQ(w.prompts.voicestem, QStringLiteral("old"));
        EXPECT_EQ(w.prompts.voicecount, 7);
        EXPECT_TRUE(timerOn());
        busy = false;
        w.prompts.say(activities::navigationprompt(NavControl::Back), [&] { extraRan = true; });
        EXPECT_EQ(agent.calls().first(), QStringLiteral("Stop"));
        EXPECT_TRUE(extraRan);
        agent.clearAudioStatus();
    }
}

TEST_F(PromptsTest, PauseHidesThePictureAndPlacesTheMascotToSpeak)
{
    // The mascot is hidden fast and placed by placeAtHome at (300, 200). It is then moved down by
    // speakingOffset to top 250 and shown before the animation plays, and the picture is hidden
    // for the pause.
    auto &w = open(PlaybackKind::Pause, false, 15);
    bool pictureShown = true;
    int homes = 0;
    w.prompts.hidePicture = [&] { pictureShown = false; };
    w.prompts.showPicture = [&] { pictureShown = true; };
    w.prompts.placeAtHome = [&] {
        ++homes;
        agent.setLeft(300);
        agent.setTop(200);
    };
    w.prompts.speakingOffset = 50;
    agent.setAudioStatus(kAudioSpeaking);
    w.prompts.say({QStringLiteral("help"), {}, QStringLiteral("letpichelp")});
    EXPECT_EQ(agent.calls(),
              (QStringList{"Stop", "Hide(fast)", "Left=300", "Top=200", "Top=250", "Show(fast)", "Play(help)"}));
    EXPECT_FALSE(pictureShown);
    EXPECT_TRUE(agent.visible());
    EXPECT_EQ(agent.top(), 250);
    EXPECT_EQ(w.prompts.voicestem, QStringLiteral("letpichelp"));
    EXPECT_TRUE(timerOn());

    // The ticks at 100 to 300 ms are busy and leave radiocount at zero. The free tick at 400 ms
    // plays the recording, clears the stem and counts one.
    clock.advanceMs(350);
    EXPECT_EQ(w.prompts.radiocount, 0);
    agent.clearAudioStatus();
    clock.advanceMs(50); // the first free tick plays the recording
    EXPECT_EQ(timesPlayed(recording("letpichelp")), 1);
    EXPECT_TRUE(w.prompts.voicestem.isEmpty());
    EXPECT_EQ(w.prompts.radiocount, 1);
    // The ticks at 500 to 1700 ms bring the count to fourteen. At 1800 ms the fifteenth reaches
    // the end count: the picture comes back, placeAtHome runs again with no offset (top 200), the
    // count resets and the timer stops.
    clock.advanceMs(1399); // fourteen free ticks
    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(homes, 1);
    EXPECT_EQ(w.prompts.radiocount, 14);
    clock.advanceMs(1); // the fifteenth, 1800 ms
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(homes, 2);
    EXPECT_EQ(agent.top(), 200);
    EXPECT_EQ(w.prompts.radiocount, 0);
    EXPECT_FALSE(timerOn());
    EXPECT_EQ(timesPlayed(recording("letpichelp")), 1);
}

TEST_F(PromptsTest, PauseInTheSyntheticVoiceLastsUntilTheEndCountAfterTheSpeech)
{
    // Without placeAtHome, the offset of -50 is applied to where the mascot already stands, 400.
    auto &w = open(PlaybackKind::Pause, true, 12);
    bool pictureShown = true;
    w.prompts.hidePicture = [&] { pictureShown = false; };
    w.prompts.showPicture = [&] { pictureShown = true; };
    w.prompts.speakingOffset = -50;
    agent.setTop(400);
    // Animation 1050 ms, then 50 characters of speech at 10 ms: silent from 1550 ms.
    w.prompts.say({QStringLiteral("help"), {QString(50, QLatin1Char('a'))}, QStringLiteral("commonhelp")});
    EXPECT_EQ(agent.top(), 350); // no home spot given: up from where it stood
    // Speech is silent from 1550 ms, so the free ticks run from 1600 ms. Eleven have passed by
    // 2600 ms, and the twelfth, at 2700 ms, ends the pause with no recording played.
    clock.advanceMs(2699); // free ticks at 1600 .. 2600 ms: eleven
    EXPECT_FALSE(pictureShown);
    EXPECT_EQ(w.prompts.radiocount, 11);
    clock.advanceMs(1);
    EXPECT_TRUE(pictureShown);
    EXPECT_EQ(timesPlayed(recording("commonhelp")), 0);
}

TEST_F(PromptsTest, WithoutAudioOutputTheRecordingNeverPlays)
{
    for (PlaybackKind kind : {PlaybackKind::Plain, PlaybackKind::Counting, PlaybackKind::Pause}) {
        auto &w = open(kind, false, 10);
        bool pictureShown = true;
        w.prompts.hidePicture = [&] { pictureShown = false; };
        w.prompts.showPicture = [&] { pictureShown = true; };
        sound.clear();
        // Status 3 is neither free nor listening, so the channel never frees and no kind can reach
        // its recording.
        agent.setAudioStatus(3); // never 0
        w.prompts.say(kHelp);
        clock.advanceMs(20000);
        // After 20 s every kind is still waiting, and a Pause still hides its picture.
        EXPECT_TRUE(timerOn());
        EXPECT_EQ(pictureShown, kind != PlaybackKind::Pause);
        clock.advanceMs(40000);
        EXPECT_EQ(sound.played(), QStringList{kNothing}) << "kind " << int(kind);
        // A pause still ends, after longer than any prompt takes; the
        // other kinds keep waiting for the channel.
        EXPECT_EQ(timerOn(), kind != PlaybackKind::Pause);
        EXPECT_TRUE(pictureShown);
        agent.clearAudioStatus();
    }
}

// Unloading removes the timer, so the waiting recording never plays. A say while unloaded has no
// timer to start and does nothing that fails. The next load makes one timer, disabled, and a say
// then plays at the first free tick, 100 ms later.
TEST_F(PromptsTest, AWaitingRecordingDiesWithTheWindowAndTheTimerComesBackAtLoad)
{
    auto &w = open(PlaybackKind::Plain, false);
    agent.setAudioStatus(kAudioSpeaking);
    w.prompts.say(kHelp);
    ASSERT_TRUE(timerOn());
    w.unload();
    EXPECT_EQ(w.prompts.timer(), nullptr);
    agent.clearAudioStatus();
    clock.advanceMs(2000);
    EXPECT_EQ(timesPlayed(recording("spelling1help")), 0);
    w.prompts.say(kHelp); // while unloaded: no timer to start, nothing breaks
    clock.advanceMs(2000);
    EXPECT_EQ(timesPlayed(recording("spelling1help")), 0);

    w.load();
    ASSERT_TRUE(w.prompts.timer());
    EXPECT_FALSE(timerOn());
    EXPECT_EQ(w.findChildren<platform::Timer *>().size(), 1);
    w.prompts.say(kHelp);
    clock.advanceMs(100);
    EXPECT_EQ(timesPlayed(recording("spelling1help")), 1);
}

// Each navigation control has its own animation, synthetic line and recording stem; Start uses the
// potplant animation. The stems are taken exactly as the prompt functions give them, including
// "Left sequential".
TEST_F(PromptsTest, NavigationAndGoToListenPrompts)
{
    struct Case {
        Prompt prompt;
        const char *animation;
        const char *line;
        const char *stem;
    };
    const Case cases[] = {
        {activities::navigationprompt(NavControl::Sequential), "sequential",
         "click the left button on your mouse to learn the letters in order", "Left sequential"},
        {activities::navigationprompt(NavControl::Random), "random",
         "click the left button on your mouse to learn the letters higgledy piggledy", "leftrandom"},
        {activities::navigationprompt(NavControl::Back), "back", "click the left button on your mouse to go back",
         "leftback"},
        {activities::navigationprompt(NavControl::Start), "potplant",
         "click the left button on your mouse to go to the start", "leftstart"},
        {activities::gotolistenprompt(), "gotolisten", "go to the listen and speak window", "listenspeak"},
    };
    for (const Case &c : cases) {
        for (bool synthetic : {true, false}) {
            auto &w = open(PlaybackKind::Plain, synthetic);
            agent.clearCalls();
            sound.clear();
            w.prompts.say(c.prompt);
            // 100 ms is the first tick, enough for a Plain recording on a free channel. The 10 s
            // advance afterwards lets everything finish before the next window opens.
            clock.advanceMs(100);
            QStringList expected{"Stop", QStringLiteral("Play(%1)").arg(QLatin1String(c.animation))};
            if (synthetic)
                expected << QStringLiteral("Speak(%1)").arg(QLatin1String(c.line));
            EXPECT_EQ(agent.calls(), expected) << c.stem;
            QStringList sounds{kNothing};
            if (!synthetic)
                sounds << recording(QLatin1String(c.stem));
            EXPECT_EQ(sound.played(), sounds) << c.stem;
            clock.advanceMs(10000);
        }
    }
}

} // namespace
