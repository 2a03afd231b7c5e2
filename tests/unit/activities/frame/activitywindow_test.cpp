// The frame every activity window shares, through two small windows: one
// with a toolbar of four buttons, opened from the hub, with a busy guard;
// one with navigation images and an idle timer.
#include "activities/frame/activitywindow.h"
#include "activities/common/common.h"
#include "activities/frame/framecontent.h"
#include "activities/hits/hits.h"
#include "activities/pictoletter/pictoletter.h"
#include "shell/medianames.h"

#include "../activityfixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "menu/frmstart.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;
using activities::ActivityFrame;
using activities::ActivityWindow;
using activities::HomeSpot;
using activities::ToolbarLayout;
using mascot::NavControl;

namespace {

const QVector<NavControl> kFour = {NavControl::Sequential, NavControl::Random, NavControl::Back, NavControl::Start};

// Stands in for the pictoletter window, so instance() can put it in that window's row. busy()
// returns busyNow, which lets a test switch the frame's busy guard on and off. onrandom() runs the
// base handler first and then counts, so a test sees both the base's effect on randomorder and
// that the override was reached.
class ToolbarWindow final : public ActivityWindow {
public:
    // frame() is static because it must build the ActivityFrame in the base initializer, before
    // the object exists.
    ToolbarWindow() : ActivityWindow(pictoletterForm::windowid, frame()) {}
    bool busyNow = false;
    int randomClicks = 0;

protected:
    bool busy() const override { return busyNow; }
    void onrandom() override
    {
        ActivityWindow::onrandom();
        ++randomClicks;
    }

private:
    static ActivityFrame frame()
    {
        ActivityFrame f;
        f.caption = QStringLiteral("  Match the Picture to the Letter");
        f.opener = shell::hubwindow;
        // Read by homespot at 15 twips a pixel, (2000 - 1000) / 15 ≈ 66.7 rounds to 67 and (3000 -
        // 500) / 15 ≈ 166.7 rounds to 167. These are the Left and Top that
        // ActivationStandsTheMascotAtHome expects.
        f.home640 = {2000, 1000, 3000, 500};
        f.navigation = activities::NavigationForm::Toolbar;
        f.navControls = kFour;
        f.toolbarLayout = ToolbarLayout::column4();
        // Uses the column4 layout, so a click below y = 2460 twips in the toolbar is Back or above
        // it, and a click past it is Start.
        f.toolbarRect = QRect(8040, 2000, 855, 870);
        return f;
    }
};

// Drives the image form of navigation with a Pause playback. The options set here are checked by
// tests further down: stopMascotOnActivate makes Stop the first agent call on activation,
// animationAfterShow plays shrink, and idleAnimation is what the idle timer replays.
class ImagesWindow final : public ActivityWindow {
public:
    ImagesWindow() : ActivityWindow(frmcommonForm::windowid, frame()) {}

private:
    static ActivityFrame frame()
    {
        ActivityFrame f;
        f.caption = QStringLiteral("  Find The Common Letter");
        f.opener = shell::hubwindow;
        f.playback = mascot::PlaybackKind::Pause;
        f.endCount = 12;
        // The home spot here is ((3000 - 1500) / 15, (3000 - 1500) / 15) = (100, 100), the Left
        // and Top that APauseOfAPromptSpeaksFromTheHomeSpot expects.
        f.home640 = {3000, 1500, 3000, 1500};
        f.stopMascotOnActivate = true;
        f.animationAfterShow = QStringLiteral("shrink");
        f.idleAnimation = QStringLiteral("shrunk");
        f.navigation = activities::NavigationForm::Images;
        f.navControls = kFour;
        // Four rects, one for each entry of kFour.
        f.navImageRects = {QRect(600, 5000, 720, 720), QRect(1500, 5000, 720, 720), QRect(2400, 5000, 720, 720),
                           QRect(3300, 5000, 720, 720)};
        return f;
    }
};

// The score window hides the mascot while it is in front.
class ScoreWindow final : public ActivityWindow {
public:
    // Takes the frmhits window's id, so instance() replaces the real score window with this one.
    ScoreWindow() : ActivityWindow(frmhitsForm::windowid, frame()) {}

private:
    static ActivityFrame frame()
    {
        ActivityFrame f;
        f.caption = QStringLiteral("  Score");
        f.opener = shell::hubwindow;
        // With both help and gotolisten turned off, mascotclick and gotolisten make no agent
        // calls, as AWindowMayHideTheMascotAndOfferNoHelp checks.
        f.hasHelp = false;
        f.hasGotolisten = false;
        f.mascotOnActivate = ActivityFrame::MascotOnActivate::Hide;
        return f;
    }
};

// The test's own window in the place of the window `id`.
template <class T> T &instance(shell::WindowId id)
{
    // The row is copied, its make factory is swapped for one that builds T, and the row is written
    // back. This only happens while no window exists, so an instance that was already built is
    // reused across unload and reopen.
    if (!shell::existingwindow(id)) {
        shell::WindowRow row = *shell::windowrow(id);
        row.make = [] { return new T; };
        shell::setwindowrow(row);
    }
    // The static_cast relies on the window having been built by the factory installed above.
    return static_cast<T &>(shell::window(id));
}

constexpr auto kToolbarId = pictoletterForm::windowid;
constexpr auto kImagesId = frmcommonForm::windowid;
constexpr auto kScoreId = frmhitsForm::windowid;

class FrameTest : public ActivityFixture {
protected:
    ToolbarWindow &toolbarWindow() { return instance<ToolbarWindow>(kToolbarId); }
    ImagesWindow &imagesWindow() { return instance<ImagesWindow>(kImagesId); }
    StandInHub &hub() { return standinhub(); }
    ScoreWindow &scoreWindow() { return instance<ScoreWindow>(kScoreId); }

