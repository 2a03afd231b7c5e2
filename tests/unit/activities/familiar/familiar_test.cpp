// Familiarise, driven like a child would: clicks on the arrow, drags of
// its thumb, clicks on letters and cards, on virtual time.
#include "activities/familiar/familiar.h"
#include "activities/frame/lettercard.h"

#include "../activityfixture.h"

#include "menu/frmstart.h"
#include "menu/menufigures.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <gtest/gtest.h>

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

class FamiliarTest : public ActivityFixture {
protected:
    void open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        leaveMainMenuFor(FrmfamiliarForm::windowid);
    }
    // Items are a control array, Label1(0) up to Label1(kItems - 1), each with an Image1 card at
    // the same index.
    Label *label(int i) const { return familiar().control<Label>(QStringLiteral("Label1(%1)").arg(i)); }
    Image *image(int i) const { return familiar().control<Image>(QStringLiteral("Image1(%1)").arg(i)); }
    Image *img(const char *name) const { return familiar().control<Image>(QLatin1String(name)); }
    Image *scrollbar() const { return img("Imgscroll"); }
    Image *thumb() const { return img("Imgmid"); }
    // A click on the scroll bar `twips` from its left edge (at scale 1).
    void clickScrollAt(int twips) { driver->click(scrollbar(), Qt::LeftButton, QPoint(twips / 15, 20)); }
    QString captions() const
    {
        QString s;
        // Only visible labels are joined, so a page of eight items gives eight letters.
        for (int i = 0; i < FrmfamiliarForm::kItems; ++i)
            if (label(i)->visibleProperty())
                s += label(i)->caption();
        return s;
    }
    QString played(const char *path) const { return onDrive(QLatin1String(path)); }
};

} // namespace

TEST_F(FamiliarTest, OpensOnTheFirstPageWithOnlyTheBackImage)
{
    open();
    auto &w = familiar();
    EXPECT_EQ(w.caption(), QStringLiteral("  Familiarise"));
    EXPECT_EQ(w.myfocus, vbTrue);
    EXPECT_EQ(w.scrollpage, 0);
    EXPECT_EQ(captions(), QStringLiteral("ABCDEFGHI"));
    EXPECT_EQ(thumb()->x(), twipsToPixels(2570));
    ASSERT_NE(img("Imgback"), nullptr);
    EXPECT_EQ(img("Imgback")->toolTip(), QStringLiteral("back"));
    for (const char *absent : {"Imgsequential", "Imgrandom", "Imgstart"})
        EXPECT_EQ(img(absent), nullptr) << absent;
    EXPECT_NE(w.control<Timer>(QStringLiteral("Tmrpemmick")), nullptr);
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("shrink")});
    // The letters stand to the left of their cards, three rows of three.
    EXPECT_EQ(label(4)->leftTwips(), 360 + 3120);
    EXPECT_EQ(label(4)->topTwips(), 600 + 1560);
    EXPECT_EQ(image(4)->leftTwips(), 1440 + 3120);
    EXPECT_EQ(label(3)->foreColor(), 0x00FF00u);
}

TEST_F(FamiliarTest, TheBarsZonesChooseThePage)
{
    struct Case {
        int b, from, page;
    };
    // Read off these cases: up to 495 is the left arrowhead, one page back and never below 0. From
    // 4575 on is the right arrowhead, one page on and never above 5. In between, page 0 runs 496
    // to 1250, then each page takes 720 twips, up to page 5 at 4131 to 4574.
    const Case cases[] = {
        {0, 0, 0},     {495, 0, 0},    {495, 3, 2},    {496, 3, 0},    {1250, 4, 0}, {1251, 0, 1},
        {1970, 0, 1},  {1971, 0, 2},   {2690, 0, 2},   {2691, 0, 3},   {3410, 0, 3}, {3411, 0, 4},
        {4130, 0, 4},  {4131, 0, 5},   {4574, 0, 5},   {4575, 2, 3},   {4575, 5, 5}, {9000, 0, 1},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FrmfamiliarForm::pageat(c.b, c.from), c.page) << c.b << " from " << c.from;
}

