// The score window: the figures of the run, clearing them and the two
// ways back, opened from the hub as a child does.
#include "activities/hits/hits.h"

#include "../activityfixture.h"

#include "menu/frmstart.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

// Inherits the fixture's constructors so that HitsTestAt800 can pass a screen size.
class HitsTest : public ActivityFixture {
protected:
    using ActivityFixture::ActivityFixture;

    // The run's counters are set after reaching the hub but before Lblscore is clicked, so the
    // score window reads them when it opens.
    frmhitsForm &open(int tries, int hits, const MenuGeometry &g = {})
    {
        openMainMenu(g);
        leaveMainMenuFor(shell::hubwindow);
        shell::run().triescount = tries;
        shell::run().hitscount = hits;
        driver->click(QStringLiteral("Lblscore"));
        FormDriver::settle();
        return frmhits();
    }
    QString caption(const char *name) const { return frmhits().control<Label>(QLatin1String(name))->caption(); }
    static shell::ProgramWindow &hub() { return shell::window(shell::hubwindow); }
};

class HitsTestAt800 : public HitsTest {
protected:
    // Runs the score window on an 800 × 600 screen.
    HitsTestAt800() : HitsTest(QSize(800, 600)) {}
};

} // namespace

TEST(HitsNumbers, NumberTextHasASignPlaceAndNoNeedlessDigits)
{
    struct Case {
        double value;
        const char *text;
    } cases[] = {{0, " 0"}, {7, " 7"}, {0.5, " .5"}, {66.6, " 66.6"}, {100, " 100"}, {-3, "-3"}, {12.25, " 12.25"}};
    for (const Case &c : cases)
        EXPECT_EQ(frmhitsForm::numbertext(c.value), QLatin1String(c.text)) << c.value;
}

TEST(HitsNumbers, RateIsCutNotRoundedAndNeverDividesByZero)
{
    struct Case {
        int tries, hits;
        const char *line;
    } cases[] = {
        {0, 0, "Success rate is yet to be discovered"},
        {3, 0, "No Success"},
        {3, 2, "Success Rate =  66.6%"},
        {1, 1, "Success Rate =  100%"},
        {8, 1, "Success Rate =  12.5%"},
        {3000, 1, "Success Rate =  0%"},
        // Hits counted with the tries cleared: each hit was a try.
        {0, 2, "Success Rate =  100%"},
        {1, 4, "Success Rate =  100%"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frmhitsForm::rateline(c.tries, c.hits), QLatin1String(c.line)) << c.tries << " " << c.hits;
}

TEST_F(HitsTest, ShowsTheRunsFiguresWithTheMascotHidden)
{
    auto &w = open(7, 2);
    EXPECT_EQ(w.myfocus, vbTrue);
    EXPECT_EQ(w.caption(), QStringLiteral("  Score"));
    EXPECT_EQ(caption("Label1"), QStringLiteral("Tries =  7"));
    EXPECT_EQ(caption("Label2"), QStringLiteral("Hits =  2"));
    // 2/7 is 28.57…%, which is cut to 28.5.
    EXPECT_EQ(caption("Label3"), QStringLiteral("Success Rate =  28.5%"));
    EXPECT_FALSE(agent.visible());
    EXPECT_FALSE(hub().isVisible());
}

TEST_F(HitsTest, ClearingSetsBothCountersToZero)
{
    open(5, 3);
    // Label4 clears both counters, and the labels are redrawn at once from the cleared values.
    driver->click(QStringLiteral("Label4"));
    EXPECT_EQ(shell::run().triescount, 0);
    EXPECT_EQ(shell::run().hitscount, 0);
    EXPECT_EQ(caption("Label1"), QStringLiteral("Tries =  0"));
    EXPECT_EQ(caption("Label2"), QStringLiteral("Hits =  0"));
    EXPECT_EQ(caption("Label3"), QStringLiteral("Success rate is yet to be discovered"));
}

TEST_F(HitsTest, LeftClickOnReturnGoesBackToTheHubOnce)
{
    auto &w = open(1, 1);
    // A left click on Label5 returns to the hub.
    driver->click(QStringLiteral("Label5"));
    FormDriver::settle();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(hub().isVisible());
    EXPECT_EQ(hub().myfocus, vbTrue);
    EXPECT_FALSE(frmstart().isVisible());
    // The hub in front keeps the music silent.
    EXPECT_FALSE(shell::run().Tmrmusic->enabled());
}

TEST_F(HitsTest, RightClickOnReturnGoesToTheMainMenuWithItsMusic)
{
    auto &w = open(1, 1);
    // A right click on Label5 goes to the main menu instead, unloading both the score window and
    // the hub.
    driver->rightClick(QStringLiteral("Label5"));
    FormDriver::settle();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(hub().isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
    EXPECT_EQ(frmstart().lostfocuscount, 1);
}

TEST_F(HitsTest, TheCloseBoxReturnsToTheHub)
{
    auto &w = open(0, 0);
    // Unloading the window takes the close box's path.
    w.unload();
    FormDriver::settle();
    EXPECT_TRUE(hub().isVisible());
}

TEST_F(HitsTest, APassedOverLabelKeepsItsBox)
{
    open(0, 0);
    auto *label = frmhits().control<Label>(QStringLiteral("Label2"));
    EXPECT_EQ(label->backStyle(), BackStyle::Transparent);
    // Passing over the label and then away leaves it opaque with a single border, where it started
    // transparent.
    driver->moveTo(driver->centreOf(label));
    driver->moveTo(QPoint(1, 1));
    EXPECT_EQ(label->backStyle(), BackStyle::Opaque);
    EXPECT_EQ(label->borderStyle(), BorderStyle::FixedSingle);
}

TEST_F(HitsTestAt800, FontsFollowTheSideTaskbarAtTheLargerScreen)
{
    auto &w = open(0, 0, MenuGeometry::screen800(QStringLiteral("right")));
    // Label1 gets 30 × 1.25 = 37.5 points.
    EXPECT_DOUBLE_EQ(w.control<Label>(QStringLiteral("Label1"))->fontSize(), 30 * 1.25);
    // Label3 instead scales 30 by 9600 over the window's width in twips.
    EXPECT_NEAR(w.control<Label>(QStringLiteral("Label3"))->fontSize(), 9600.0 / w.widthTwips() * 30, 1e-6);
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label3"))->fontName(), QStringLiteral("VICTORIAN"));
}

// With no taskbar along the top or bottom (full screen has none at all),
// the labels follow the width's factor.
TEST_F(HitsTestAt800, FontsFollowTheWidthInFullScreen)
{
    // Screen800 with no taskbar side, then made full screen with a height of 9000 twips and myhi =
    // 9000 / 6780. Even so, all five labels get 37.5 points, the width's factor.
    MenuGeometry g = MenuGeometry::screen800(QString());
    g.height = 9000;
    g.myhi = 9000.0f / 6780.0f;
    g.fullscreen = true;
    auto &w = open(0, 0, g);
    for (const char *name : {"Label1", "Label2", "Label3", "Label4", "Label5"})
        EXPECT_NEAR(w.control<Label>(QLatin1String(name))->fontSize(), 30 * 1.25, 1e-6) << name;
}
