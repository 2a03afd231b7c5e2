// The More Activities hub, opened from the main menu's bead figure and
// driven like a child would, on virtual time.
#include "menu/frmmoreactivities.h"

#include "../activityfixture.h"

#include "activities/catch/frmcatch.h"
#include "activities/hits/hits.h"
#include "activities/listen/frmlisten.h"
#include "activities/trace/trace.h"
#include "menu/frmstart.h"
#include "menu/menufigures.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

// Fixture for the hub tests: open() takes the path a child takes, from the main menu to the hub,
// and mascotAtHome() puts the mascot where the hub expects it. Both clear the recorded mascot
// calls and sounds, so each test sees only what its own actions cause.
class HubTest : public ActivityFixture {
protected:
    using ActivityFixture::ActivityFixture;

    // Opens the hub as the child does: a left click on the bead figure.
    FrmmoreactivitiesForm &open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        // The bead figure's point is scaled by the menu unit factors and by the screen size in the
        // run state, so the same click lands on the figure at any test geometry; the int casts
        // truncate rather than round.
        const QPoint beads(int(130 * menu::kUnitX * shell::run().mywid / 15),
                           int(520 * menu::kUnitY * shell::run().myhi / 15));
        driver->click(frmstart().clientArea(), Qt::LeftButton, beads);
        // settle() lets the hub's load and the main menu's hiding finish before anything is
        // checked or cleared.
        FormDriver::settle();
        agent.clearCalls();
        sound.clear();
        return frmmoreactivities();
    }
    // Looks a label up by its control name on the hub; entry() below does the same for any control
    // type, for entries that are images or pictures rather than labels.
    Label *label(const char *name) const { return frmmoreactivities().control<Label>(QLatin1String(name)); }
    Control *entry(const char *name) const { return frmmoreactivities().control<Control>(QLatin1String(name)); }
    // The mascot stands visible at the hub's home spot.
    void mascotAtHome()
    {
        agent.show();
        agent.setLeft(frmmoreactivities().home().x());
        agent.setTop(frmmoreactivities().home().y());
        // Two seconds of virtual time pass before the logs are cleared, so whatever the hub starts
        // once the mascot is in place has run and does not show up in the test's own checks.
        clock.advanceMs(2000);
        agent.clearCalls();
        sound.clear();
    }
    // Builds the full path of a shared recording from its stem: shared("trace") gives "D:\oxel
    // files\shared\trace.wav", the path the sound fake records.
    static QString shared(const char *stem) { return QStringLiteral("D:\\oxel files\\shared\\%1.wav").arg(QLatin1String(stem)); }
};

// Same tests at an 800 by 600 screen; HubTest itself uses the fixture's default size.
class HubTestAt800 : public HubTest {
protected:
    HubTestAt800() : HubTest(QSize(800, 600)) {}
};

} // namespace

TEST_F(HubTest, BeadFigureOpensTheHubInFrontOfTheHiddenMainMenu)
{
    auto &hub = open();
    EXPECT_TRUE(hub.isLoaded());
    EXPECT_TRUE(hub.isVisible());
    EXPECT_EQ(hub.myfocus, vbTrue);
    // The main menu is hidden and loses its focus flag, and its music timer is stopped while the
    // hub is in front.
    EXPECT_FALSE(frmstart().isVisible());
    EXPECT_EQ(frmstart().myfocus, vbFalse);
    EXPECT_EQ(hub.caption(), QStringLiteral("  More Activities"));
    EXPECT_FALSE(shell::run().Tmrmusic->enabled());
    EXPECT_EQ(shell::run().heard, vbTrue);
    // The mascot's home: (left + 675, top + 3870) twips in pixels.
    EXPECT_EQ(hub.home(), QPoint(45, 258));
    // open() leaves the mascot standing at the hub's home point.
    EXPECT_EQ(agent.left(), 45);
    EXPECT_EQ(agent.top(), 258);
}

