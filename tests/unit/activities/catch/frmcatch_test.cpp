// Catch the Letter on virtual time: the child drags the mascot onto the
// letter (the fake service's place), the letter hides and comes back.
#include "activities/catch/frmcatch.h"

#include "../activityfixture.h"

#include "menu/frmstart.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "support/fakes.h"

#include <cmath>

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

// The recording the double-click test expects to hear when the window is left for the hub.
const QString kNothing = QStringLiteral("D:\\oxel files\\frmstart\\nothing.wav");

class CatchTest : public ActivityFixture {
protected:
    void open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        openFromStandInHub(FrmcatchForm::windowid);
    }
    Label *letter() const { return frmcatch().control<Label>(QStringLiteral("Label1")); }
    // Window left plus label left gives the letter's screen position in twips, and 15 twips make a
    // pixel. A window at 0 with the label at 860 twips gives about 57.3 pixels.
    QPointF letterOnScreen() const
    {
        return QPointF((frmcatch().leftTwips() + letter()->leftTwips()) / 15.0,
                       (frmcatch().topTwips() + letter()->topTwips()) / 15.0);
    }
    // The child drags the mascot's corner onto the letter's; the next
    // tracking tick (at most 64 a second) sees it.
    void dragOntoLetter()
    {
        // The fake's position takes whole pixels, so the point is rounded. Twenty milliseconds is
        // more than one tracking period (1000 / 64, about 15.6 ms), so at least one tick sees the
        // move.
        const QPointF at = letterOnScreen();
        agent.setLeft(int(std::lround(at.x())));
        agent.setTop(int(std::lround(at.y())));
        clock.advanceMs(20);
    }
    bool inBoxOfMascot() const
    {
        // Uses the form's own box rule at wherever the mascot now stands.
        return FrmcatchForm::inmascotbox(letterOnScreen(), agent.left(), agent.top());
    }
};

} // namespace