TEST_F(FamiliarTest, ClicksOnTheArrowTurnThePages)
{
    open();
    struct Step {
        int twips; // where the bar is clicked
        int page;
        const char *letters;
    };
    const Step steps[] = {
        {150, 0, "ABCDEFGHI"},  // the left arrowhead on the first page: nothing
        {4950, 1, "JKLMNOPQR"}, // right arrowhead: one page on
        {4950, 2, "STUVWXYZ"},  // eight items
        {4950, 3, "abcdefghi"}, // the small letters follow the capitals
        {4350, 5, "stuvwxyz"},  // the last zone
        {4950, 5, "stuvwxyz"},  // the right arrowhead on the last page: nothing
        {150, 4, "jklmnopqr"},  // the ninth item is back
        {600, 0, "ABCDEFGHI"},
    };
    for (const Step &s : steps) {
        // Steps run in order, so each click starts from the page the step before left.
        clickScrollAt(s.twips);
        EXPECT_EQ(familiar().scrollpage, s.page) << s.twips;
        EXPECT_EQ(captions(), QLatin1String(s.letters)) << s.twips;
        // The thumb must land where thumbleft puts it for the page now shown.
        EXPECT_EQ(thumb()->x(), twipsToPixels(FrmfamiliarForm::thumbleft(s.page))) << s.twips;
        // The ninth card shows only on pages of nine letters.
        EXPECT_EQ(image(8)->visibleProperty(), QByteArray(s.letters).size() == 9) << s.twips;
    }
}

TEST_F(FamiliarTest, TheThumbStopsAtItsEndsAndAFarReleaseTurnsOnePage)
{
    open();
    const QPoint grab = driver->centreOf(thumb());
    const int start = thumb()->x();
    // Left of the first place it cannot go; released there, the first page stays.
    driver->press(grab);
    // A drag leftwards from the first place leaves the thumb where it was.
    driver->moveTo(grab - QPoint(50, 0));
    EXPECT_EQ(thumb()->x(), start);
    driver->release(grab - QPoint(50, 0));
    EXPECT_EQ(familiar().scrollpage, 0);

    driver->press(grab);
    driver->moveTo(grab + QPoint(100, 0));
    EXPECT_EQ(thumb()->x(), start + 100);
    driver->moveTo(grab + QPoint(200, 0));
    EXPECT_EQ(thumb()->x(), start + 200);
    driver->moveTo(grab + QPoint(300, 40)); // past the end, and down: it stays where it was
    EXPECT_EQ(thumb()->x(), start + 200);
    driver->release(grab + QPoint(300, 40)); // beyond the right arrowhead
    // Released beyond the right arrowhead, the page goes one on, from 0 to 1. The thumb snaps to
    // 3290, which is 2570 + 720.
    EXPECT_EQ(familiar().scrollpage, 1);
    EXPECT_EQ(thumb()->x(), twipsToPixels(3290));
    EXPECT_FALSE(familiar().thumbheld);

    // Released in the middle of page 4's zone, the thumb snaps there.
    const QPoint again = driver->centreOf(thumb());
    driver->press(again);
    driver->moveTo(again + QPoint(140, 0));
    driver->release(again + QPoint(140, 0));
    EXPECT_EQ(familiar().scrollpage, 4);
    // 5450 is 2570 + 4 x 720, page 4's place.
    EXPECT_EQ(thumb()->x(), twipsToPixels(5450));
    EXPECT_EQ(captions(), QStringLiteral("jklmnopqr"));
}

TEST_F(FamiliarTest, ALetterOrItsCardPlaysTheLettersRecording)
{
    open();
    struct Case {
        int page;
        int item;
        bool card;
        const char *recording;
    };
    const Case cases[] = {
        {0, 0, false, "oxel files\\picwav\\A.wav"},  {0, 8, true, "oxel files\\picwav\\I.wav"},
        {2, 7, true, "oxel files\\picwav\\Z.wav"},   {3, 0, true, "oxel files\\picwav\\al.wav"},
        {5, 7, false, "oxel files\\picwav\\zl.wav"},
    };
    for (const Case &c : cases) {
        // Puts a bar position 10 twips into the page's zone. Page 0: 2570 - 2040 + 10 = 540, which
        // lies in 496 to 1250. Page 3: 4730 - 2040 + 10 = 2700, which lies in 2691 to 3410.
        familiar().scrollclick = FrmfamiliarForm::thumbleft(c.page) - 2040 + 10;
        familiar().scrollposition();
        sound.clear();
        // The cast gives both branches of ?: the same type.
        driver->click(c.card ? static_cast<QWidget *>(image(c.item)) : label(c.item));
        EXPECT_EQ(soundsPlayed().last(), played(c.recording)) << c.recording;
        // Hearing a letter is not a try; the score stays at 0.
        EXPECT_EQ(shell::run().triescount, 0);
    }
}