TEST_F(HubTest, EveryEntryMovesOnItsOwnTimer)
{
    auto &hub = open();
    struct Case {
        const char *timer;
        int interval;
    } cases[] = {{"Tmrlettermove", 500}, {"Tmrpictoletter", 780}, {"Tmrscore", 2915}, {"Tmrsentence", 20},
                 {"Tmrvoice", 100}};
    for (const Case &c : cases) {
        auto *t = hub.control<Timer>(QLatin1String(c.timer));
        ASSERT_NE(t, nullptr) << c.timer;
        EXPECT_EQ(t->interval(), c.interval) << c.timer;
        // Every timer but Tmrvoice runs from the moment the hub loads; Tmrvoice is only started by
        // a right click when the mascot cannot speak (see the human voice test).
        EXPECT_EQ(t->enabled(), QLatin1String(c.timer) != QLatin1String("Tmrvoice")) << c.timer;
    }

    EXPECT_EQ(label("Lblletpic")->leftTwips(), 360);
    EXPECT_EQ(entry("Picpictoletter")->leftTwips(), 6900);
    EXPECT_EQ(label("Lblscore")->caption(), QStringLiteral("Score"));
    // The score caption is unchanged at 2914 ms and becomes "1" at 2915 ms, so the first tick
    // comes a full interval after load, not at load.
    clock.advanceMs(2914);
    EXPECT_EQ(label("Lblscore")->caption(), QStringLiteral("Score"));
    clock.advanceMs(1);
    EXPECT_EQ(label("Lblscore")->caption(), QStringLiteral("1"));
    // After 5830 ms the letter timer (500 ms) has fired 11 times and the picture timer (780 ms) 7
    // times. With 300 twip steps the letter goes 660, 960, 1260, then back to 360 and round again,
    // ending at 1260. The picture goes 7200 to 8100, back to 6900 at step 5, then 7200 and 7500.
    clock.advanceMs(2915);
    EXPECT_EQ(label("Lblscore")->caption(), QStringLiteral("2"));
    // 11 steps of the letter: 300 twips each, back to 360 on passing 1300
    // (every 4th step), the colour advancing from 9 at every step.
    EXPECT_EQ(label("Lblletpic")->leftTwips(), 1260);
    EXPECT_EQ(hub.hubcolour(), 14);
    // 7 steps of the picture: back to 6900 on passing 8200 (every 5th step).
    EXPECT_EQ(entry("Picpictoletter")->leftTwips(), 7500);
}

// Each step number counts ticks of Tmrsentence, whose interval is 20 ms.
TEST_F(HubTest, SentenceWordsBlinkInTurnThenShowTogether)
{
    open();
    struct Step {
        int step;
        bool build, a, sentence;
    } steps[] = {{1, true, false, false}, {9, true, false, false}, {10, false, true, false},
                 {20, false, false, true}, {30, true, true, true}, {60, true, true, true}, {61, true, false, false}};
    int at = 0;
    for (const Step &s : steps) {
        // Virtual time moves by the gap between steps, so the state carries over from row to row:
        // going from step 20 to step 30 advances 200 ms.
        clock.advanceMs(20 * (s.step - at));
        at = s.step;
        EXPECT_EQ(label("Lblsentence1")->visibleProperty(), s.build) << s.step;
        EXPECT_EQ(label("Lblsentence2")->visibleProperty(), s.a) << s.step;
        EXPECT_EQ(label("Lblsentence3")->visibleProperty(), s.sentence) << s.step;
    }
}