TEST(CatchBoxTest, TheLetterIsCaughtOnlyStrictlyInsideTheBox)
{
    // Mascot at (100, 100): the box is 60 < x < 180, 70 < y < 180.
    struct Case {
        double x, y;
        bool inside;
    };
    // Each edge is tried exactly on the bound and 0.01 inside it. For example x = 60 is the left
    // bound and gives false, while 60.01 gives true. The last case lies outside on both axes.
    const Case cases[] = {
        {60, 100, false},     {60.01, 100, true},  {179.99, 100, true}, {180, 100, false},
        {100, 70, false},     {100, 70.01, true},  {100, 179.99, true}, {100, 180, false},
        {60.01, 70.01, true}, {179.99, 179.99, true}, {59, 181, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FrmcatchForm::inmascotbox(QPointF(c.x, c.y), 100, 100), c.inside) << c.x << "," << c.y;
}

TEST_F(CatchTest, LoadsWithTheMascotAndAnAOutsideItsBoxSpeakingInTheSyntheticVoiceAlways)
{
    // The first draws put the letter's corner in the mascot's box, the next ones outside it.
    MenuGeometry g;
    g.relativeposition = QStringLiteral("left");
    openMainMenu(g);
    // The scripted draws are handed out in this order; the fixture's own source is put back at the
    // end.
    ScriptedRandom draws({0.45, 0.5, 0.1, 0.1});
    services().random = &draws;
    // Set after the menu has loaded and before the window opens, so the window loads with the
    // human voice.
    shell::run().myvoice = vbFalse; // human voice: the welcome is still the mascot's
    StandInHub &hub = standinhub();
    frmstart().leavefor(shell::hubwindow);
    hub.open(FrmcatchForm::windowid);
    FormDriver::settle();

    auto &w = frmcatch();
    EXPECT_EQ(w.myfocus, vbTrue);
    EXPECT_EQ(w.caption(), QStringLiteral("  Catch the Letter"));
    EXPECT_EQ(agent.left(), 253); // (0 + 3800) / 15, rounded
    EXPECT_EQ(agent.top(), 160);
    EXPECT_TRUE(agent.visible());
    EXPECT_EQ(agent.spoken(),
              (QStringList{QStringLiteral("drag my head to the letter"), QStringLiteral("or double click my head to go back")}));
    EXPECT_EQ(letter()->caption(), QStringLiteral("A"));
    EXPECT_EQ(letter()->foreColor(), toVbColor(paletteColour(11)));
    EXPECT_EQ(w.catchcolour, 9);
    // Int(8500 x 0.1 + 10), Int(5100 x 0.1 + 10), on whole pixels
    EXPECT_NEAR(letter()->leftTwips(), 860, 8);
    EXPECT_NEAR(letter()->topTwips(), 520, 8);
    EXPECT_FALSE(inBoxOfMascot());
    EXPECT_FALSE(hub.isVisible());
    // draws lives on this test's stack, so the services must not keep pointing at it after the
    // test ends.
    services().random = &random;
}

TEST_F(CatchTest, ACatchSaysTheLetterHidesItAndTheNextComesElsewhereInTheNextColour)
{
    open();
    auto &w = frmcatch();
    struct Step {
        const char *caught;
        QStringList said;
        const char *next;
        int colour;
    };
    // The next letter's colour runs from 10 to 15 and then starts again at 10, so H after G is
    // drawn in colour 10.
    const Step steps[] = {
        {"A", {"ay", "ape"}, "B", 10},   {"B", {"bee", "bee"}, "C", 11}, {"C", {"c", "celery"}, "D", 12},
        {"D", {"d", "dinosaur"}, "E", 13}, {"E", {"e", "eagle"}, "F", 14}, {"F", {"f", "fish"}, "G", 15},
        {"G", {"g", "giraffe"}, "H", 10},
    };
    for (const Step &s : steps) {
        // Cleared each step, so the Stop and Speak indexes below belong to this catch only.
        agent.clearCalls();
        ASSERT_EQ(letter()->caption(), QLatin1String(s.caught));
        dragOntoLetter();
        // The mascot stops whatever it was saying first.
        const int stop = agent.calls().indexOf(QStringLiteral("Stop"));
        const int speak = agent.calls().indexOf(QStringLiteral("Speak(%1)").arg(s.said.value(0)));
        EXPECT_TRUE(stop >= 0 && stop < speak) << s.caught;
        EXPECT_EQ(agent.spoken(), s.said) << s.caught;
        EXPECT_FALSE(letter()->isVisible()) << s.caught;
        EXPECT_EQ(letter()->caption(), QLatin1String(s.next));
        EXPECT_EQ(letter()->foreColor(), toVbColor(paletteColour(s.colour))) << s.caught;
        EXPECT_FALSE(inBoxOfMascot()) << s.caught;

        // Hidden for 1500 ms: the mascot over the new place catches nothing.
        dragOntoLetter();
        // 1460 ms plus the 20 ms of the drag stays just short of the 1500 ms hiding time. Another
        // 40 ms then passes it.
        clock.advanceMs(1460);
        EXPECT_EQ(letter()->caption(), QLatin1String(s.next));
        EXPECT_FALSE(letter()->isVisible());
        // The mascot is moved away first, so the letter that comes back is not caught at once.
        agent.setLeft(3000); // far off the window
        agent.setTop(3000);
        clock.advanceMs(40);
        EXPECT_TRUE(letter()->isVisible()) << s.caught;
    }
    // Nothing is ever counted here.
    EXPECT_EQ(shell::run().triescount, 0);
    EXPECT_EQ(shell::run().hitscount, 0);
    EXPECT_EQ(w.myfocus, vbTrue);
}

TEST_F(CatchTest, AfterZComesAAndYSaysItsOwnName)
{
    open();
    struct Case {
        const char *shown;
        QStringList said;
        const char *next;
    };
    // Each case sets the caption directly; Z wraps round to A.
    const Case cases[] = {{"Z", {"zed", "zoo"}, "A"}, {"Y", {"Y", "yacht"}, "Z"}, {"T", {"t", "tom aatoe"}, "U"}};
    for (const Case &c : cases) {
        letter()->setCaption(QLatin1String(c.shown));
        agent.clearCalls();
        dragOntoLetter();
        EXPECT_EQ(agent.spoken(), c.said) << c.shown;
        EXPECT_EQ(letter()->caption(), QLatin1String(c.next));
        // Waits out the hiding time, so the next case's letter is visible again.
        clock.advanceMs(1500);
    }
}

TEST_F(CatchTest, ADoubleClickOnTheMascotGoesBackToTheHubCuttingTheSoundAndAWaitingRecording)
{
    open();
    shell::run().myvoice = vbFalse;
    agent.fireClick(); // the help's recording now waits for the channel
    agent.clearCalls();
    sound.clear();
    agent.fireDblClick();
    FormDriver::settle();

    EXPECT_EQ(frmcatch().myfocus, vbFalse);
    EXPECT_FALSE(frmcatch().isLoaded());
    EXPECT_TRUE(standinhub().isVisible());
    EXPECT_EQ(standinhub().myfocus, vbTrue);
    EXPECT_TRUE(soundsPlayed().contains(kNothing));
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop")));
    // The help's recording never comes.
    agent.clearAudioStatus();
    clock.advanceMs(5000);
    EXPECT_FALSE(soundsPlayed().contains(QStringLiteral("D:\\oxel files\\shared\\catchhelp.wav")));
}

TEST_F(CatchTest, HelpInHumanVoiceStartsItsRecordingOnTheSixteenthFreeTick)
{
    open();
    // The channel reports free, so every tracking tick from here on counts as a free tick.
    agent.setAudioStatus(kAudioFree);
    shell::run().myvoice = vbFalse;
    agent.fireClick();
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("help")});
    const QString recording = QStringLiteral("D:\\oxel files\\shared\\catchhelp.wav");
    // The sixteenth free tick falls after 1550 ms and no later than 1650 ms.
    clock.advanceMs(1550);
    EXPECT_FALSE(soundsPlayed().contains(recording));
    clock.advanceMs(100);
    EXPECT_TRUE(soundsPlayed().contains(recording));
}

TEST_F(CatchTest, TheCloseBoxAlsoReturnsToTheHub)
{
    open();
    // Unloading the form directly, as the close box does, must take the same way back as the
    // double-click.
    frmcatch().unload();
    FormDriver::settle();
    EXPECT_TRUE(standinhub().isVisible());
    EXPECT_EQ(standinhub().myfocus, vbTrue);
}