TEST_F(FamiliarTest, ALetterClickCutsAPromptShort)
{
    open();
    shell::run().myvoice = vbFalse;
    // While the fake reports speaking, the prompt timer stays on after help and the mascot covers
    // item 6.
    agent.setAudioStatus(kAudioSpeaking);
    auto &w = familiar();
    w.help();
    ASSERT_TRUE(w.prompts().timer()->enabled());
    EXPECT_FALSE(label(6)->visibleProperty()) << "the mascot speaks over item 6";
    agent.clearCalls();
    sound.clear();
    driver->click(label(0));
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop")));
    EXPECT_FALSE(w.prompts().timer()->enabled());
    EXPECT_TRUE(label(6)->visibleProperty());
    EXPECT_TRUE(image(6)->visibleProperty());
    EXPECT_EQ(soundsPlayed(), (QStringList{played("oxel files\\frmstart\\nothing.wav"),
                                           played("oxel files\\picwav\\A.wav")}));
    // Calls the tick by hand, a tick arriving late after the cut.
    w.prompts().timer()->onTimer(); // a tick after the cut plays no prompt
    EXPECT_FALSE(soundsPlayed().contains(played("oxel files\\shared\\familiarhelp.wav")));
}

TEST_F(FamiliarTest, HelpSaysItsLines)
{
    open();
    agent.clearCalls();
    familiar().help();
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("help")});
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("click on a letter"), QStringLiteral("picture"),
                                           QStringLiteral("or the arrow"),
                                           QStringLiteral("or click your right mouse button on the arrow at the right")}));
}

TEST_F(FamiliarTest, BackReturnsWithTheMusicAndAReopeningStartsAtTheFirstPage)
{
    open();
    // 3600 lies in page 4's zone, 3411 to 4130.
    clickScrollAt(3600);
    ASSERT_EQ(familiar().scrollpage, 4);
    driver->click(img("Imgback"));
    EXPECT_FALSE(familiar().isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
    // Opens the window again after the unload, so the page must have started over rather than kept
    // page 4.
    leaveMainMenuFor(FrmfamiliarForm::windowid);
    EXPECT_EQ(familiar().scrollpage, 0);
    EXPECT_EQ(captions(), QStringLiteral("ABCDEFGHI"));
    sound.clear();
    driver->click(label(0));
    EXPECT_EQ(soundsPlayed().last(), played("oxel files\\picwav\\A.wav"));
}

TEST_F(FamiliarTest, TheMainMenusBoxTracerOpensIt)
{
    openMainMenu();
    const double mywid = shell::run().mywid, myhi = shell::run().myhi;
    // The tracer's place is taken from menu units, scaled by the menu's width and height factors,
    // then turned from twips into pixels.
    const QPoint tracer(int(1011 * menu::kUnitX * mywid / 15), int(100 * menu::kUnitY * myhi / 15));
    driver->click(frmstart().clientArea(), Qt::LeftButton, tracer);
    FormDriver::settle();
    ASSERT_TRUE(familiar().isLoaded());
    EXPECT_TRUE(familiar().isVisible());
    EXPECT_EQ(frmstart().myfocus, vbFalse);
    EXPECT_EQ(shell::run().heard, vbTrue);
}

TEST_F(FamiliarTest, TheMascotStandsOverTheBottomLeftItem)
{
    struct Case {
        bool standardtaskbar;
        int x; // pixels from the window's left
    };
    // At exactly the reference width beside a standard taskbar it stands further right.
    const Case cases[] = {{true, 285 / 15}, {false, 165 / 15}};
    for (const Case &c : cases) {
        MenuGeometry g;
        g.standardtaskbar = c.standardtaskbar;
        open(g);
        const int left = familiar().leftTwips() / 15;
        EXPECT_EQ(agent.left(), left + c.x) << c.standardtaskbar;
        // The top offset is 5557.5 - 832.5 = 4725 twips, 315 pixels.
        EXPECT_EQ(agent.top(), familiar().topTwips() / 15 + platform::twipsToPixels(5557.5 - 832.5));
        // Unloaded so that the next case opens a fresh window with its own geometry.
        familiar().unload();
    }
}

TEST_F(FamiliarTest, AMissingCardIsDrawnEmptyWithItsLetterAndNamed)
{
    // Only A's card is on the drive, a red 32 x 24 BMP.
    putPicture(QStringLiteral("oxel files\\picwav\\A.bmp"), Qt::red);
    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(image(0)->picture().toImage().pixelColor(1, 1), QColor(Qt::red));
    const QImage drawn = image(1)->picture().toImage();
    ASSERT_FALSE(drawn.isNull()) << "B has no card in the tree";
    EXPECT_EQ(drawn.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(drawn, activities::emptycard('B').toImage());
    EXPECT_NE(err.find("oxel files\\picwav\\B.bmp"), std::string::npos);
    // A's card was found, so its path is never reported.
    EXPECT_EQ(err.find("oxel files\\picwav\\A.bmp"), std::string::npos);
    // The window goes on: a click on the card plays (or silently misses) the letter.
    driver->click(image(1));
    EXPECT_EQ(soundsPlayed().last(), played("oxel files\\picwav\\B.wav"));
}