TEST_F(HubTest, RightClickAtHomeHasTheMascotDescribeTheEntry)
{
    open();
    // With the mascot at home and the default voice on, each right click is answered by the mascot
    // itself rather than by a recording.
    mascotAtHome();
    struct Case {
        const char *control;
        const char *animation;
        const char *line;
    } cases[] = {
        {"Lblletpic", "flip", "click on your left mouse button to match the letter to the picture"},
        {"Imgpictoletter", "flip", "click on your left mouse button to match the picture to the letter"},
        {"Lblscore", "flip", "This is boooring grown up stuff"},
        {"Imgcatch", "flip", "click on your left mouse button to catch a letter"},
        {"Imgback", "back", "click the left button on your mouse to go back"},
    };
    for (const Case &c : cases) {
        agent.clearCalls();
        driver->click(entry(c.control), Qt::RightButton);
        EXPECT_TRUE(agent.played().contains(QLatin1String(c.animation)))
            << c.control << ": " << agent.calls().join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(agent.spoken().contains(QLatin1String(c.line))) << c.control;
        // Five seconds pass between cases so one description has finished before the next right
        // click.
        clock.advanceMs(5000);
    }
    // No shared recording is played in any case while the mascot can speak at home.
    EXPECT_TRUE(sound.played().filter(QStringLiteral("shared")).isEmpty());
}

TEST_F(HubTest, RightClickWithTheMascotAwayPlaysTheRecordingAtOnceWhateverTheVoice)
{
    open();
    ASSERT_EQ(shell::run().myvoice, vbTrue);
    // A hidden mascot counts as away, so the recording plays at once, even with the voice setting
    // on.
    agent.hide();
    driver->click(entry("Imgcopy"), Qt::RightButton);
    EXPECT_EQ(sound.played().last(), shared("trace"));
    EXPECT_TRUE(agent.spoken().isEmpty());

    agent.show();
    // One pixel off the home point is enough for the mascot to count as away.
    agent.setLeft(frmmoreactivities().home().x() + 1);
    agent.setTop(frmmoreactivities().home().y());
    clock.advanceMs(2000);
    // Imgcommon is a control array; element 1 is the one clicked.
    driver->click(frmmoreactivities().control<Control>(QStringLiteral("Imgcommon"), 1), Qt::RightButton);
    EXPECT_EQ(sound.played().last(), shared("common"));
    EXPECT_TRUE(agent.spoken().isEmpty());
}

TEST_F(HubTest, HumanVoiceRecordingPlaysOnTheSixteenthFreeTickThenTheMascotWalksHome)
{
    auto &hub = open();
    // Voice off with the mascot at home: the right click starts Tmrvoice instead of playing
    // anything.
    shell::run().myvoice = vbFalse;
    mascotAtHome();
    driver->click(entry("Imgsettings"), Qt::RightButton);
    // Nothing for the entry is played at the moment of the click.
    EXPECT_TRUE(sound.played().filter(QStringLiteral("settings")).isEmpty());
    clock.advanceMs(5000);
    // After five seconds exactly one shared recording has played, the settings one.
    EXPECT_EQ(sound.played().filter(QStringLiteral("shared")), QStringList{shared("settings")});
    // The MoveTo call is matched by its prefix, so only the home coordinates are checked and any
    // further arguments may be anything.
    EXPECT_FALSE(agent.callsStartingWith(QStringLiteral("MoveTo(%1,%2").arg(hub.home().x()).arg(hub.home().y())).isEmpty())
        << agent.calls().join(QLatin1Char('\n')).toStdString();
}

TEST_F(HubTest, HelpOnAClickOnTheMascot)
{
    open();
    mascotAtHome();
    // A click on the mascot while it stands at home gives spoken help with the help animation.
    agent.fireClick();
    EXPECT_TRUE(agent.played().contains(QStringLiteral("help")));
    EXPECT_TRUE(agent.spoken().contains(
        QStringLiteral("click on the pictures and letters with your right mouse button to find out what they do")));
    clock.advanceMs(5000);
    // Forty pixels off home, the same click plays the help recording instead.
    agent.setLeft(frmmoreactivities().home().x() + 40);
    agent.fireClick();
    EXPECT_TRUE(sound.played().contains(shared("mactivehelp"))) << sound.played().join(QLatin1Char(' ')).toStdString();
}

