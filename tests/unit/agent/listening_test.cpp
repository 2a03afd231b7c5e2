// Voice commands: the listening key, the microphone, the recogniser.
#include "agentfixture.h"

#include "platform/agent/balloonwidget.h"
#include "support/capturestderr.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

using namespace platform;
using agenttest::AgentTest;

namespace {

// Sends the key event straight to `target` through sendEvent, so it is handled before the call
// returns; `autoRepeat` marks the event as a repeat.
void key(QWidget *target, QEvent::Type type, int k, bool autoRepeat = false)
{
    QKeyEvent e(type, k, Qt::NoModifier, QString(), autoRepeat);
    QApplication::sendEvent(target, &e);
}

// The "1" key of a PC keyboard as X reports it.
constexpr quint32 kScanCodeOf1 = 10;

// Carries the scan code of the "1" key next to a Qt key that may differ from Key_1, as happens
// when the key is pressed or released under Shift.
void physicalKey(QWidget *target, QEvent::Type type, int k, Qt::KeyboardModifiers mods)
{
    QKeyEvent e(type, k, mods, kScanCodeOf1, 0, 0);
    QApplication::sendEvent(target, &e);
}

} // namespace

// Speech is cut off by the press, the press starts the microphone once, repeats are ignored, and
// Stop does not end listening. A release counts only after about 60 ms pass with no press
// following it.
TEST_F(AgentTest, HoldingTheListeningKeyListensAndReleasingRecognises)
{
    QStringList events;
    QObject::connect(agent.get(), &AgentService::command, [&](const QString &n) { events << "Command(" + n + ")"; });
    QObject::connect(agent.get(), &AgentService::listenComplete, [&](const QString &, int) { events << "ListenComplete"; });
    agent->commandsAdd("bingo", "bingo", "...bingo...");
    agent->commandsAdd("you", "you", "...you...");
    QLineEdit someWindowsBox(&screen); // the key is heard wherever the focus is
    mic.heard.samples = QByteArray(3200, '\1');
    recognizer.answer = "bingo";

    // The speech is queued before the key goes down so the test can check that the press ends it.
    agent->speak("cut me off");
    key(&someWindowsBox, QEvent::KeyPress, Qt::Key_1);
    EXPECT_EQ(agent->audioOutputStatus(), kAudioListening);
    EXPECT_TRUE(mic.on);
    EXPECT_EQ(agent->currentAnimation(), "listening");
    EXPECT_EQ(agent->runningRequest(), "") << "the mascot does not talk into the microphone";
    key(&someWindowsBox, QEvent::KeyPress, Qt::Key_1, true); // auto-repeat
    key(&someWindowsBox, QEvent::KeyRelease, Qt::Key_1, true);
    EXPECT_EQ(mic.starts, 1);
    EXPECT_EQ(agent->audioOutputStatus(), kAudioListening) << "an auto-repeat release is no release";
    agent->stop();
    EXPECT_EQ(agent->audioOutputStatus(), kAudioListening) << "Stop does not end listening";
    EXPECT_TRUE(someWindowsBox.text().isEmpty()) << "the listening key never reaches a window";

    // X's key repeat: a release and a press that are not marked as repeats.
    key(&someWindowsBox, QEvent::KeyRelease, Qt::Key_1);
    // A release followed 20 ms later by a fresh unmarked press is taken as key repeat: the
    // microphone stays on, is not restarted, and nothing is recognised.
    advanceMs(20);
    key(&someWindowsBox, QEvent::KeyPress, Qt::Key_1);
    advanceMs(100);
    EXPECT_TRUE(mic.on);
    EXPECT_EQ(mic.starts, 1);
    EXPECT_TRUE(events.isEmpty());

    key(&someWindowsBox, QEvent::KeyRelease, Qt::Key_1);
    EXPECT_TRUE(mic.on) << "a release ends listening only when no press follows at once";
    // After a lone release, 60 ms with no new press ends listening. Recognition runs on a worker,
    // so the command and listenComplete arrive later through the event loop.
    advanceMs(60);
    EXPECT_FALSE(mic.on);
    EXPECT_NE(agent->audioOutputStatus(), kAudioListening);
    ASSERT_TRUE(agenttest::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, QStringList({"Command(bingo)", "ListenComplete"}));
    // All 3200 bytes that the fake microphone returns at stop reach the recogniser unchanged,
    // since they are already 16 kHz mono as the next test expects.
    EXPECT_EQ(recognizer.lastUtteranceBytes, 3200);
    // The recogniser receives the registered commands in the order they were added, each with its
    // name and grammar.
    ASSERT_EQ(recognizer.commands.size(), 2);
    EXPECT_EQ(recognizer.commands[0].name, "bingo");
    EXPECT_EQ(recognizer.commands[0].grammar, "...bingo...");
    EXPECT_EQ(agent->currentAnimation(), "rest");

    events.clear();
    // An empty answer still yields a Command, with an empty name, followed by ListenComplete.
    recognizer.answer.clear(); // other speech
    key(&someWindowsBox, QEvent::KeyPress, Qt::Key_1);
    key(&someWindowsBox, QEvent::KeyRelease, Qt::Key_1);
    advanceMs(60);
    ASSERT_TRUE(agenttest::waitUntil([&] { return events.size() == 2; }));
    EXPECT_EQ(events, QStringList({"Command()", "ListenComplete"}));
}

