// Match the Letter to the Picture, opened from the hub and driven by drags
// of the letter onto the pictures, on virtual time.
#include "activities/letpic/letpic.h"

#include "activities/frame/lettermedia.h"

#include "../activityfixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <QToolButton>

#include <gtest/gtest.h>

using namespace activities;

using namespace testing_support;
using namespace platform;

namespace {

// Fixture for Match the Letter to the Picture: open() goes from the main menu to the hub and
// clicks the letter-to-picture entry, and the helpers drag the letter label onto a picture.
class LetpicTest : public ActivityFixture {
protected:
    using ActivityFixture::ActivityFixture;

    frmletpicForm &open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        leaveMainMenuFor(shell::hubwindow);
        driver->click(QStringLiteral("Imgletpic"));
        FormDriver::settle();
        agent.clearCalls();
        sound.clear();
        return frmletpic();
    }
    void dropOn(int n) { driver->drag(QStringLiteral("Label53"), QStringLiteral("Image%1").arg(n)); }
    // Adding 5 modulo 12 never gives the right picture back: a right picture of 9 gives 2.
    int wrongPicture() const { return (frmletpic().rightpicture + 5) % 12; }
    static QString letterSound(char c) { return QStringLiteral("D:\\oxel files\\picwav\\%1.wav").arg(QLatin1Char(c)); }
    // The twelve pictures hold the letter once, at `rightpicture`.
    static void expectOneRightPicture(const frmletpicForm &w)
    {
        // Exactly one of the twelve pictures shows the letter, and it is the one at rightpicture.
        for (int n = 0; n < 12; ++n)
            EXPECT_EQ(w.shownletter(n) == w.lettercode, n == w.rightpicture) << n;
    }
};

class LetpicTestAt800 : public LetpicTest {
protected:
    LetpicTestAt800() : LetpicTest(QSize(800, 600)) {}
};

} // namespace

TEST_F(LetpicTest, OpensFromTheHubWithAAmongTwelvePictures)
{
    auto &w = open();
    EXPECT_EQ(w.myfocus, vbTrue);
    EXPECT_EQ(w.caption(), QStringLiteral("  Match the Letter to the Picture"));
    // The hub is hidden while the activity is in front.
    EXPECT_FALSE(shell::window(shell::hubwindow).isVisible());
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label53"))->caption(), QStringLiteral("A"));
    EXPECT_EQ(w.lettercode, 65);
    expectOneRightPicture(w);
    EXPECT_TRUE(agent.visible());
    EXPECT_EQ(w.control<Image>(QStringLiteral("Image11"))->leftTwips(), 7200);
    EXPECT_EQ(w.control<Image>(QStringLiteral("Image11"))->topTwips(), 4560);
}

TEST_F(LetpicTest, TheOtherElevenNeverShowTheLetterWhateverTheDeal)
{
    auto &w = open();
    // Two hundred random deals are checked; the loop stops at the first failing deal so one fault
    // does not repeat two hundred times.
    for (int deal = 0; deal < 200; ++deal) {
        driver->click(QStringLiteral("random"));
        expectOneRightPicture(w);
        if (HasFailure())
            break;
    }
}

TEST_F(LetpicTest, ARightDropSoundsTheLetterAndThreeSecondsLaterTheNextComes)
{
    auto &w = open();
    dropOn(w.rightpicture);
    // The try is counted at the drop, but the hit is not counted until the three seconds are over.
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 0);
    EXPECT_TRUE(sound.played().contains(letterSound('A')));

    // Drops while the answer shows are not counted.
    sound.clear();
    dropOn(wrongPicture());
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_FALSE(sound.played().join(QString()).contains(QStringLiteral("uhoh")));

    clock.advanceMs(3000);
    // After three seconds the hit is counted, B is shown, and the mascot plays its shrunk
    // animation.
    EXPECT_EQ(shell::run().hitscount, 1);
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label53"))->caption(), QStringLiteral("B"));
    EXPECT_TRUE(agent.played().contains(QStringLiteral("shrunk")));
    expectOneRightPicture(w);
}

TEST_F(LetpicTest, AWrongDropPlaysOnlyUhOh)
{
    auto &w = open();
    const int right = w.rightpicture;
    dropOn(wrongPicture());
    EXPECT_EQ(shell::run().triescount, 1);
    // A wrong drop is a try with one uh-oh and no think animation.
    EXPECT_EQ(sound.played().filter(QStringLiteral("uhoh")).size(), 1);
    EXPECT_FALSE(agent.played().contains(QStringLiteral("think")));
    clock.advanceMs(5000);
    // Five seconds later the letter and the right picture are the same, and no hit has been
    // counted.
    EXPECT_EQ(w.lettercode, 65);
    EXPECT_EQ(w.rightpicture, right);
    EXPECT_EQ(shell::run().hitscount, 0);
}

TEST_F(LetpicTest, LeavingWithinTheThreeSecondsKeepsTheTryAndLosesTheHit)
{
    auto &w = open();
    dropOn(w.rightpicture);
    driver->click(QStringLiteral("back"));
    FormDriver::settle();
    // Leaving before the three seconds are over, and the time running out afterwards, still counts
    // the try but no hit.
    clock.advanceMs(5000);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(shell::window(shell::hubwindow).isVisible());
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 0);
}

TEST(LetpicOrder, ZIsFollowedByA)
{
    // nextcapital steps through the capitals and wraps from Z back to A.
    EXPECT_EQ(activities::nextcapital('A'), 'B');
    EXPECT_EQ(activities::nextcapital('Z'), 'A');
}

