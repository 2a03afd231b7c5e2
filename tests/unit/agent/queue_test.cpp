// The request queue: order, Stop, Show/Hide, MoveTo, resting and held poses.
#include "agentfixture.h"

#include "platform/agent/mascotwidget.h"

using namespace platform;
using agenttest::AgentTest;

// Starting at (100, 200), help runs from 0 to 200 ms, the walk to (300, 200) from 200 to 600 ms,
// and thinking from 600 to 800 ms. The checks at 150, 250, 450, 700 and 950 ms fall inside each
// stage.
TEST_F(AgentTest, RequestsRunInOrderEachReturningAtOnce)
{
    agent->play(QStringLiteral("help"));      // 200 ms
    agent->moveTo(300, 200, 400);              // 400 ms
    agent->play(QStringLiteral("thinking"));  // 200 ms
    EXPECT_EQ(agent->runningRequest(), "Play(help)");
    EXPECT_EQ(agent->queuedRequestCount(), 2);

    advanceMs(150);
    EXPECT_EQ(agent->currentAnimation(), "help");
    advanceMs(100);
    EXPECT_EQ(agent->runningRequest(), "MoveTo(300,200)");
    EXPECT_EQ(agent->currentAnimation(), "walkright");
    advanceMs(200);
    EXPECT_GT(agent->left(), 100);
    EXPECT_LT(agent->left(), 300);
    advanceMs(250);
    EXPECT_EQ(agent->left(), 300);
    EXPECT_EQ(agent->runningRequest(), "Play(thinking)");
    advanceMs(250);
    EXPECT_EQ(agent->runningRequest(), "");
    EXPECT_EQ(agent->currentAnimation(), "rest");
}

TEST_F(AgentTest, StopEndsTheRunningAndQueuedRequestsAtOnce)
{
    // The walk covers 400 px in 1000 ms, so at 500 ms it is partway there.
    agent->moveTo(500, 200, 1000);
    agent->speak(QStringLiteral("you will not hear this"));
    agent->play(QStringLiteral("help"));
    advanceMs(500);
    const int stoppedAt = agent->left();
    EXPECT_GT(stoppedAt, 100);
    // stop clears the running and queued requests, frees the audio and returns to rest at once,
    // leaving the mascot where it stood.
    agent->stop();
    EXPECT_EQ(agent->runningRequest(), "");
    EXPECT_EQ(agent->queuedRequestCount(), 0);
    EXPECT_EQ(agent->audioOutputStatus(), kAudioFree);
    EXPECT_EQ(agent->currentAnimation(), "rest");
    advanceMs(2000);
    EXPECT_EQ(agent->left(), stoppedAt) << "the walk does not go on after Stop";
    // The speech made before Stop never plays, even when it arrives later.
    ASSERT_TRUE(agenttest::waitUntil([&] { return agent->synthesesInFlight() == 0; }));
    advanceMs(100);
    EXPECT_TRUE(voice->played.isEmpty());
    EXPECT_EQ(agent->balloonText(), "");
}

TEST_F(AgentTest, ShowAndHideAnimateUnlessFast)
{
    agenttest::SignalLog hidden(agent.get(), &AgentService::hidden);
    QWidget *mascot = agent->mascotWidget();
    ASSERT_TRUE(mascot->isVisible());

    // A fast hide on an idle mascot takes effect within the call, but the hidden signal is queued
    // and needs advanceMs(0) to arrive.
    agent->hide(true);
    EXPECT_FALSE(agent->visible()) << "a fast Hide on an idle mascot is immediate";
    EXPECT_FALSE(mascot->isVisible());
    EXPECT_EQ(hidden.count(), 0) << "the event comes through the loop";
    advanceMs(0);
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_EQ(hidden[0][1].toInt(), int(HideCause::Program));

    agent->show(false);
    EXPECT_TRUE(agent->visible());
    EXPECT_EQ(agent->currentAnimation(), "showing");
    // The showing animation is over within 250 ms, after which the mascot rests.
    advanceMs(250);
    EXPECT_EQ(agent->currentAnimation(), "rest");

    agent->hide(false);
    EXPECT_EQ(agent->currentAnimation(), "hiding");
    // The hiding animation lasts between 150 and 250 ms, and the mascot counts as visible until it
    // ends.
    advanceMs(150);
    EXPECT_TRUE(agent->visible()) << "visible while the hiding animation plays";
    advanceMs(100);
    EXPECT_FALSE(agent->visible());
    EXPECT_FALSE(mascot->isVisible());
    advanceMs(0);
    EXPECT_EQ(hidden.count(), 2);

    // A hide on a mascot that is already hidden is dropped: it gives no animation and no signal.
    agent->hide(false); // already hidden: nothing happens, no event
    advanceMs(500);
    EXPECT_EQ(hidden.count(), 2);
}

TEST_F(AgentTest, UserHideStopsEverythingAndSaysSo)
{
    agenttest::SignalLog hidden(agent.get(), &AgentService::hidden);
    agent->speak(QStringLiteral("a long story"));
    agent->play(QStringLiteral("help"));
    // hideByUser clears the queue and starts Hide at once, which later reports HideCause::User.
    agent->hideByUser();
    EXPECT_EQ(agent->runningRequest(), "Hide");
    EXPECT_EQ(agent->queuedRequestCount(), 0);
    advanceMs(300);
    EXPECT_FALSE(agent->visible());
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_EQ(hidden[0][1].toInt(), int(HideCause::User));
    // showByUser makes the mascot visible without any virtual time passing.
    agent->showByUser();
    EXPECT_TRUE(agent->visible());
}