TEST_F(HubTest, EveryEntryOpensTheOneWindowWhoseRowNamesIt)
{
    using shell::HubEntry;
    for (HubEntry entry : {HubEntry::Letpic, HubEntry::Pictoletter, HubEntry::Common, HubEntry::Key, HubEntry::Copy,
                           HubEntry::Score, HubEntry::Sentence, HubEntry::Catch, HubEntry::Listen, HubEntry::Settings,
                           HubEntry::Back}) {
        // Adds one for each window row whose hubentry equals this entry, so a missing row gives 0
        // and a duplicated row gives 2.
        int rows = 0;
        for (const shell::WindowRow &row : shell::windowrows())
            rows += row.hubentry == entry;
        EXPECT_EQ(rows, 1) << int(entry);
    }
    // Spot checks that the looked-up row carries the window the entry is meant to open.
    EXPECT_EQ(shell::hubentryrow(HubEntry::Copy)->id, frmtraceForm::windowid);
    EXPECT_EQ(shell::hubentryrow(HubEntry::Score)->id, frmhitsForm::windowid);
    EXPECT_EQ(shell::hubentryrow(HubEntry::Back)->id, shell::mainmenuwindow);
}

TEST_F(HubTest, ScoreOpensItsWindowAndHidesTheHub)
{
    auto &hub = open();
    driver->click(entry("Lblscore"), Qt::LeftButton);
    FormDriver::settle();
    // The hub stays loaded but is hidden and loses its focus flag while the score window is in
    // front, and the mascot is hidden.
    EXPECT_FALSE(hub.isVisible());
    EXPECT_TRUE(hub.isLoaded());
    EXPECT_EQ(hub.myfocus, vbFalse);
    EXPECT_TRUE(shell::infront(frmhitsForm::windowid));
    EXPECT_FALSE(agent.visible());
}

TEST_F(HubTest, ListenAndSpeakOpensWithTheMascotShown)
{
    open();
    agent.show(true); // back at the hub from another window
    clock.advanceMs(1000);
    driver->click(entry("Imglisten"), Qt::LeftButton);
    FormDriver::settle();
    // Two seconds after the listen window opens, the mascot is still visible.
    clock.advanceMs(2000);
    EXPECT_TRUE(shell::infront(FrmlistenForm::windowid));
    EXPECT_TRUE(agent.visible());
}

