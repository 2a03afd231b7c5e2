// Copy the Letter, driven like a child would: strokes on the blackboard,
// clicks on the two heads and the toolbar, on virtual time.
#include "activities/trace/trace.h"

#include "../activityfixture.h"

#include "activities/trace/chalk.h"
#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/forms/toolbar.h"
#include "shell/runstate.h"
#include "support/fakes.h"

using namespace activities;

using namespace testing_support;
using namespace platform;

namespace {

class TraceTest : public ActivityFixture {
protected:
    explicit TraceTest(QSize screen = QSize(640, 480)) : ActivityFixture(screen) {}
    void open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        openFromStandInHub(frmtraceForm::windowid);
        // Clearing here means the tests only see the agent calls made after the window opened.
        agent.clearCalls();
    }
    Image *img(const char *name) const { return frmtrace().control<Image>(QLatin1String(name)); }
    Image *board() const { return img("Image4"); }
    Label *letter() const { return frmtrace().control<Label>(QStringLiteral("Label1")); }
    // A stroke over the board between two of its points (pixels), in one move.
    void stroke(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton)
    {
        driver->press(driver->screenPos(board(), from), button);
        driver->moveTo(driver->screenPos(board(), from + QPoint(1, 0)));
        driver->moveTo(driver->screenPos(board(), to));
        driver->release(driver->screenPos(board(), to), button);
    }
    // The chalk lies 200 twips left of and 155 below the pointer.
    static QPoint tip(QPoint pointer) { return pointer + QPoint(-13, 10); }
    QColor markAt(QPoint p) const { return frmtrace().chalk()->marks().pixelColor(p); }
    // Counts every pixel with any alpha. An untouched, fully transparent mark layer gives 0.
    int markedPixels() const
    {
        const QImage &m = frmtrace().chalk()->marks();
        int n = 0;
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                n += qAlpha(m.pixel(x, y)) > 0;
        return n;
    }
};

// The whole 800 x 600 screen: the window and its board grow.
class TraceOn800Test : public TraceTest {
protected:
    // The full 800 × 600 screen, for the test where the window and its board grow.
    TraceOn800Test() : TraceTest(QSize(800, 600)) {}
};

} // namespace

TEST_F(TraceTest, OpensOnAGreenAWithGreyChalkAndTheToolbarUnderTheGreenHead)
{
    open();
    auto &w = frmtrace();
    // The caption has two leading spaces, and the comparison requires them.
    EXPECT_EQ(w.caption(), QStringLiteral("  Copy the Letter"));
    EXPECT_EQ(letter()->caption(), QStringLiteral("A"));
    EXPECT_EQ(letter()->foreColor(), toVbColor(paletteColour(2)));
    EXPECT_EQ(w.chalkcolour, toVbColor(paletteColour(7)));
    Toolbar *bar = w.control<Toolbar>(QStringLiteral("Toolbar1"));
    ASSERT_TRUE(bar->isVisible());
    Image *green = img("Image2");
    // The toolbar's centre lines up with the green head's centre, and the bottom of the toolbar
    // lines up with the bottom of the board, each within about one pixel.
    EXPECT_NEAR(bar->leftTwips() + bar->widthTwips() / 2.0, green->leftTwips() + green->widthTwips() / 2.0, 15);
    EXPECT_NEAR(bar->topTwips() + bar->heightTwips(), board()->topTwips() + board()->heightTwips(), 15);
}

TEST_F(TraceTest, AFastStrokeIsOneLineAndAMoveWithoutAButtonDrawsNothing)
{
    open();
    // The pointer moves without a button held, so no chalk should be laid.
    driver->moveTo(driver->screenPos(board(), QPoint(40, 200)));
    driver->moveTo(driver->screenPos(board(), QPoint(200, 200)));
    EXPECT_EQ(markedPixels(), 0);

    struct Case {
        Qt::MouseButton button;
        QPoint from, to;
    };
    const Case cases[] = {{Qt::LeftButton, {40, 60}, {260, 60}},   // one jump of 220 pixels
                          {Qt::RightButton, {60, 150}, {60, 300}}}; // the right button draws too
    for (const Case &c : cases) {
        stroke(c.from, c.to, c.button);
        const QPoint a = tip(c.from), b = tip(c.to);
        // Samples 21 evenly spaced points along the tip's path. For the first case, i = 10 gives
        // (27, 70) + (220, 0) × 10 / 20 = (137, 70).
        for (int i = 0; i <= 20; ++i) {
            const QPoint p = a + (b - a) * i / 20;
            EXPECT_EQ(markAt(p), vbColor(frmtrace().chalkcolour)) << "gap at " << p.x() << "," << p.y();
        }
    }
    // A new stroke is not joined to the last one.
    EXPECT_EQ(qAlpha(frmtrace().chalk()->marks().pixel(tip(QPoint(160, 105)))), 0);
}