TEST_F(LetpicTest, RandomOrderNeverRepeatsTheLetterAndSurvivesAVisitButStartsAtA)
{
    auto &w = open();
    driver->click(QStringLiteral("random"));
    for (int i = 0; i < 20; ++i) {
        const int before = w.lettercode;
        dropOn(w.rightpicture);
        clock.advanceMs(3000);
        // In random order each new letter differs from the one just answered.
        EXPECT_NE(w.lettercode, before);
    }
    driver->click(QStringLiteral("back"));
    FormDriver::settle();
    driver->click(QStringLiteral("Imgletpic"));
    FormDriver::settle();
    // Coming back from the hub starts again at A, while random order is kept.
    EXPECT_EQ(frmletpic().lettercode, 65);
    EXPECT_EQ(frmletpic().randomorder, vbTrue);
}

TEST_F(LetpicTest, AHelpPauseEndsWhenADragStarts)
{
    auto &w = open();
    // With the voice off, a click on the mascot hides Image0 for a help pause.
    shell::run().myvoice = vbFalse;
    agent.fireClick();
    auto *image0 = w.control<Image>(QStringLiteral("Image0"));
    EXPECT_FALSE(image0->visibleProperty());
    dropOn(w.rightpicture);
    // The drag brings the picture back, and the drop is counted as a try.
    EXPECT_TRUE(image0->visibleProperty());
    EXPECT_EQ(shell::run().triescount, 1);
}

TEST_F(LetpicTest, MissingCardsShowTheLetterAndAreNamedOnStderr)
{
    testing::internal::CaptureStderr();
    auto &w = open();
    const std::string err = testing::internal::GetCapturedStderr();
    // The missing card for A is named on stderr, and each of the twelve pictures still shows
    // something.
    EXPECT_NE(err.find("oxel files\\picwav\\A.bmp"), std::string::npos) << err;
    for (int n = 0; n < 12; ++n)
        EXPECT_FALSE(w.control<Image>(QStringLiteral("Image%1").arg(n))->picture().isNull()) << n;
    testing::internal::CaptureStderr();
    dropOn(w.rightpicture);
    // The missing A recording is named when the right drop plays it, and the next letter B (66)
    // still comes after three seconds.
    EXPECT_NE(testing::internal::GetCapturedStderr().find("A.wav"), std::string::npos);
    clock.advanceMs(3000);
    EXPECT_EQ(w.lettercode, 66);
}

TEST_F(LetpicTestAt800, LoadsScaledWithASideTaskbarAndPlacesItsToolbar)
{
    auto &w = open(MenuGeometry::screen800(QStringLiteral("right")));
    auto *image3 = w.control<Image>(QStringLiteral("Image3"));
    auto *bar = w.control<Control>(QStringLiteral("Toolbar1"));
    // The toolbar's left edge is placed 3315 twips left of Image3's right edge, with the taskbar
    // on the right.
    EXPECT_EQ(bar->leftTwips() + 3315, image3->leftTwips() + image3->widthTwips());
    EXPECT_TRUE(bar->visibleProperty());
    expectOneRightPicture(w);
}

// The four toolbar buttons stand in one row above the pictures, the
// toolbar's right end on the right picture column.
void expectToolbarInOneRow(const frmletpicForm &w)
{
    auto *bar = w.control<Toolbar>(QStringLiteral("Toolbar1"));
    auto *image3 = w.control<Image>(QStringLiteral("Image3"));
    // Exactly four buttons, each on the same row as sequential.
    ASSERT_EQ(bar->buttonCount(), 4);
    for (const char *key : {"random", "back", "start"})
        EXPECT_EQ(bar->button(QLatin1String(key))->y(), bar->button(QStringLiteral("sequential"))->y()) << key;
    // The toolbar's bottom is at or above the top of the pictures.
    EXPECT_LE(bar->topTwips() + bar->heightTwips(), image3->topTwips());
    EXPECT_EQ(bar->leftTwips() + 3315, image3->leftTwips() + image3->widthTwips());
}

TEST_F(LetpicTest, TheToolbarIsOneRowAboveThePictures) { expectToolbarInOneRow(open()); }

TEST_F(LetpicTestAt800, TheToolbarIsOneRowAboveThePictures) { expectToolbarInOneRow(open(MenuGeometry::screen800())); }

// A drag start stops the mascot and puts it back home, and does no more:
// a mascot the child has hidden stays hidden, a held pose is not redrawn.
TEST_F(LetpicTest, ADragStartStopsAndPlacesTheMascotWithoutShowingOrHidingIt)
{
    auto &w = open();
    // After two seconds the mascot's position is taken as its home.
    clock.advanceMs(2000);
    const QPoint home(agent.left(), agent.top());
    // The second pass hides the mascot as the child would before the drag.
    for (const bool childhid : {false, true}) {
        if (childhid)
            agent.fireUserHide();
        // The mascot is moved off home so the drag start has to put it back.
        agent.setLeft(home.x() + 200);
        agent.setTop(home.y() + 100);
        agent.clearCalls();
        dropOn(wrongPicture());
        EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop"))) << childhid;
        EXPECT_EQ(agent.callsStartingWith(QStringLiteral("Show")), QStringList()) << childhid;
        EXPECT_EQ(agent.callsStartingWith(QStringLiteral("Hide")), QStringList()) << childhid;
        EXPECT_EQ(QPoint(agent.left(), agent.top()), home) << childhid;
        // Visibility stays as it was: shown on the first pass, hidden on the second.
        EXPECT_EQ(agent.visible(), !childhid);
        EXPECT_TRUE(w.control<Image>(QStringLiteral("Image0"))->visibleProperty());
    }
}
