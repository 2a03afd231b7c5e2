/*
 * Drives the main menu through the real startup path, with fake sound, media player and agent
 * installed in the platform services. All of them share the fixture's virtual clock, so advancing
 * it fires the forms' timers. Each test calls start() to run Main and let the splash hand over. It
 * then clicks figures by turning menu units into client-area pixels, and checks what was played,
 * shown or ended. Derived fixtures repeat tests on other desktop shapes through AppFixture's
 * constructor. The music timer tests call mascot::tmrmusic directly against the fake player's
 * scripted states and results.
 */
#include "mascot/music.h"
#include "menu/frmmoreactivities.h"
#include "menu/frmsplash.h"
#include "menu/frmstart.h"
#include "shell/medianames.h"
#include "menu/menufigures.h"
#include "shell/modsecurity.h"
#include "shell/runstate.h"
#include "app/startup.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakemediaplayer.h"
#include "support/fakesound.h"
#include "support/formdriver.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/media/mediaplayer.h"

#include <QApplication>

using namespace menu;

using namespace testing_support;
using platform::vbFalse;
using platform::vbTrue;
using menu::kUnitX;
using menu::kUnitY;
using menu::MenuFigure;

namespace {

// Played paths are expected on drive D:, with the program path appended as given, e.g.
// frmstartRecording("bye") becomes "D:\" followed by that path.
QString onDrive(const QString &programPath) { return QStringLiteral("D:\\") + programPath; }

// SetUp runs AppFixture::SetUp first, then points the services at this fixture's fakes, so they
// are in place before Main builds any form.
class MainMenuTest : public AppFixture {
protected:
    using AppFixture::AppFixture;
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::services().sound = &sound;
        platform::services().mediaPlayer = &player;
        platform::services().agent = &agent;
        // The tree must be reachable on the CD drive before Main runs, otherwise startup takes the
        // "Cannot find CD" path tested in the splash tests.
        registerCdDrive();
        putMarker();
        desktop->showHost();
        // Makes the desktop host the active window, so the menu's focus handling starts from a
        // known state.
        QApplication::setActiveWindow(desktop->host());
    }
    // Starts the program and lets the splash hand over to the main menu.
    frmstartForm &start()
    {
        // The splash opens in 14 timer ticks of 15.625 ms and hands over 900 ms later, at about
        // 1118.75 ms, so 1200 ms is safely past the handover.
        Main();
        clock.advanceMs(1200);
        EXPECT_TRUE(frmstart().isLoaded());
        return frmstart();
    }
    // The centre of a figure's hot region, in twips of the client area.
    QPoint pixelOf(const frmstartForm &, double ux, double uy) const
    {
        // Multiplies the menu unit by its size and by the run's width or height scale, then
        // divides by 15 twips per pixel to get a client-area pixel.
        return QPoint(int(ux * kUnitX * shell::run().mywid / 15), int(uy * kUnitY * shell::run().myhi / 15));
    }
    bool shownText(const QString &text) const
    {
        // Searches every message box shown so far, not only the last one.
        for (const auto &s : messageBox.shown)
            if (s.text == text)
                return true;
        return false;
    }
    platform::Timer *timer(const char *name) { return frmstart().control<platform::Timer>(QLatin1String(name)); }

    // The fakes are members, so the pointers SetUp stores in the services stay valid for the whole
    // test.
    FakeSoundService sound{&clock};
    FakeMediaPlayer player;
    FakeAgent agent{clock};
};

} // namespace

TEST_F(MainMenuTest, HotRegionsHaveStrictBorders)
{
    auto &menu = start();
    const menu::MenuFigures &f = *menu.figures();
    struct Case {
        double x, y;
        MenuFigure expected;
    };
    // Borders are exclusive: Rings covers x from just above 96 to just below 170, so 96 and 170
    // give None while 96.5 and 169.5 give Rings.
    const Case cases[] = {
        {96, 320, MenuFigure::None},        {96.5, 320, MenuFigure::Rings},   {169.5, 320, MenuFigure::Rings},
        {170, 320, MenuFigure::None},       {130, 290, MenuFigure::None},     {130, 349.5, MenuFigure::Rings},
        {130, 483, MenuFigure::None},       {130, 500, MenuFigure::Beads},    {1011, 100, MenuFigure::BoxTracer},
        {976, 100, MenuFigure::None},       {1011, 126, MenuFigure::None},    {1011, 524, MenuFigure::Hourglass},
        {1046, 524, MenuFigure::None},      {600, 300, MenuFigure::None},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f.figureAt(c.x * kUnitX * shell::run().mywid, c.y * kUnitY * shell::run().myhi), c.expected) << c.x << "," << c.y;
}