    // The order matters. The test window is installed before hub().open, so the hub builds T and
    // not the real window. The agent calls and sounds are cleared last, so each test sees only
    // what its own actions cause.
    void openFromHub(shell::WindowId window)
    {
        openMainMenu();
        hub();
        instanceFor(window);
        frmstart().leavefor(shell::hubwindow);
        hub().open(window);
        FormDriver::settle();
        agent.clearCalls();
        sound.clear();
    }
    // Any id not listed here installs nothing.
    void instanceFor(shell::WindowId id)
    {
        if (id == kToolbarId)
            toolbarWindow();
        else if (id == kImagesId)
            imagesWindow();
        else if (id == kScoreId)
            scoreWindow();
    }
    // Looks up the control named Toolbar1 again on each call.
    Toolbar *toolbar() { return toolbarWindow().control<Toolbar>(QStringLiteral("Toolbar1")); }
};

} // namespace

// Each pair of cases straddles one threshold and shows which side the boundary value falls on; for
// example, column3 y 1650 is still Random and 1651 is Back. The column layouts read only y (x =
// 5000 changes nothing), and row4 reads only x.
TEST(ToolbarLayoutTest, TheButtonUnderThePointerIsFoundByThresholds)
{
    struct Case {
        ToolbarLayout layout;
        double x, y;
        NavControl expected;
    };
    const Case cases[] = {
        {ToolbarLayout::column3(), 0, 1651, NavControl::Back},
        {ToolbarLayout::column3(), 0, 3000, NavControl::Back},
        {ToolbarLayout::column3(), 0, 1650, NavControl::Random},
        {ToolbarLayout::column3(), 0, 841, NavControl::Random},
        {ToolbarLayout::column3(), 0, 840, NavControl::Sequential},
        {ToolbarLayout::column4(), 0, 2461, NavControl::Start},
        {ToolbarLayout::column4(), 0, 2460, NavControl::Back},
        {ToolbarLayout::column4(), 5000, 100, NavControl::Sequential},
        {ToolbarLayout::row4(), 2476, 0, NavControl::Start},
        {ToolbarLayout::row4(), 2475, 0, NavControl::Back},
        {ToolbarLayout::row4(), 811, 5000, NavControl::Random},
        {ToolbarLayout::row4(), 810, 5000, NavControl::Sequential},
    };
    for (const Case &c : cases)
        EXPECT_EQ(c.layout.controlAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(HomeSpotTest, TwipsBecomePixelsRoundedHalvesToEven)
{
    // At the reference size the spot is (L + a - b, T + c - d).
    EXPECT_EQ(ActivityWindow::homespot({2130, 900, 4590, 630}, false, 0, 0, 9600, 6780), QPoint(82, 264));
    EXPECT_EQ(ActivityWindow::homespot({2681, 926, 5808.5, 618.5}, true, 150, 300, 12000, 8580),
              QPoint(127, 366));
    // 22.5 twips is 1.5 pixels: 2; 37.5 twips is 2.5 pixels: 2.
    EXPECT_EQ(ActivityWindow::homespot({0, -22.5, 0, -37.5}, false, 0, 0, 9600, 6780), QPoint(2, 2));
    // Scaled with the window: half the width, half the way.
    EXPECT_EQ(ActivityWindow::homespot({1920, 0, 1356, 0}, false, 0, 0, 4800, 3390), QPoint(64, 45));
}

TEST_F(FrameTest, TheBusyGuardSilencesTheExplanations)
{
    openFromHub(kToolbarId);
    toolbarWindow().busyNow = true;
    // Right clicks at four heights down the toolbar reach each of the four buttons while the guard
    // is on.
    for (int y : {20, 80, 130, 170})
        driver->click(toolbar(), Qt::RightButton, QPoint(20, y));
    EXPECT_TRUE(agent.calls().isEmpty()); // the mascot is not even stopped
    EXPECT_TRUE(soundsPlayed().isEmpty());

    toolbarWindow().busyNow = false;
    driver->click(toolbar(), Qt::RightButton, QPoint(20, 170)); // 2550 twips: start
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("potplant")});
    EXPECT_EQ(agent.spoken(), QStringList{QStringLiteral("click the left button on your mouse to go to the start")});
}

