// Match the Letter to the Letter, driven like a child would: drags of the
// letter onto the grid, clicks on the toolbar, on virtual time.
#include "activities/spelling1/spelling1.h"

#include "../activityfixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "platform/forms/toolbar.h"
#include "menu/frmstart.h"
#include "shell/windowtable.h"
#include "shell/runstate.h"
#include "support/fakes.h"

#include <QToolButton>

#include <map>
#include <set>

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

// Turns a character code into a one-character string.
QString letter(int code) { return QString(QChar(code)); }
// Grid box of a letter: capitals 65 to 90 go to boxes 1 to 26, small letters 97 to 122 go to 27 to
// 52 (97 − 70 = 27).
int boxFor(int code) { return code <= 90 ? code - 64 : code - 70; }

// Fixture for Match the Letter to the Letter. Label53 is the letter the child drags; Label1 to
// Label52 are the grid boxes.
class Spelling1Test : public ActivityFixture {
protected:
    using ActivityFixture::ActivityFixture;

    // Opens the window by leaving the main menu for it, with the menu geometry the test chooses.
    void open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        leaveMainMenuFor(spelling1Form::windowid);
    }
    Label *label(const QString &name) const { return spelling1().control<Label>(name); }
    Label *dragBox() const { return label(QStringLiteral("Label53")); }
    Toolbar *toolbar() const { return spelling1().control<Toolbar>(QStringLiteral("Toolbar1")); }
    PictureBox *picture(const QString &name) const { return spelling1().control<PictureBox>(name); }
    void dropOn(int box) { driver->drag(QStringLiteral("Label53"), QStringLiteral("Label%1").arg(box)); }
    // Drops the drag box on the grid box of the letter it shows, which is always a right answer.
    void dropOnItsBox() { dropOn(boxFor(dragBox()->caption().at(0).unicode())); }
    // Right-clicks the toolbar 20 pixels from its left edge, at the given height in pixels.
    void rightClickToolbarAt(int yPixels)
    {
        driver->click(toolbar(), Qt::RightButton, QPoint(20, yPixels));
    }
};

class Spelling1At800 : public Spelling1Test {
protected:
    Spelling1At800() : Spelling1Test(QSize(800, 600)) {}
    // Full-screen geometry on the 800 by 600 screen: 12000 twips wide, a width scale of 12000 /
    // 9600 = 1.25 and a height scale of 8580 / 6780.
    static MenuGeometry fullScreen800()
    {
        MenuGeometry g;
        g.width = 12000;
        g.height = 8580;
        g.mywid = 1.25f;
        g.myhi = 8580.0f / 6780.0f;
        g.myscreen = true;
        return g;
    }
};

} // namespace

TEST_F(Spelling1Test, LoadsInFrontOfTheTitleBarAtTheMainMenusPlace)
{
    open();
    auto &w = spelling1();
    EXPECT_EQ(w.myfocus, vbTrue);
    // The title bar chooses its window by the focus flags: set first, it finds this one.
    EXPECT_TRUE(w.titlebar().attached());
    EXPECT_EQ(w.titlebar().window(), &w);
    EXPECT_TRUE(messageBox.shown.isEmpty());
    EXPECT_EQ(w.caption(), QStringLiteral("  Match the Letter To the Letter"));
    // At the default geometry the window takes the design size of 9600 by 6780 twips, at left 0.
    EXPECT_EQ(w.leftTwips(), 0);
    EXPECT_EQ(w.widthTwips(), 9600);
    EXPECT_EQ(w.heightTwips(), 6780);
    // The first letter is 'A' (65), in order.
    EXPECT_EQ(w.myvalue, 65);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("A"));
    EXPECT_TRUE(toolbar()->isVisible());
    EXPECT_EQ(toolbar()->buttonCount(), 3);
    EXPECT_FALSE(w.icon().isNull());
    EXPECT_EQ(w.icon().size(), QSize(32, 32));
    // The drag box uses a 32 by 32 drag icon and drags automatically.
    EXPECT_EQ(dragBox()->dragIcon().size(), QSize(32, 32));
    EXPECT_EQ(dragBox()->dragMode(), DragMode::Automatic);
}