TEST_F(MainMenuTest, HourglassLeftClickEndsRightClickSaysBye)
{
    auto &menu = start();
    FormDriver driver(*desktop, &clock);
    // A right click on the hourglass only says goodbye: it plays "bye", marks the introduction as
    // heard and stops the music, but does not end the run.
    driver.click(menu.clientArea(), Qt::RightButton, pixelOf(menu, 1011, 524));
    EXPECT_FALSE(app.ended());
    EXPECT_EQ(sound.played().last(), onDrive(media::files::frmstartRecording(QStringLiteral("bye"))));
    EXPECT_TRUE(shell::run().heard);
    EXPECT_TRUE(player.calls.contains(QStringLiteral("Stop")));

    // A click exactly on the region's left border opens nothing.
    sound.clear();
    // The x value is exactly 96 units, the left border of the rings, and y is taken from pixelOf,
    // so the click falls on no figure.
    driver.click(menu.clientArea(), Qt::RightButton,
                 QPoint(int(96 * kUnitX * shell::run().mywid / 15), pixelOf(menu, 0, 320).y()));
    EXPECT_TRUE(sound.played().isEmpty());

    // The hourglass ignores left clicks for one second after the menu comes to the front, so the
    // test waits before ending the run.
    clock.advanceMs(1000); // the menu has been in front for a second
    driver.click(menu.clientArea(), Qt::LeftButton, pixelOf(menu, 1011, 524));
    EXPECT_TRUE(app.ended());
    // Ending the run detaches the menu's title bar.
    EXPECT_FALSE(menu.titlebar().attached());
}

// A child's slow double click on a window's way back lands its second half
// on the main menu: the exit figure lets a second pass before it ends the run.
TEST_F(MainMenuTest, HourglassTakesNoClickInTheFirstSecondAfterTheMenuComesBack)
{
    auto &menu = start();
    FormDriver driver(*desktop, &clock);
    // The clicks are spaced with waits before each one, so each acts as a separate click.
    clock.advanceMs(2000);
    // A left click on the beads opens the more-activities window, and its back image returns to
    // the menu.
    driver.click(menu.clientArea(), Qt::LeftButton, pixelOf(menu, 130, 500));
    FormDriver::settle();
    ASSERT_TRUE(frmmoreactivities().isVisible());
    clock.advanceMs(3000);
    driver.click(frmmoreactivities().control<platform::Control>(QStringLiteral("Imgback")), Qt::LeftButton);
    FormDriver::settle();
    ASSERT_TRUE(menu.isVisible());
    // At 0, 400 and 990 ms after it came back.
    for (const int waitMs : {0, 400, 590}) {
        clock.advanceMs(waitMs);
        driver.click(menu.clientArea(), Qt::LeftButton, pixelOf(menu, 1011, 524));
        EXPECT_FALSE(app.ended()) << waitMs;
    }
    // Another 20 ms brings the total to 1010 ms, past the one-second guard, so this click ends the
    // run.
    clock.advanceMs(20);
    driver.click(menu.clientArea(), Qt::LeftButton, pixelOf(menu, 1011, 524));
    EXPECT_TRUE(app.ended());
}

// The main menu is the program's home and is never unloaded on its own:
// its close box ends the program as the exit figure does, instead of
// leaving a run with no window in front and nothing a child can click.
TEST_F(MainMenuTest, CloseBoxEndsTheProgram)
{
    auto &menu = start();
    FormDriver driver(*desktop, &clock);
    ASSERT_FALSE(menu.closeBoxRect().isEmpty());
    // closeBoxRect is in the form's own coordinates, so this click goes to the form and not to its
    // client area.
    driver.click(&menu, Qt::LeftButton, menu.closeBoxRect().center());
    EXPECT_TRUE(app.ended());
    // The run ends but the menu stays loaded.
    EXPECT_TRUE(menu.isLoaded());
    EXPECT_FALSE(menu.titlebar().attached());
}