// One second of 48 kHz stereo audio must reach the recogniser as 16 kHz mono, and it must be
// recognised on a thread other than the test's.
TEST_F(AgentTest, WhatTheMicrophoneHeardIsConvertedOffTheUserInterfaceThread)
{
    int completed = 0;
    QObject::connect(agent.get(), &AgentService::listenComplete, [&](const QString &, int) { ++completed; });
    agent->commandsAdd("bingo", "bingo", "...bingo...");
    // A second of what a desktop microphone gives: 48 kHz stereo.
    mic.heard.sampleRate = 48000;
    mic.heard.channels = 2;
    // 48000 frames x 2 channels x 2 bytes per sample = 192000 bytes, which is one second of 16-bit
    // audio.
    mic.heard.samples = QByteArray(48000 * 2 * 2, '\1');
    QWidget target(&screen);
    key(&target, QEvent::KeyPress, Qt::Key_1);
    key(&target, QEvent::KeyRelease, Qt::Key_1);
    advanceMs(60);
    ASSERT_TRUE(agenttest::waitUntil([&] { return completed == 1; }));
    EXPECT_EQ(recognizer.lastUtteranceRate, 16000);
    EXPECT_EQ(recognizer.lastUtteranceChannels, 1);
    // One second at 16 kHz mono is 16000 samples x 2 bytes = 32000 bytes.
    EXPECT_EQ(recognizer.lastUtteranceBytes, 16000 * 2);
    EXPECT_NE(recognizer.lastThread, QThread::currentThread());
}

// The recogniser gets each piece of sound while the key is still held, and
// at the release only what the microphone had not sent yet.
TEST_F(AgentTest, WhatIsHeardGoesToTheRecogniserWhileTheKeyIsHeld)
{
    int completed = 0;
    QObject::connect(agent.get(), &AgentService::listenComplete, [&](const QString &, int) { ++completed; });
    agent->commandsAdd("bingo", "bingo", "...bingo...");
    PcmBuffer piece;
    piece.samples = QByteArray(1600, '\1');
    mic.heard.samples = piece.samples + piece.samples + piece.samples; // all of it, at stop
    QWidget target(&screen);
    key(&target, QEvent::KeyPress, Qt::Key_1);
    // Both pieces emitted while the key is held reach the utterance's feed as they arrive, so the
    // worker counts 2 before any release.
    Q_EMIT mic.captured(piece);
    Q_EMIT mic.captured(piece);
    EXPECT_TRUE(agenttest::waitUntil([&] { return recognizer.piecesFed == 2; }));
    EXPECT_EQ(completed, 0);
    key(&target, QEvent::KeyRelease, Qt::Key_1);
    advanceMs(60);
    ASSERT_TRUE(agenttest::waitUntil([&] { return completed == 1; }));
    // At the release the microphone's stop returns all 4800 bytes, yet only one more piece is fed:
    // the 1600 bytes not sent before. The recogniser therefore sees 3 x 1600 bytes, not the pieces
    // plus the whole buffer.
    EXPECT_EQ(recognizer.piecesFed, 3);
    EXPECT_EQ(recognizer.lastUtteranceBytes, 3 * 1600);
}