TEST_F(Spelling1Test, TheGridHoldsTheLettersInFourRowsInTheirColours)
{
    open();
    // Maps each palette index to the letters drawn in that colour. Index 8 is unused and index 0
    // is used.
    const std::map<int, QString> colours = {
        {1, "zAWH"}, {2, "ykVG"}, {3, "xjUF"}, {4, "wiTE"}, {5, "vhSD"}, {6, "ugRC"}, {7, "tfQB"}, {9, "seP"},
        {10, "rdO"}, {11, "qcN"}, {12, "pbM"},  {13, "oaL"}, {14, "nZK"}, {15, "mYJ"}, {0, "lXI"}};
    std::map<QChar, int> colourOf;
    for (const auto &[c, letters] : colours)
        for (QChar ch : letters)
            colourOf[ch] = c;
    // 52 entries, so each letter appears under exactly one colour.
    ASSERT_EQ(colourOf.size(), 52u);
    for (int n = 1; n <= 52; ++n) {
        Label *box = label(QStringLiteral("Label%1").arg(n));
        ASSERT_NE(box, nullptr) << n;
        const QChar ch = box->caption().at(0);
        // Each box shows the character that boxcode gives for its number. It uses that letter's
        // colour and bold 24-point Arial.
        EXPECT_EQ(ch.unicode(), spelling1Form::boxcode(n)) << n;
        EXPECT_EQ(box->foreColor(), toVbColor(paletteColour(colourOf[ch]))) << n;
        EXPECT_EQ(box->fontSize(), 24.0) << n;
        EXPECT_EQ(box->fontName(), QStringLiteral("Arial"));
        EXPECT_TRUE(box->fontBold());
    }
    EXPECT_EQ(label(QStringLiteral("Label27"))->caption(), QStringLiteral("a"));
    // Four rows of thirteen, 720 twips apart.
    const struct {
        int box, left, top;
    } places[] = {{1, 120, 120}, {2, 840, 120}, {13, 8760, 120}, {14, 120, 840}, {27, 120, 1560}, {52, 8760, 2280}};
    for (const auto &p : places) {
        EXPECT_EQ(label(QStringLiteral("Label%1").arg(p.box))->leftTwips(), p.left) << p.box;
        EXPECT_EQ(label(QStringLiteral("Label%1").arg(p.box))->topTwips(), p.top) << p.box;
    }
}

TEST_F(Spelling1Test, EveryDropCountsATryAndOnlyTheSameLetterIsRight)
{
    open();
    struct Drop {
        int box;
        int tries, hits;
        bool right;
    };
    // "a" is no capital "A"; "B" is not "A"; "A" is.
    const Drop drops[] = {{27, 1, 0, false}, {2, 2, 0, false}, {1, 3, 1, true}};
    for (const Drop &d : drops) {
        agent.clearCalls();
        sound.clear();
        dropOn(d.box);
        EXPECT_EQ(shell::run().triescount, d.tries) << d.box;
        EXPECT_EQ(shell::run().hitscount, d.hits) << d.box;
        // A wrong drop plays uhoh and the thinking animation. The drag box stays visible on "A".
        if (!d.right) {
            EXPECT_TRUE(soundsPlayed().contains(onDrive(QStringLiteral("oxel files\\shared\\uhoh.wav")))) << d.box;
            EXPECT_EQ(agent.played(), QStringList{QStringLiteral("thinking")}) << d.box;
            EXPECT_TRUE(dragBox()->isVisible());
            EXPECT_EQ(dragBox()->caption(), QStringLiteral("A"));
        }
    }
}