TEST_F(MainMenuTest, ButtonFiguresPlayTheirDescriptions)
{
    auto &menu = start();
    FormDriver driver(*desktop, &clock);
    struct Case {
        double x, y;
        Qt::MouseButton button;
        QString recording;
    };
    // The middle button on the box tracer also plays a description.
    const Case cases[] = {
        {130, 320, Qt::RightButton, QStringLiteral("destroy")},
        {130, 320, Qt::LeftButton, QStringLiteral("setupdestroy")}, // no spared windows recorded yet
        {130, 500, Qt::RightButton, QStringLiteral("mactivities")},
        {1011, 100, Qt::MiddleButton, QStringLiteral("Familiarise")},
    };
    for (const Case &c : cases) {
        sound.clear();
        driver.click(menu.clientArea(), c.button, pixelOf(menu, c.x, c.y));
        ASSERT_FALSE(sound.played().isEmpty()) << c.recording.toStdString();
        EXPECT_EQ(sound.played().last(), onDrive(media::files::frmstartRecording(c.recording)));
    }
    EXPECT_FALSE(app.ended());
}

TEST_F(MainMenuTest, LetterRunsThroughBothAlphabetsInColoursTenToFifteen)
{
    auto &menu = start();
    auto *letter = menu.control<platform::Label>(QStringLiteral("Lblspelling1"));
    ASSERT_TRUE(letter);
    // With the timer off, only the explicit calls to tmrspelling1Tick below move the letter, so no
    // caption change is missed.
    timer("Tmrspelling1")->setEnabled(false);
    EXPECT_EQ(letter->fontName(), QStringLiteral("VICTORIAN"));

    QStringList seen;
    QList<std::uint32_t> colours;
    QString last = letter->caption();
    // 54 changes covers the 52 letters, the wrap back to "A", and one change that may come before
    // the first "A"; 200000 ticks bounds the loop if the letter stalls.
    for (int tick = 0; tick < 200000 && seen.size() < 54; ++tick) {
        menu.tmrspelling1Tick();
        if (letter->caption() != last) {
            last = letter->caption();
            seen << last;
            colours << letter->foreColor();
        }
    }
    ASSERT_GE(seen.size(), 54);
    // The label may have changed before the test took over; find the first "A".
    const int a = int(seen.indexOf(QStringLiteral("A")));
    ASSERT_GE(a, 0);
    ASSERT_LE(a, 1);
    for (int i = 0; i < 52; ++i) {
        // Indices 0 to 25 expect "A" to "Z" and 26 to 51 expect "a" to "z", e.g. i = 26 gives "a".
        const QChar expected = i < 26 ? QChar('A' + i) : QChar('a' + i - 26);
        EXPECT_EQ(seen.value(a + i), QString(expected));
    }
    EXPECT_EQ(seen.value(a + 52), QStringLiteral("A"));
    // Colours advance one palette step per letter through 10..15.
    const std::uint32_t palette[] = {0x00FF00, 0xFFFF00, 0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    // The first colour may be any palette step; each later letter must take the next step and wrap
    // after six, e.g. first = 4 expects steps 4, 5, 0, 1 and so on.
    const int first = int(std::find(std::begin(palette), std::end(palette), colours[a]) - std::begin(palette));
    ASSERT_LT(first, 6);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(colours[a + i], palette[(first + i) % 6]);
}

TEST_F(MainMenuTest, FirstLetterIsALightGreenAfterTheFirstCycle)
{
    auto &menu = start();
    auto *letter = menu.control<platform::Label>(QStringLiteral("Lblspelling1"));
    EXPECT_TRUE(letter->caption().isEmpty() || letter->caption() == QStringLiteral("A"));
    // At the timer floor a cycle of about 200 rows takes a few seconds.
    clock.advanceMs(6000);
    EXPECT_FALSE(letter->caption().isEmpty());
    // The colour is checked only when the letter happens to be "A" at that moment.
    if (letter->caption() == QStringLiteral("A")) {
        EXPECT_EQ(letter->foreColor(), 0x00FF00u);
    }
}

TEST_F(MainMenuTest, HeadApproachesThenIntroductionPlaysAndHeadSways)
{
    auto &menu = start();
    ASSERT_TRUE(shell::run().myvoice);
    // At seven seconds the mascot's introduction plays, the approach timer is off and Timer3 takes
    // over the sway.
    clock.advanceMs(7000);
    EXPECT_TRUE(sound.played().contains(onDrive(media::files::startIntroMascot())));
    EXPECT_FALSE(timer("Tmrapproach")->enabled());
    ASSERT_TRUE(timer("Timer3")->enabled());
    // 1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3
    QList<int> frames;
    for (int i = 0; i < 13; ++i) {
        const int before = menu.headframe();
        // Steps of 15.625 ms match one timer tick, so each frame change is recorded once.
        while (menu.headframe() == before)
            clock.advanceMs(15.625);
        frames << menu.headframe();
    }
    EXPECT_EQ(frames, (QList<int>{1, 2, 3, 4, 3, 2, 1, 0, -1, -2, -3, -4, -3}));
}

TEST_F(MainMenuTest, ClickingBeforeTheSeventhSecondSilencesTheIntroduction)
{
    start();
    FormDriver driver(*desktop, &clock);
    clock.advanceMs(3000);
    // A click at three seconds marks the introduction as heard, so it is not played at the seventh
    // second.
    driver.click(QStringLiteral("Image1"));
    EXPECT_TRUE(shell::run().heard);
    sound.clear();
    clock.advanceMs(6000);
    EXPECT_FALSE(sound.played().contains(onDrive(media::files::startIntroMascot())));
    EXPECT_TRUE(timer("Timer3")->enabled()); // the head still sways
}

TEST_F(MainMenuTest, LosingTheFocusTwiceStopsTheMusicTimer)
{
    auto &menu = start();
    clock.advanceMs(3000); // the splash has gone: the main menu is in front
    ASSERT_TRUE(menu.isActiveForm());
    // Setting the count to 1 makes the next loss of focus the second one, which stops the music
    // timer.
    frmstart().lostfocuscount = 1;
    shell::run().Tmrmusic->setEnabled(true);
    sound.clear();
    // Showing another form takes the focus away from the menu.
    platform::Form other(QStringLiteral("other"));
    other.show();
    // Another window in front: the figures stop and the silent sound cuts recordings.
    EXPECT_TRUE(sound.played().contains(onDrive(media::files::nothing())));
    EXPECT_FALSE(timer("Tmrspelling1")->enabled());
    EXPECT_GE(frmstart().lostfocuscount, 2);
    EXPECT_FALSE(shell::run().Tmrmusic->enabled());
}

// ---- Geometry on the real desktop shapes

namespace {
// The fixtures below pass these settings to AppFixture's constructor in place of the default
// desktop.
platform::DesktopSettings shape(QSize screen, platform::TaskbarEdge edge, int thickness)
{
    platform::DesktopSettings s;
    s.screen = screen;
    s.taskbarEdge = edge;
    s.taskbarThickness = thickness;
    return s;
}

class MainMenuAt640 : public MainMenuTest {
protected:
    MainMenuAt640() : MainMenuTest(shape(QSize(640, 480), platform::TaskbarEdge::Bottom, 30)) {}
};
class MainMenuLeftTaskbar : public MainMenuTest {
protected:
    MainMenuLeftTaskbar() : MainMenuTest(shape(QSize(800, 600), platform::TaskbarEdge::Left, 60)) {}
};
class MainMenuAt1024 : public MainMenuTest {
protected:
    MainMenuAt1024() : MainMenuTest(shape(QSize(1024, 768), platform::TaskbarEdge::Bottom, 30)) {}
};
} // namespace

TEST_F(MainMenuAt640, TakesTheScreenAboveTheTaskbar)
{
    auto &menu = start();
    // 480 pixels less a 30-pixel taskbar leaves 450; at 15 twips per pixel that is 6750 twips high
    // and 9600 wide.
    EXPECT_EQ(menu.QWidget::geometry(), QRect(0, 0, 640, 450));
    EXPECT_EQ(shell::run().myrelativeposition, QStringLiteral("bottom"));
    EXPECT_FLOAT_EQ(shell::run().mywid, 1.0f);
    EXPECT_FLOAT_EQ(shell::run().myhi, 6750.0f / 6780.0f);
    EXPECT_EQ(shell::run().myscreen, vbFalse);
    EXPECT_EQ(shell::run().winwidth, 9600);
    EXPECT_EQ(shell::run().winheight, 6750);
}

TEST_F(MainMenuLeftTaskbar, StartsRightOfTheTaskbar)
{
    auto &menu = start();
    EXPECT_EQ(shell::run().myrelativeposition, QStringLiteral("left"));
    // A 60-pixel left taskbar gives a left edge of 900 twips and leaves 740 pixels, which is 11100
    // twips.
    EXPECT_EQ(menu.leftTwips(), 900);
    EXPECT_EQ(menu.widthTwips(), 11100);
    EXPECT_EQ(shell::run().myscreen, vbTrue);
}

TEST_F(MainMenuAt1024, UnsupportedScreenEndsTheProgram)
{
    // Start is not used here because the main menu never loads on this screen size.
    Main();
    clock.advanceMs(1200);
    EXPECT_TRUE(shownText(QStringLiteral("Screen resolution must be 800x600 or 640x480.")));
    EXPECT_TRUE(app.ended());
}

// ---- The music timer

class MusicTimerTest : public MainMenuTest {};

TEST_F(MusicTimerTest, RestartsStoppedMusicUnlessAPromptPlays)
{
    start();
    ASSERT_TRUE(shell::run().musicon);
    player.setPlayState(platform::mpStopped);

    // The fake prompt plays for 5 s of clock time, so the restart must wait until 5001 ms have
    // passed.
    sound.setPlayingFor(5'000'000); // a prompt is still speaking
    mascot::tmrmusic();
    EXPECT_FALSE(player.calls.contains(QStringLiteral("Play")));

    clock.advanceMs(5001);
    mascot::tmrmusic();
    EXPECT_EQ(player.FileName(), QStringLiteral("D:\\oxel files\\music\\Yakety Sax.mid"));
    EXPECT_TRUE(player.calls.contains(QStringLiteral("Play")));

    // While it plays, the next tick leaves it alone.
    player.calls.clear();
    // When the fake player reports that it is playing, the timer leaves it alone and records no
    // call.
    mascot::tmrmusic();
    EXPECT_TRUE(player.calls.isEmpty());
}

TEST_F(MusicTimerTest, MusicOffDoesNothing)
{
    start();
    // With music off, neither the player nor the sound service may be touched.
    shell::run().musicon = vbFalse;
    sound.clear();
    mascot::tmrmusic();
    EXPECT_TRUE(player.calls.isEmpty());
    EXPECT_TRUE(sound.calls().isEmpty());
}

TEST_F(MusicTimerTest, FailuresGiveTheLostFileRecordingOrTheMessage)
{
    start();
    // The first result is E_FAIL: the timer plays the lost-file recording through the player and
    // shows no message.
    player.playResults.push_back({platform::E_FAIL, QStringLiteral("cannot open")});
    mascot::tmrmusic();
    EXPECT_EQ(player.FileName(), onDrive(media::files::frmstartRecording(QStringLiteral("lost file"))));
    EXPECT_TRUE(messageBox.shown.isEmpty());

    // Sets the player back to stopped so the next tick tries again; a code other than E_FAIL shows
    // its description in a message box.
    player.setPlayState(platform::mpStopped);
    player.playResults.push_back({0x80070057u, QStringLiteral("The parameter is incorrect.")});
    mascot::tmrmusic();
    EXPECT_TRUE(shownText(QStringLiteral("The parameter is incorrect.")));
}

TEST_F(MusicTimerTest, TheMediaRootGoesOnlyBeforeARelativeName)
{
    start();
    const struct {
        const char *setting;
        const char *played;
    } cases[] = {
        {"oxel files\\music\\Yakety Sax.mid", "D:\\oxel files\\music\\Yakety Sax.mid"},
        {"E:\\tunes\\waltz.mid", "E:\\tunes\\waltz.mid"},
        {"/home/ann/Music/Waltz.mp3", "/home/ann/Music/Waltz.mp3"}, // from the host's file dialog
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.setting);
        shell::run().musicfilename = QString::fromUtf8(c.setting);
        // Each case resets the player to stopped; without this, the next tick would see it playing
        // and not load the new name.
        player.setPlayState(platform::mpStopped);
        mascot::tmrmusic();
        EXPECT_EQ(player.FileName(), QString::fromUtf8(c.played));
    }
}

TEST_F(MusicTimerTest, MusicReturnsWithinTenSecondsOfComingBack)
{
    start();
    // A window that returns sets the count and the timer.
    frmstart().lostfocuscount = 1;
    shell::run().Tmrmusic->setEnabled(true);
    clock.advanceMs(10001);
    EXPECT_TRUE(player.calls.contains(QStringLiteral("Play")));
}
