// The fake service the window tests use behaves as the real one promises.
#include "support/fakeagent.h"
#include "support/virtualscheduler.h"

#include "agentfixture.h"

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FakeAgent;
using testing_support::VirtualScheduler;

// The fake logs each call as text in the order the calls were made, while Play, Speak, MoveTo and
// Hide take effect one after another on the virtual clock.
TEST(FakeAgent, RecordsRequestsAndRunsThemOnVirtualTime)
{
    VirtualScheduler clock;
    FakeAgent agent(clock);
    agenttest::SignalLog hidden(&agent, &AgentService::hidden);
    agent.charactersLoad("pemmick", "D:\\oxel files\\pemmick\\pemmick.acs");
    agent.setLanguageId(1033);
    agent.show(true);
    // With help lasting 200 ms and speech timing 100, Play runs from 0 to 200 ms. Speak then
    // starts and is still running at 250 ms, and the audio is free by 350 ms.
    agent.setAnimationMs("help", 200);
    agent.setSpeechTiming(100, 0);
    agent.play("help");
    agent.speak("hello");
    agent.moveTo(10, 20);
    agent.hide();
    EXPECT_EQ(agent.calls(), QStringList({"Load(pemmick,D:\\oxel files\\pemmick\\pemmick.acs)", "LanguageID=1033",
                                          "Show(fast)", "Play(help)", "Speak(hello)", "MoveTo(10,20)", "Hide"}));
    // Hide is still queued behind the other requests, so right after the calls the fake still
    // reports visible and speaking.
    EXPECT_TRUE(agent.visible());
    EXPECT_EQ(agent.audioOutputStatus(), kAudioSpeaking);
    clock.advanceMs(250);
    EXPECT_EQ(agent.runningRequest(), "Speak(hello)");
    clock.advanceMs(100);
    EXPECT_EQ(agent.audioOutputStatus(), kAudioFree);
    clock.advanceMs(1000);
    EXPECT_EQ(QPoint(agent.left(), agent.top()), QPoint(10, 20));
    EXPECT_FALSE(agent.visible());
    ASSERT_EQ(hidden.count(), 1);
    // Argument 1 of hidden is the cause, and a Hide asked for in code reports HideCause::Program.
    EXPECT_EQ(hidden[0][1].toInt(), int(HideCause::Program));

    agent.speak("one");
    agent.speak("two");
    // stop drops the queued speech at once, but spoken() still lists every text passed to speak,
    // including the two that never ran.
    agent.stop();
    EXPECT_EQ(agent.audioOutputStatus(), kAudioFree);
    EXPECT_EQ(agent.spoken(), QStringList({"hello", "one", "two"}));
    EXPECT_EQ(agent.played(), QStringList({"help"}));
}

// The fake's fire and listening helpers raise the same signals a real agent emits from input, and
// setAudioStatus overrides the status until clearAudioStatus.
TEST(FakeAgent, TestsRaiseEventsAndSetTheStatus)
{
    VirtualScheduler clock;
    FakeAgent agent(clock);
    QStringList seen;
    QObject::connect(&agent, &AgentService::click, [&](const QString &, int b, int, int, int) {
        seen << QString("Click %1").arg(b);
    });
    QObject::connect(&agent, &AgentService::command, [&](const QString &n) { seen << "Command " + n; });
    QObject::connect(&agent, &AgentService::listenComplete, [&](const QString &, int) { seen << "ListenComplete"; });
    QObject::connect(&agent, &AgentService::hidden, [&](const QString &, int c) { seen << QString("Hide %1").arg(c); });
    agent.fireClick(vbRightButton);
    agent.beginListening();
    EXPECT_EQ(agent.audioOutputStatus(), kAudioListening);
    // endListening emits command with the recognised text first and listenComplete after it.
    agent.endListening("bingo");
    agent.fireUserHide();
    EXPECT_EQ(seen, QStringList({"Click 2", "Command bingo", "ListenComplete", "Hide 1"}));
    agent.setAudioStatus(1);
    EXPECT_EQ(agent.audioOutputStatus(), 1);
    agent.clearAudioStatus();
    EXPECT_EQ(agent.audioOutputStatus(), kAudioFree);
    agent.commandsAdd("a", "a", "...a...");
    // A second add under the name "a", even with a new caption, replaces the first rather than
    // adding a command, so the count stays 1.
    agent.commandsAdd("a", "A", "...a...");
    EXPECT_EQ(agent.commandCount(), 1);
}