TEST_F(Spelling1Test, DraggingTheLetterCutsAPromptThatWaits)
{
    open();
    // With the human voice and the agent still speaking, help waits on the prompt timer instead of
    // playing at once.
    shell::run().myvoice = vbFalse;
    agent.setAudioStatus(kAudioSpeaking);
    spelling1().help();
    ASSERT_TRUE(spelling1().prompts().timer()->enabled());
    agent.clearCalls();
    sound.clear();
    QWidget *box = dragBox();
    // Pressing and moving 3 pixels starts the drag. That alone stops the agent, plays the cutting
    // sound and turns off the waiting prompt.
    driver->press(driver->centreOf(box));
    driver->moveTo(driver->centreOf(box) + QPoint(3, 3));
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop")));
    EXPECT_TRUE(soundsPlayed().contains(onDrive(QStringLiteral("oxel files\\frmstart\\nothing.wav"))));
    EXPECT_FALSE(spelling1().prompts().timer()->enabled());
    driver->release(driver->centreOf(box) + QPoint(3, 3));
    EXPECT_EQ(shell::run().triescount, 0); // dropped on itself: no grid box, no try
}

TEST_F(Spelling1Test, ARightDropShowsThePictureSlidesAndDealsTheNextLetter)
{
    putPicture(QStringLiteral("oxel files\\picwav\\A.bmp"), Qt::red);
    open();
    auto &w = spelling1();
    PictureBox *p1 = picture(QStringLiteral("Picture1"));
    PictureBox *p2 = picture(QStringLiteral("Picture2"));
    EXPECT_FALSE(p1->isVisible());
    // The sliding copy, Picture2, starts at 4200 twips.
    EXPECT_EQ(p2->leftTwips(), 4200);
    agent.clearCalls();
    dropOn(1);
    EXPECT_EQ(shell::run().hitscount, 1);
    EXPECT_EQ(soundsPlayed().last(), onDrive(QStringLiteral("oxel files\\picwav\\A.wav")));
    // A 30-pixel taskbar on a 480 screen: the picture is the box's own, at its size.
    EXPECT_TRUE(p1->isVisible());
    EXPECT_EQ(p1->picture().toImage().pixelColor(1, 1), QColor(Qt::red));
    EXPECT_FALSE(dragBox()->isVisible());
    // During a right answer, the drag box and the toolbar hide and the agent hides fast.
    EXPECT_FALSE(toolbar()->isVisible());
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Hide(fast)")));
    EXPECT_FALSE(agent.visible());

    // The copy slides 100 twips a tick; places are kept in whole pixels.
    auto step = [](int twips) { return twipsToPixels(twips + 100) * 15; };
    // After 1 s, ten 100 ms ticks have moved the copy. The letter is still "A" at this point.
    driver->advanceMs(1000);
    int expected = 4200;
    for (int i = 0; i < 10; ++i)
        expected = step(expected);
    EXPECT_TRUE(p2->isVisible());
    EXPECT_EQ(p2->leftTwips(), expected);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("A"));

    // At 2 s the next letter, B, comes. The pictures hide and the copy goes back to 4200 twips,
    // level with Picture1.
    driver->advanceMs(1000);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("B"));
    EXPECT_EQ(w.myvalue, 66);
    EXPECT_TRUE(dragBox()->isVisible());
    EXPECT_TRUE(toolbar()->isVisible());
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Show(fast)")));
    EXPECT_FALSE(p1->isVisible());
    EXPECT_FALSE(p2->isVisible());
    EXPECT_EQ(p2->leftTwips(), 4200);
    EXPECT_EQ(p2->topTwips(), p1->topTwips());
    driver->advanceMs(4000);
    // Four more seconds bring no further letter without another right drop.
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("B")); // one letter per right answer
}