TEST_F(AgentTest, MoveToArrivesAtTheTargetWithTheRightWalk)
{
    struct Case {
        QPoint target;
        const char *walk;
    } cases[] = {{{20, 200}, "walkleft"}, {{20, 500}, "walkdown"}, {{30, 10}, "walkup"}, {{700, 40}, "walkright"}};
    // Each case walks on from where the last one ended, and the walk follows the larger movement:
    // from (100, 200) left to (20, 200), down to (20, 500), up to (30, 10), then right to (700,
    // 40). 5000 ms is enough for any of these walks.
    for (const Case &c : cases) {
        agent->moveTo(c.target.x(), c.target.y());
        advanceMs(40);
        EXPECT_EQ(agent->currentAnimation(), c.walk) << c.walk;
        advanceMs(5000);
        EXPECT_EQ(QPoint(agent->left(), agent->top()), c.target) << c.walk;
        EXPECT_EQ(agent->mascotWidget()->pos(), c.target);
        EXPECT_EQ(agent->runningRequest(), "");
    }
    agent->hide(true);
    // A hidden mascot takes its new position at once, without a walk.
    agent->moveTo(5, 6);
    EXPECT_EQ(QPoint(agent->left(), agent->top()), QPoint(5, 6)) << "a hidden mascot just goes there";
}

TEST_F(AgentTest, UnknownAnimationIsSkippedAndHeldFramesStay)
{
    // The unknown name is skipped, so shrunk runs at once. Its last frame holds through a minute
    // with no idle movement, until the next Play replaces it and rest follows after 250 ms.
    agent->play(QStringLiteral("no such animation"));
    agent->play(QStringLiteral("shrunk"));
    EXPECT_EQ(agent->runningRequest(), "Play(shrunk)");
    advanceMs(1000);
    EXPECT_EQ(agent->currentAnimation(), "shrunk") << "a held animation keeps its last frame";
    advanceMs(60000);
    EXPECT_EQ(agent->currentAnimation(), "shrunk") << "no idle movement undoes a held pose";
    agent->play(QStringLiteral("help"));
    advanceMs(250);
    EXPECT_EQ(agent->currentAnimation(), "rest");
}

TEST_F(AgentTest, RestingMascotMovesNowAndThen)
{
    QStringList seen;
    // 240 steps of 250 ms cover 60 s of virtual time. Only changes of animation are recorded, so
    // `seen` lists them in order.
    for (int i = 0; i < 60 * 4; ++i) {
        advanceMs(250);
        const QString a = agent->currentAnimation();
        if (seen.isEmpty() || seen.last() != a)
            seen << a;
    }
    EXPECT_TRUE(seen.contains("idle1"));
    EXPECT_TRUE(seen.contains("idle2"));
    EXPECT_TRUE(seen.contains("idle3"));
    EXPECT_EQ(seen.last(), "rest");
}

TEST_F(AgentTest, RequestsWaitWhileHiddenShowComesFirst)
{
    // While hidden, Play ends at once. After a fast Show, Play starts immediately.
    agent->hide(true);
    agent->play(QStringLiteral("help")); // nobody sees it: over at once
    EXPECT_EQ(agent->runningRequest(), "");
    agent->show(true);
    agent->play(QStringLiteral("help"));
    EXPECT_EQ(agent->currentAnimation(), "help");
}

// A Hide ended by Stop ends hidden: the mascot never stays half gone, frozen
// where the window that asked for the hide no longer wants it.
TEST_F(AgentTest, StopEndsAHideUnderWayWithTheMascotHidden)
{
    struct Case {
        const char *name;
        std::function<void(MascotAgent &)> ask;
        bool visibleAfterStop;
    };
    const Case cases[] = {
        {"hiding animation running", [](MascotAgent &a) { a.hide(false); }, false},
        {"hide waiting behind an animation",
         [](MascotAgent &a) {
             a.play(QStringLiteral("help"));
             a.hide(false);
         },
         false},
        {"hide then show waiting",
         [](MascotAgent &a) {
             a.play(QStringLiteral("help"));
             a.hide(false);
             a.show(false);
         },
         true},
        {"no hide asked", [](MascotAgent &a) { a.play(QStringLiteral("help")); }, true},
    };
    // makeAgent gives each case a fresh visible agent. After 100 ms the request is under way, and
    // stop must leave the expected visibility both at once and 1 s later, with a hidden signal
    // only when the case ends hidden.
    for (const Case &c : cases) {
        makeAgent();
        agenttest::SignalLog hidden(agent.get(), &AgentService::hidden);
        ASSERT_TRUE(agent->visible()) << c.name;
        c.ask(*agent);
        advanceMs(100);
        agent->stop();
        EXPECT_EQ(agent->visible(), c.visibleAfterStop) << c.name;
        EXPECT_EQ(agent->mascotWidget()->isVisible(), c.visibleAfterStop) << c.name;
        EXPECT_EQ(agent->runningRequest(), "") << c.name;
        advanceMs(1000);
        EXPECT_EQ(agent->visible(), c.visibleAfterStop) << c.name;
        EXPECT_EQ(hidden.count(), c.visibleAfterStop ? 0 : 1) << c.name;
    }
}