TEST_F(HubTest, BackUnloadsTheHubAndTheMainMenuGetsItsMusicBack)
{
    auto &hub = open();
    driver->click(entry("Imgback"), Qt::LeftButton);
    FormDriver::settle();
    // Back unloads the hub rather than hiding it, the main menu is shown with its focus and music
    // again, and its lost focus handler has run once.
    EXPECT_FALSE(hub.isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_EQ(frmstart().myfocus, vbTrue);
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
    EXPECT_EQ(frmstart().lostfocuscount, 1);
}

TEST_F(HubTest, ScoreCountsAfreshAtEveryLoad)
{
    auto &hub = open();
    // Three score intervals give a count of 3.
    clock.advanceMs(3 * 2915);
    EXPECT_EQ(hub.scorecount(), 3);
    driver->click(entry("Imgback"), Qt::LeftButton);
    FormDriver::settle();
    open();
    // Reopening the hub after an unload starts the count at 0 and shows the "Score" caption again.
    EXPECT_EQ(hub.scorecount(), 0);
    EXPECT_EQ(label("Lblscore")->caption(), QStringLiteral("Score"));
}

TEST_F(HubTestAt800, LoadsScaledAtTheLargerScreenWithASideTaskbar)
{
    auto &hub = open(MenuGeometry::screen800(QStringLiteral("left")));
    // At 800 pixels wide the hub is 12000 twips wide.
    EXPECT_EQ(hub.widthTwips(), 12000);
    // Positions grow by 1.25: 8280 twips becomes 10350.
    EXPECT_EQ(entry("Imgback")->leftTwips(), int(8280 * 1.25));
    EXPECT_DOUBLE_EQ(label("Lblletpic")->fontSize(), 26 * 1.25);
    // The score label's font grows by 8580 / 6780 instead of 1.25: 22 points become about 27.84.
    EXPECT_NEAR(label("Lblscore")->fontSize(), 22 * 8580.0 / 6780.0, 1e-3);
}

// The six entries that show neither a letter nor a card take their pictures
// from the media tree; without the tree each still shows a picture, and
// stderr names the missing file.
TEST_F(HubTest, EntryPicturesComeFromTheMediaTreeOrStandInWhenMissing)
{
    const struct {
        const char *control;
        menu::HubEntry entry;
        QColor colour;
    } cases[] = {
        {"imgkey", menu::HubEntry::Key, QColor(200, 0, 0)},     {"Imgcopy", menu::HubEntry::Copy, QColor(0, 200, 0)},
        {"Imgcatch", menu::HubEntry::Catch, QColor(0, 0, 200)}, {"Imglisten", menu::HubEntry::Listen, QColor(200, 200, 0)},
        {"Imgsettings", menu::HubEntry::Settings, QColor(0, 200, 200)},
    };
    // Writes a picture of a single colour at each entry's media path, so the colour seen after
    // load proves the file itself was read.
    for (const auto &c : cases)
        putPicture(menu::hubpicture(c.entry).path, c.colour);
    // Stderr is captured only while the hub loads, so any missing file named in it comes from the
    // load.
    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();
    for (const auto &c : cases) {
        const QImage shown = frmmoreactivities().control<Image>(QLatin1String(c.control))->picture().toImage();
        ASSERT_FALSE(shown.isNull()) << c.control;
        // The centre pixel is compared, so the check holds whatever size the image is shown at.
        EXPECT_EQ(shown.pixelColor(shown.width() / 2, shown.height() / 2), c.colour) << c.control;
    }
    // The back picture is not on the drive.
    EXPECT_FALSE(frmmoreactivities().control<Image>(QStringLiteral("Imgback"))->picture().isNull());
    // The back picture's path is named on stderr, and a picture is still shown for it.
    EXPECT_NE(err.find("art\\hubback.bmp"), std::string::npos) << err;
}

TEST_F(HubTest, CatchTheLetterWelcomeSurvivesTheHubLettingGoOfTheMascot)
{
    open();
    mascotAtHome();
    driver->click(entry("Imgcatch"), Qt::LeftButton);
    FormDriver::settle();
    ASSERT_TRUE(shell::infront(FrmcatchForm::windowid));
    // Whatever the hub stops comes before the welcome, which is then heard whole.
    const QStringList &calls = agent.calls();
    // The welcome is found by its exact Speak call in the mascot log.
    const int welcome = calls.indexOf(QStringLiteral("Speak(drag my head to the letter)"));
    ASSERT_GE(welcome, 0);
    // Each Stop comes before the welcome, so nothing the hub stops on its way out can cut it
    // short.
    EXPECT_LT(calls.lastIndexOf(QStringLiteral("Stop")), welcome);
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("drag my head to the letter"),
                                           QStringLiteral("or double click my head to go back")}));
    // The welcome is still the request in progress once the window is settled.
    EXPECT_EQ(agent.runningRequest(), QStringLiteral("Speak(drag my head to the letter)"));
}

TEST_F(HubTest, ScoreHidesTheMascotEvenThoughTheHubStopsItOnTheWay)
{
    open();
    mascotAtHome();
    ASSERT_TRUE(agent.visible());
    driver->click(entry("Lblscore"), Qt::LeftButton);
    FormDriver::settle();
    // Two seconds later the mascot is still hidden, though the hub stopped it while leaving.
    clock.advanceMs(2000);
    ASSERT_TRUE(shell::infront(frmhitsForm::windowid));
    EXPECT_FALSE(agent.visible());
}