TEST_F(Spelling1At800, OnTheLargeScreenThePictureIsStretchedAndSlidesInScaledSteps)
{
    // On the large screen the letter's picture goes into the stretched images Imgpicture1 and
    // Imgpicture2, and Picture1 stays empty.
    putPicture(QStringLiteral("oxel files\\picwav\\A.bmp"), Qt::blue);
    open(fullScreen800());
    dropOn(1);
    auto *img1 = spelling1().control<Image>(QStringLiteral("Imgpicture1"));
    auto *img2 = spelling1().control<Image>(QStringLiteral("Imgpicture2"));
    EXPECT_EQ(img1->picture().toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_EQ(img2->picture().toImage().pixelColor(1, 1), QColor(Qt::blue));
    EXPECT_TRUE(picture(QStringLiteral("Picture1"))->picture().isNull());
    PictureBox *p2 = picture(QStringLiteral("Picture2"));
    const int start = p2->leftTwips();
    // The start place scales by 1.25: 4200 × 5 / 4 = 5250 twips.
    EXPECT_EQ(start, 4200 * 5 / 4);
    driver->advanceMs(100);
    // One tick moves the copy 90 × 1.25 = 112.5 twips, kept in whole pixels.
    EXPECT_EQ(p2->leftTwips(), twipsToPixels(start + 90 * 1.25) * 15);
}

TEST_F(Spelling1Test, ASmallLetterPlaysTheNamesWithAnL)
{
    // The draw 26.5 / 52 falls in slot 27 of 52, which is "a".
    ScriptedRandom scripted({26.5 / 52}); // k = 27: "a"
    services().random = &scripted;
    putPicture(QStringLiteral("oxel files\\picwav\\al.bmp"), Qt::green);
    open();
    driver->click(QStringLiteral("random"));
    ASSERT_EQ(dragBox()->caption(), QStringLiteral("a"));
    dropOn(27);
    EXPECT_EQ(shell::run().hitscount, 1);
    // Small letters use the file names with an "l" added: al.wav and al.bmp.
    EXPECT_EQ(soundsPlayed().last(), onDrive(QStringLiteral("oxel files\\picwav\\al.wav")));
    EXPECT_EQ(picture(QStringLiteral("Picture1"))->picture().toImage().pixelColor(1, 1), QColor(Qt::green));
}

TEST_F(Spelling1Test, InOrderTheLettersRunThroughCapitalsThenSmallLettersAndAgain)
{
    open();
    QString seen = dragBox()->caption();
    // 52 right drops, each followed by 2 s, run through A to Z, then a to z, and back to A. Every
    // drop counts as both a try and a hit.
    for (int i = 0; i < 52; ++i) {
        dropOnItsBox();
        driver->advanceMs(2000);
        seen += dragBox()->caption();
    }
    EXPECT_EQ(seen, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzA"));
    EXPECT_EQ(shell::run().triescount, 52);
    EXPECT_EQ(shell::run().hitscount, 52);
}

TEST_F(Spelling1Test, ANewVisitStartsAtAInOrderWhateverTheLastOne)
{
    // A draw of 0.9 makes the random letter something other than "A".
    ScriptedRandom scripted({0.9});
    services().random = &scripted;
    open();
    driver->click(QStringLiteral("random"));
    ASSERT_NE(dragBox()->caption(), QStringLiteral("A"));
    driver->click(QStringLiteral("back"));
    leaveMainMenuFor(spelling1Form::windowid);
    // Coming back after going back resets the window to "A" and to in-order mode.
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("A"));
    EXPECT_EQ(spelling1().myvalue, 65);
    EXPECT_EQ(spelling1().randomorder, vbFalse);
}

TEST_F(Spelling1Test, SequentialKeepsTheLetterRandomChangesItAtOnceNeverToTheSame)
{
    // The first draw gives "A", the letter shown: drawn again.
    ScriptedRandom scripted({0.0, 29.5 / 52, 40.5 / 52});
    services().random = &scripted;
    open();
    driver->click(QStringLiteral("sequential"));
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("A"));
    EXPECT_EQ(spelling1().randomorder, vbFalse);
    driver->click(QStringLiteral("random"));
    EXPECT_EQ(spelling1().randomorder, vbTrue);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("d")); // k = 30
    // The random change only replaces the caption: the drag box keeps its 32-point loading size.
    EXPECT_EQ(dragBox()->fontSize(), 32.0); // the caption alone changes
    driver->click(QStringLiteral("sequential"));
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("d"));
    // In order again from "d"; a random letter again after "random".
    dropOn(boxFor('d'));
    driver->advanceMs(2000);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("e"));
    driver->click(QStringLiteral("random"));
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("o")); // k = 41
    dropOn(boxFor('o'));
    // The draw is pushed before the 2 s pass. The next letter after a right drop in random order
    // is drawn at that point.
    scripted.push(20.0 / 52); // k = 21: "U"
    driver->advanceMs(2000);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("U"));
}