TEST_F(FrameTest, AButtonClickActsByItsKey)
{
    // A left click on a button acts; randomClicks rising to 1 shows the click went through the
    // override as well as the base handler.
    openFromHub(kToolbarId);
    driver->click(QStringLiteral("random"));
    EXPECT_EQ(toolbarWindow().randomorder, vbTrue);
    EXPECT_EQ(toolbarWindow().randomClicks, 1);
    driver->click(QStringLiteral("sequential"));
    EXPECT_EQ(toolbarWindow().randomorder, vbFalse);
    // A variable the loading leaves alone keeps its value to the next visit.
    driver->click(QStringLiteral("random"));
    // unload() keeps the object that instance() built, so reopening through the hub works on the
    // same fields.
    toolbarWindow().unload();
    hub().open(kToolbarId);
    EXPECT_EQ(toolbarWindow().randomorder, vbTrue);
}

TEST_F(FrameTest, BackFromAWindowOfTheHubShowsTheHubOnce)
{
    openFromHub(kToolbarId);
    // Taking the activation count before the click lets the test prove the hub is activated
    // exactly once.
    const int before = hub().activations;
    driver->click(QStringLiteral("back"));
    FormDriver::settle();
    EXPECT_FALSE(toolbarWindow().isLoaded());
    EXPECT_EQ(toolbarWindow().backpressed, vbTrue);
    EXPECT_TRUE(hub().isVisible());
    EXPECT_EQ(hub().activations, before + 1);
    EXPECT_FALSE(frmstart().isVisible());
    EXPECT_FALSE(shell::run().Tmrmusic->enabled()); // the hub keeps the music silent
    // The next activation clears the flag again.
    hub().open(kToolbarId);
    EXPECT_EQ(toolbarWindow().backpressed, vbFalse);
}

TEST_F(FrameTest, StartLeavesNeitherTheWindowNorTheHubLoaded)
{
    openFromHub(kToolbarId);
    const int before = hub().activations;
    driver->click(QStringLiteral("start"));
    FormDriver::settle();
    // Start goes straight to the main menu, unloading the window and the hub, so the hub's
    // activation count stays the same.
    EXPECT_EQ(hub().activations, before) << "the hub does not come up on the way";
    EXPECT_FALSE(toolbarWindow().isLoaded());
    EXPECT_FALSE(hub().isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_TRUE(frmstart().isActiveForm());
    EXPECT_EQ(frmstart().lostfocuscount, 1);
    EXPECT_TRUE(shell::run().Tmrmusic->enabled()) << "the music comes back on the main menu";
}

TEST_F(FrameTest, TheCloseBoxShowsTheOpenerWithoutTheMusic)
{
    openFromHub(kToolbarId);
    // Set to a value that no path resets, so the unchanged 4 shows the close box leaves the main
    // menu's count alone; Start, by contrast, leaves it at 1.
    frmstart().lostfocuscount = 4;
    auto &w = toolbarWindow();
    driver->click(&w, Qt::LeftButton, w.closeBoxRect().center());
    FormDriver::settle();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(w.myfocus, vbFalse);
    EXPECT_TRUE(hub().isVisible());
    EXPECT_EQ(frmstart().lostfocuscount, 4);
    EXPECT_FALSE(shell::run().Tmrmusic->enabled());
    EXPECT_TRUE(soundsPlayed().contains(onDrive(QStringLiteral("oxel files\\frmstart\\nothing.wav"))));
    EXPECT_EQ(agent.calls().last(), QStringLiteral("Stop"));
}

TEST_F(FrameTest, ActivationStandsTheMascotAtHome)
{
    openFromHub(kToolbarId);
    // Unloading and reopening with a cleared log records only what activation itself sends to the
    // agent.
    toolbarWindow().unload();
    agent.clearCalls();
    hub().open(kToolbarId);
    EXPECT_EQ(agent.calls(), (QStringList{QStringLiteral("Left=67"), QStringLiteral("Top=167"), QStringLiteral("Show")}));
}

TEST_F(FrameTest, ImagesActOnTheLeftButtonAndExplainOnAnyOther)
{
    openFromHub(kImagesId);
    auto &w = imagesWindow();
    Image *random = w.control<Image>(QStringLiteral("Imgrandom"));
    ASSERT_NE(random, nullptr);
    driver->click(random);
    EXPECT_EQ(w.randomorder, vbTrue);
    EXPECT_TRUE(agent.played().isEmpty());
    // A middle click only explains: it plays the button's animation and leaves the window loaded.
    driver->click(w.control<Image>(QStringLiteral("Imgback")), Qt::MiddleButton);
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("back")});
    EXPECT_TRUE(w.isLoaded());
    driver->click(w.control<Image>(QStringLiteral("Imgsequential")));
    EXPECT_EQ(w.randomorder, vbFalse);
    driver->click(w.control<Image>(QStringLiteral("Imgback")));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(hub().isVisible());
}