// With no microphone, the press prints one line to stderr, leaves the speech running and does not
// switch to the listening animation. The release still gives an empty Command and a listenComplete
// with cause NoMicrophone, and a second try prints nothing.
TEST_F(AgentTest, ListeningWithoutMicrophoneHearsNothingNeverShowsItListensAndSaysSoOnce)
{
    makeAgent(false, true);
    agenttest::SignalLog command(agent.get(), &AgentService::command);
    agenttest::SignalLog complete(agent.get(), &AgentService::listenComplete);
    agent->speak("press the number 1");
    const QString told = testing_support::captureStderr([&] { key(&screen, QEvent::KeyPress, Qt::Key_1); });
    EXPECT_EQ(told.count("no microphone"), 1) << told.toStdString();
    // Exactly one newline, so the warning is a single line.
    EXPECT_EQ(told.count('\n'), 1);
    EXPECT_NE(agent->audioOutputStatus(), kAudioListening) << "nothing is taken in";
    EXPECT_EQ(agent->runningRequest(), "Speak(press the number 1)") << "the help goes on speaking";
    EXPECT_NE(agent->currentAnimation(), "listening");
    key(&screen, QEvent::KeyRelease, Qt::Key_1);
    advanceMs(60);
    ASSERT_EQ(command.count(), 1);
    EXPECT_EQ(command[0][0].toString(), "");
    ASSERT_EQ(complete.count(), 1);
    // Argument 1 of listenComplete is the cause.
    EXPECT_EQ(complete[0][1].toInt(), int(ListenCause::NoMicrophone));

    const QString again = testing_support::captureStderr([&] {
        key(&screen, QEvent::KeyPress, Qt::Key_1);
        key(&screen, QEvent::KeyRelease, Qt::Key_1);
        advanceMs(60);
    });
    // The missing microphone is reported only once for the agent, although every later attempt
    // still completes.
    EXPECT_FALSE(again.contains("microphone")) << again.toStdString();
    EXPECT_EQ(complete.count(), 2);
}