TEST(Spelling1Letters, EachDrawStandsForOneOfTheFiftyTwoLettersOtherThanTheOneShown)
{
    // Draw k of 52 stands for "A".."Z" then "a".."z": as many small letters as capitals.
    std::deque<double> draws;
    // Each draw sits in the middle of its slot: (k − 0.5) / 52 gives slot k.
    for (int k = 1; k <= 52; ++k)
        draws.push_back((k - 0.5) / 52);
    ScriptedRandom scripted(draws);
    Services s;
    s.random = &scripted;
    installServices(s);
    QString got;
    // '#' is no letter, so none of the 52 is excluded and the draws map straight onto A to z.
    for (int k = 1; k <= 52; ++k)
        got += letter(spelling1Form::randomletter('#'));
    EXPECT_EQ(got, QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));

    SeededRandom seeded(99);
    s.random = &seeded;
    installServices(s);
    int code = 'A', small = 0;
    // With the seeded draws, 5200 letters never repeat the one before and are always letters.
    // About half, 2600 ± 150, are small letters.
    for (int i = 0; i < 5200; ++i) {
        const int next = spelling1Form::randomletter(code);
        ASSERT_NE(next, code);
        ASSERT_TRUE((next >= 'A' && next <= 'Z') || (next >= 'a' && next <= 'z'));
        small += next >= 'a';
        code = next;
    }
    EXPECT_NEAR(small, 2600, 150);
    // Puts back the default services so later tests do not use this generator.
    installServices({});
}

TEST(Spelling1Letters, InOrderZIsFollowedBySmallAAndSmallZByA)
{
    // Z wraps to "a", and "z" wraps back to "A".
    EXPECT_EQ(spelling1Form::nextinorder('A'), 'B');
    EXPECT_EQ(spelling1Form::nextinorder('Z'), 'a');
    EXPECT_EQ(spelling1Form::nextinorder('m'), 'n');
    EXPECT_EQ(spelling1Form::nextinorder('z'), 'A');
}

TEST_F(Spelling1Test, TheDragBoxFontIs32AtLoadingAnd30FromTheNextLetterOn)
{
    struct Case {
        const char *position;
        bool byHeight; // the taskbar along the top or bottom: the letters follow myhi
    };
    // With the taskbar at the top or bottom, fonts follow myhi. At the left or right, they follow
    // mywid.
    const Case cases[] = {{"bottom", true}, {"top", true}, {"left", false}, {"right", false}};
    for (const Case &c : cases) {
        MenuGeometry g;
        g.mywid = 1.25f;
        g.myhi = 1.3f;
        g.relativeposition = QLatin1String(c.position);
        open(g);
        // fontmean is set after opening. Unloading and reopening makes loading read the new value.
        shell::run().fontmean = 1.5f;
        spelling1().unload();
        leaveMainMenuFor(spelling1Form::windowid);
        // For example, at the bottom s = 1.3 × 1.5 = 1.95, so the drag box is 32 × 1.95 = 62.4
        // points, the grid 46.8, and the next letter 58.5.
        const double s = (c.byHeight ? double(g.myhi) : double(g.mywid)) * 1.5;
        EXPECT_DOUBLE_EQ(dragBox()->fontSize(), 32 * s) << c.position;
        EXPECT_DOUBLE_EQ(label(QStringLiteral("Label9"))->fontSize(), 24 * s) << c.position;
        dropOnItsBox();
        driver->advanceMs(2000);
        EXPECT_DOUBLE_EQ(dragBox()->fontSize(), 30 * s) << c.position;
        spelling1().unload();
    }
}

TEST_F(Spelling1At800, TheRescaledToolbarIsNoTallerThanItsThreeButtons)
{
    open(fullScreen800());
    const QList<QToolButton *> buttons = toolbar()->findChildren<QToolButton *>();
    ASSERT_EQ(buttons.size(), 3);
    int bottom = 0;
    for (const QToolButton *b : buttons)
        bottom = std::max(bottom, b->geometry().bottom() + 1);
    // The toolbar is two pixels taller than the bottom of its lowest button.
    EXPECT_EQ(toolbar()->height(), bottom + 2);
    // Below the last button there is no band that explains "back".
    agent.clearCalls();
    rightClickToolbarAt(toolbar()->height() - 1);
    // A right click on the last pixel row plays at most one animation.
    EXPECT_LE(agent.played().size(), 1);
}