TEST_F(FrameTest, TheIdleTimerKeepsTheShrunkenPose)
{
    openFromHub(kImagesId);
    imagesWindow().unload();
    agent.clearCalls();
    hub().open(kImagesId);
    // Stop comes first because of stopMascotOnActivate; shrink is played after the show.
    EXPECT_EQ(agent.calls().mid(0, 1), QStringList{QStringLiteral("Stop")});
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Play(shrink)")));
    agent.clearCalls();
    // 13500 ms gives three idle plays, one every 4500 ms.
    driver->advanceMs(4500 * 3);
    EXPECT_EQ(agent.played(), (QStringList{QStringLiteral("shrunk"), QStringLiteral("shrunk"), QStringLiteral("shrunk")}));
    imagesWindow().unload();
    agent.clearCalls();
    // After the unload, 9000 ms of ticks play nothing, so the idle timer stops with the window.
    driver->advanceMs(9000);
    EXPECT_TRUE(agent.played().isEmpty());
}

TEST_F(FrameTest, APauseOfAPromptSpeaksFromTheHomeSpot)
{
    openFromHub(kImagesId);
    // The mascot moves to the home spot (100, 100) and then speaks from 100 + (-50) = 50, the top
    // checked below.
    imagesWindow().prompts().speakingOffset = -50;
    agent.setLeft(300);
    agent.setTop(300);
    agent.clearCalls();
    imagesWindow().gotolisten();
    const QStringList calls = agent.calls();
    EXPECT_TRUE(calls.contains(QStringLiteral("Left=100")));
    EXPECT_TRUE(calls.contains(QStringLiteral("Top=100")));
    EXPECT_EQ(agent.top(), 50);
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("gotolisten")});
}

TEST_F(FrameTest, AWindowMayHideTheMascotAndOfferNoHelp)
{
    openFromHub(kScoreId);
    scoreWindow().unload();
    agent.clearCalls();
    hub().open(kScoreId);
    // Hide is the only call, because MascotOnActivate::Hide replaces the move-and-show that the
    // other windows get.
    EXPECT_EQ(agent.calls(), QStringList{QStringLiteral("Hide")});
    EXPECT_TRUE(shell::infront(kScoreId));
    agent.clearCalls();
    scoreWindow().mascotclick(1);
    scoreWindow().gotolisten();
    EXPECT_TRUE(agent.calls().isEmpty());
}

// An unloaded window holds no decoded picture (its background and its
// controls' pictures go with it); loading it again shows them again.
TEST_F(FrameTest, UnloadingLetsThePicturesGoAndLoadingShowsThemAgain)
{
    // Gives the sequential navigation image a picture, so shown() has something to check on the
    // control.
    putPicture(activities::navpicture(NavControl::Sequential), Qt::blue);
    for (const char *name : {"632 425.bmp", "myscreenlrb.bmp", "no border.bmp"}) // the main menu's, shown by all
        putPicture(media::files::background(QLatin1String(name)), Qt::yellow);
    openFromHub(kImagesId);
    ImagesWindow &w = imagesWindow();
    // True only when both the window's background and the sequential image's picture have been
    // decoded.
    auto shown = [&w] {
        const Image *nav = w.control<Image>(QStringLiteral("Imgsequential"));
        return !w.picture().isNull() && nav && !nav->picture().isNull();
    };
    ASSERT_TRUE(shown());

    w.unload();
    FormDriver::settle();
    EXPECT_TRUE(w.picture().isNull()) << "the background stays with an unloaded window";
    // After the unload no Image child remains, so their pictures go with them.
    EXPECT_TRUE(w.findChildren<Image *>().isEmpty()) << "the pictures' controls stay";

    hub().open(kImagesId);
    FormDriver::settle();
    EXPECT_TRUE(shown());
}