TEST_F(AgentTest, ListeningTipShowsWhenTipsAreOnAndTheKeyIsASetting)
{
    AgentSettings s = agent->settings();
    s.listeningKey = Qt::Key_Space;
    s.listeningTips = true;
    // The new listening key takes effect as soon as the settings are applied, so "1" stops
    // listening and Space starts it.
    agent->applySettings(s);
    agent->commandsAdd("symbol", "symbol", "...symbol...");
    // The tip is found by its object name among the children of the screen widget.
    auto *tip = screen.findChild<BalloonWidget *>("AgentListeningTip");
    ASSERT_NE(tip, nullptr);

    key(&screen, QEvent::KeyPress, Qt::Key_1);
    EXPECT_FALSE(agent->listening()) << "the old key no longer listens";
    key(&screen, QEvent::KeyRelease, Qt::Key_1);
    key(&screen, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_TRUE(agent->listening());
    EXPECT_TRUE(tip->isVisible());
    EXPECT_TRUE(tip->text().contains("Pemmick is listening"));
    // The tip names the words that can be said, here the caption of the one registered command.
    EXPECT_TRUE(tip->text().contains("symbol"));
    key(&screen, QEvent::KeyRelease, Qt::Key_Space);
    advanceMs(60);
    // 60 ms after the release, listening has ended and the tip has gone with it.
    EXPECT_FALSE(tip->isVisible());

    s.listeningTips = false;
    // With tips off the key still listens, but the tip stays hidden.
    agent->applySettings(s);
    key(&screen, QEvent::KeyPress, Qt::Key_Space);
    EXPECT_FALSE(tip->isVisible());
    key(&screen, QEvent::KeyRelease, Qt::Key_Space);
}

// A request made while listening is queued rather than run, and it starts once listening ends 60
// ms after the release.
TEST_F(AgentTest, QueuedRequestsWaitForTheEndOfListening)
{
    key(&screen, QEvent::KeyPress, Qt::Key_1);
    agent->play("help");
    EXPECT_EQ(agent->runningRequest(), "");
    EXPECT_EQ(agent->queuedRequestCount(), 1);
    key(&screen, QEvent::KeyRelease, Qt::Key_1);
    advanceMs(60);
    EXPECT_EQ(agent->runningRequest(), "Play(help)");
}

TEST_F(AgentTest, ReleasingTheListeningKeyEndsListeningWhateverModifierIsHeld)
{
    // The child presses another key while holding the listening key; the
    // release then carries that modifier (and Shift turns "1" into "!").
    const struct {
        const char *held;
        Qt::KeyboardModifier modifier;
        int releasedAs;
    } cases[] = {
        {"Shift", Qt::ShiftModifier, Qt::Key_Exclam},
        {"Ctrl", Qt::ControlModifier, Qt::Key_1},
        {"Alt", Qt::AltModifier, Qt::Key_1},
        {"Meta", Qt::MetaModifier, Qt::Key_1},
    };
    // Each case starts listening with a plain press, then sends the release and press pair of a
    // key repeat under the modifier, then a final release. Listening must end in every case, even
    // when Shift reports Key_Exclam instead of Key_1.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.held);
        physicalKey(&screen, QEvent::KeyPress, Qt::Key_1, Qt::NoModifier);
        ASSERT_TRUE(agent->listening());
        // X's key repeat goes on while the modifier is down.
        physicalKey(&screen, QEvent::KeyRelease, c.releasedAs, c.modifier);
        advanceMs(20);
        physicalKey(&screen, QEvent::KeyPress, c.releasedAs, c.modifier);
        advanceMs(100);
        EXPECT_TRUE(agent->listening()) << "a repeat with the modifier held goes on listening";
        physicalKey(&screen, QEvent::KeyRelease, c.releasedAs, c.modifier);
        advanceMs(60);
        EXPECT_FALSE(agent->listening());
        EXPECT_FALSE(mic.on);
    }
}

TEST_F(AgentTest, TheListeningKeyWithAModifierDoesNotStartListening)
{
    // A press of "1" together with Ctrl, Alt or Meta must not start listening.
    for (Qt::KeyboardModifier m : {Qt::ControlModifier, Qt::AltModifier, Qt::MetaModifier}) {
        physicalKey(&screen, QEvent::KeyPress, Qt::Key_1, m);
        EXPECT_FALSE(agent->listening()) << m;
        physicalKey(&screen, QEvent::KeyRelease, Qt::Key_1, m);
    }
}

// A recogniser that loads its model on demand is told when listening comes
// near: a window registering words, or the listening key going down; and
// when the window's commands go, that no window listens any more.
TEST_F(AgentTest, RegisteredWordsAndTheListeningKeyPrepareTheRecogniser)
{
    QLineEdit someWindowsBox(&screen);
    agent->commandsAdd("menu", "Open the menu", "");
    // A command whose grammar is empty does not prepare the recogniser; the first command that has
    // words does.
    EXPECT_EQ(recognizer.prepared, 0) << "a command without words is never heard";
    agent->commandsAdd("bingo", "bingo", "...bingo...");
    EXPECT_EQ(recognizer.prepared, 1);

    EXPECT_EQ(recognizer.released, 0);
    // Removing all commands releases the recogniser exactly once.
    agent->commandsRemoveAll();
    EXPECT_EQ(recognizer.released, 1);
    // The count is reset so that the key's own prepare call is counted alone.
    recognizer.prepared = 0;
    key(&someWindowsBox, QEvent::KeyPress, Qt::Key_1);
    EXPECT_EQ(recognizer.prepared, 1) << "the model loads while the child speaks";
    key(&someWindowsBox, QEvent::KeyRelease, Qt::Key_1);
    // 200 ms lets the release end listening before the fixture is torn down.
    advanceMs(200);
}