TEST_F(Spelling1Test, TheMascotStandsLeftOfTheDragBox)
{
    open();
    // 1230 right and 3960 down from the window's corner at the reference size.
    EXPECT_EQ(agent.left(), 1230 / 15);
    EXPECT_EQ(agent.top(), 3960 / 15);
    EXPECT_TRUE(agent.visible());
    const QStringList calls = agent.calls();
    EXPECT_LT(calls.indexOf(QStringLiteral("Left=82")), calls.indexOf(QStringLiteral("Show")));
}

TEST_F(Spelling1At800, TheMascotStandsLeftOfTheDragBoxOnTheLargeScreen)
{
    open(fullScreen800());
    // On the large screen: 1755 / 15 = 117 and 5190 / 15 = 346 pixels.
    EXPECT_EQ(agent.left(), 1755 / 15);
    EXPECT_EQ(agent.top(), 5190 / 15);
}

TEST_F(Spelling1At800, TheToolbarSitsBetweenTheDragBoxAndTheRightStripAndKeepsItsWidth)
{
    open(fullScreen800());
    Toolbar *bar = toolbar();
    // The toolbar keeps 855 twips of width. It is centred between the drag box's right edge and
    // Imgright, and between the bottom of Label50 and Imgbottom, each within a pixel.
    EXPECT_EQ(bar->widthTwips(), 855);
    Label *box = dragBox();
    Label *row = label(QStringLiteral("Label50"));
    auto *right = spelling1().control<Image>(QStringLiteral("Imgright"));
    auto *bottom = spelling1().control<Image>(QStringLiteral("Imgbottom"));
    const double centreX = (box->leftTwips() + box->widthTwips() + right->leftTwips()) / 2.0;
    const double centreY = (row->topTwips() + row->heightTwips() + bottom->topTwips()) / 2.0;
    EXPECT_NEAR(bar->leftTwips() + bar->widthTwips() / 2.0, centreX, 15);
    EXPECT_NEAR(bar->topTwips() + bar->heightTwips() / 2.0, centreY, 15);
}

TEST_F(Spelling1Test, AtTheDesignSizeTheToolbarKeepsItsDesignPlace)
{
    open();
    // At the design size the toolbar stays at 8040, 3480 twips.
    EXPECT_EQ(toolbar()->leftTwips(), 8040);
    EXPECT_EQ(toolbar()->topTwips(), 3480);
}

TEST_F(Spelling1Test, RightClickingTheToolbarExplainsTheButtonByItsHeight)
{
    open();
    struct Case {
        int y; // pixels from the toolbar's top
        const char *animation;
        const char *line;
    };
    // Heights are in pixels, and 15 twips is one pixel. Up to 56 px (840 twips) is the sequential
    // button, up to 110 px (1650 twips) is random, and anything lower is back.
    const Case cases[] = {
        {20, "sequential", "click the left button on your mouse to learn the letters in order"},
        {56, "sequential", "click the left button on your mouse to learn the letters in order"}, // 840: not beyond
        {57, "random", "click the left button on your mouse to learn the letters higgledy piggledy"},
        {110, "random", "click the left button on your mouse to learn the letters higgledy piggledy"}, // 1650
        {111, "back", "click the left button on your mouse to go back"},
        {160, "back", "click the left button on your mouse to go back"}, // no start button below
    };
    for (const Case &c : cases) {
        agent.clearCalls();
        rightClickToolbarAt(c.y);
        EXPECT_EQ(agent.played(), QStringList{QLatin1String(c.animation)}) << c.y;
        EXPECT_EQ(agent.spoken(), QStringList{QLatin1String(c.line)}) << c.y;
    }
    EXPECT_TRUE(spelling1().isLoaded()); // a right click never acts
}