TEST_F(TraceOn800Test, ChalkReachesTheFarCornerOfAGrownBoard)
{
    open(MenuGeometry::screen800());
    // 311 pixels is the board's design width.
    ASSERT_GT(board()->width(), 311) << "the board grows with the window";
    EXPECT_EQ(frmtrace().chalk()->size(), board()->size());
    // Near the lower right corner, beyond the board's size in the design.
    const QPoint end(board()->width() - 30, board()->height() - 60);
    stroke(end - QPoint(60, 0), end);
    // Here the chalk lies 175 twips left of and 150 below the pointer.
    EXPECT_EQ(markAt(end + QPoint(-12 - 30, 10)), vbColor(frmtrace().chalkcolour));
}

TEST_F(TraceTest, ChalkMarksStayThroughARepaint)
{
    open();
    stroke({80, 80}, {200, 80});
    // Grabbing the board after a repaint checks what is shown on screen, not only the chalk's own
    // mark image.
    board()->repaint();
    const QImage shown = board()->grab().toImage();
    EXPECT_EQ(shown.pixelColor(tip({140, 80})), vbColor(frmtrace().chalkcolour));
}

TEST_F(TraceTest, TheYellowHeadClearsTheBoardWhichBlinksAwayForASecond)
{
    open();
    stroke({80, 80}, {200, 80});
    driver->click(img("Image1"));
    EXPECT_EQ(markedPixels(), 0);
    // The board and the Imgape card are hidden together with the letter. They come back after 1000
    // ms of virtual time with the letter still A.
    for (const char *hidden : {"Image4", "Imgape"})
        EXPECT_FALSE(img(hidden)->visibleProperty()) << hidden;
    EXPECT_FALSE(letter()->visibleProperty());
    driver->advanceMs(1000);
    EXPECT_TRUE(board()->visibleProperty());
    EXPECT_TRUE(letter()->visibleProperty());
    EXPECT_EQ(letter()->caption(), QStringLiteral("A"));
}

TEST_F(TraceTest, TheGreenHeadMovesOnThroughTheCapitalsAndSmallLetters)
{
    // Painted blue so the final check can tell that the card for "a" is this file.
    putPicture(QStringLiteral("oxel files\\picwav\\al.bmp"), Qt::blue);
    open();
    auto &w = frmtrace();
    struct Case {
        const char *from, *to;
        int colour, colourAfter;
    };
    // The colour steps on from 2 to 3. After 15 it wraps to 1, as the letter wraps from Z to a and
    // from z back to A.
    const Case cases[] = {{"A", "B", 2, 3}, {"Z", "a", 15, 1}, {"z", "A", 1, 2}};
    for (const Case &c : cases) {
        w.traceletter = QLatin1String(c.from);
        w.tracecolour = c.colour;
        agent.clearCalls();
        driver->click(img("Image2"));
        EXPECT_EQ(letter()->caption(), QLatin1String(c.to)) << c.from;
        EXPECT_EQ(w.tracecolour, c.colourAfter) << c.from;
        EXPECT_EQ(w.chalkcolour, toVbColor(paletteColour(c.colourAfter))) << c.from;
        // The green head plays only "thinking" on each click.
        EXPECT_EQ(agent.played(), QStringList{QStringLiteral("thinking")}) << c.from;
    }
    w.traceletter = QStringLiteral("Z");
    driver->click(img("Image2"));
    EXPECT_EQ(img("Imgape")->picture().toImage().pixelColor(1, 1), QColor(Qt::blue)) << "the card of a is al.bmp";
}

TEST_F(TraceTest, RandomNeverKeepsTheLetterAndThinksNothing)
{
    // The scripted values are handed out in order to the window's random draws. The test checks
    // only that the letter moves off A.
    ScriptedRandom scripted({0.0, 0.0, 40.5 / 52});
    services().random = &scripted;
    open();
    driver->click(QStringLiteral("random"));
    EXPECT_NE(letter()->caption(), QStringLiteral("A"));
    // Choosing random turns random order on.
    EXPECT_EQ(frmtrace().randomorder, vbTrue);
    EXPECT_TRUE(agent.played().isEmpty());
}

TEST_F(TraceTest, TheHeadsExplainThemselvesOnARightClick)
{
    open();
    struct Case {
        const char *head, *animation, *line;
    };
    const Case cases[] = {
        {"Image1", "yellow", "click here with your left mouse button to clear the drawing area"},
        {"Image2", "green", "click here with your left mouse button to go to the next letter"}};
    for (const Case &c : cases) {
        agent.clearCalls();
        driver->click(img(c.head), Qt::RightButton);
        EXPECT_EQ(agent.played(), QStringList{QLatin1String(c.animation)}) << c.head;
        EXPECT_EQ(agent.spoken(), QStringList{QLatin1String(c.line)}) << c.head;
        // A right-click only explains what the head does. The letter stays on A.
        EXPECT_EQ(letter()->caption(), QStringLiteral("A"));
    }
}