TEST_F(Spelling1Test, HelpAndGotolistenSpeakTheirLines)
{
    open();
    // help() plays the help animation and speaks three lines of instructions.
    spelling1().help();
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("help")});
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("left click the letter on my right"),
                                           QStringLiteral("and drag my head to where you think it belongs"),
                                           QStringLiteral("or right click the images to find out what they do")}));
    agent.clearCalls();
    // gotolisten() plays its own animation and speaks one line.
    spelling1().gotolisten();
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("gotolisten")});
    EXPECT_EQ(agent.spoken(), QStringList{QStringLiteral("go to the listen and speak window")});
}

TEST_F(Spelling1Test, InHumanVoiceModeTheHelpRecordingPlaysOnceTheMascotIsSilent)
{
    open();
    // In human-voice mode, help speaks nothing. Its recording plays within 5 s.
    shell::run().myvoice = vbFalse;
    spelling1().help();
    EXPECT_TRUE(agent.spoken().isEmpty());
    driver->advanceMs(5000);
    EXPECT_TRUE(soundsPlayed().contains(onDrive(QStringLiteral("oxel files\\shared\\spelling1help.wav"))));
}

TEST_F(Spelling1Test, BackReturnsToTheMainMenuAndItsMusic)
{
    open();
    // lostfocuscount is set to 7 so the test can see whether Back resets it.
    frmstart().lostfocuscount = 7;
    agent.clearCalls();
    driver->click(QStringLiteral("back"));
    driver->settle();
    EXPECT_FALSE(spelling1().isLoaded());
    EXPECT_EQ(spelling1().myfocus, vbFalse);
    EXPECT_TRUE(frmstart().isVisible());
    // Back resets the main menu's lostfocuscount to 1, restarts its music timer, stops the agent
    // and plays the cutting sound.
    EXPECT_EQ(frmstart().lostfocuscount, 1);
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
    EXPECT_TRUE(soundsPlayed().contains(onDrive(QStringLiteral("oxel files\\frmstart\\nothing.wav"))));
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop")));
}

TEST_F(Spelling1Test, TheCloseBoxReturnsWithoutTheMusic)
{
    open();
    frmstart().lostfocuscount = 7;
    auto &w = spelling1();
    ASSERT_FALSE(w.closeBoxRect().isEmpty());
    // Clicking the centre of the close box also returns to the visible main menu. lostfocuscount
    // stays 7 and the music timer stays off.
    driver->click(&w, Qt::LeftButton, w.closeBoxRect().center());
    driver->settle();
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(frmstart().isVisible());
    EXPECT_EQ(frmstart().lostfocuscount, 7);
    EXPECT_FALSE(shell::run().Tmrmusic->enabled());
}

TEST_F(Spelling1Test, ClosingDuringARightAnswerLeavesNothingRunning)
{
    open();
    dropOn(1);
    // Unloading in the middle of a right answer leaves nothing to fire. After 3 s and a new visit,
    // the window shows "A", the drag box is visible and the picture is hidden.
    spelling1().unload();
    driver->advanceMs(3000);
    EXPECT_FALSE(spelling1().isLoaded());
    leaveMainMenuFor(spelling1Form::windowid);
    EXPECT_EQ(dragBox()->caption(), QStringLiteral("A"));
    EXPECT_TRUE(dragBox()->isVisible());
    EXPECT_FALSE(picture(QStringLiteral("Picture1"))->isVisible());
}

TEST_F(Spelling1Test, TheWindowKeepsTheMainMenusSize)
{
    open();
    auto &w = spelling1();
    // Setting a larger size is undone: the window stays 9600 by 6780 twips.
    w.setWidthTwips(12000);
    w.setHeightTwips(9000);
    EXPECT_EQ(w.widthTwips(), 9600);
    EXPECT_EQ(w.heightTwips(), 6780);
    // Maximizing is refused: the state goes back to Normal and the width is unchanged.
    w.setWindowStateVb(FormWindowState::Maximized);
    EXPECT_EQ(w.windowStateVb(), FormWindowState::Normal);
    EXPECT_EQ(w.widthTwips(), 9600);
}
