// Window geometry: the place and scale of the windows on each screen, the
// screen check, the rescale step, the main menu's background and strips,
// their copies, and the Resize clamp.
#include "shell/geometry.h"

#include "platform/desktop/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "shell/medianames.h"
#include "shell/mediaroot.h"
#include "shell/runstate.h"
#include "support/appfixture.h"

#include <QBuffer>
#include <QImage>
#include <QPointer>

using namespace platform;
using namespace testing_support;
using shell::ScreenGeometry;

namespace {

// A window with the main menu's picture and border controls at their design places.
class MenuLike : public Form {
public:
    // bottomName sets the bottom strip's name, so a window can spell it differently from
    // "Imgbottom".
    explicit MenuLike(const QString &name = QStringLiteral("frmmenu"),
                      const QString &bottomName = QStringLiteral("Imgbottom"))
        : Form(name), bottomName_(bottomName)
    {
    }
    QPointer<Image> Image1, Imgleft, Imgright, Imgbottom;
    QPointer<PictureBox> Picture1;
    QPointer<Label> Label1, Inner;
    QPointer<Timer> Timer1;
    // When true, every Resize is passed to shell::resizeclamp.
    bool clamp = false;

protected:
    void createControls() override
    {
        Image1 = add<Image>(QStringLiteral("Image1"));
        Image1->setStretch(true);
        // Image1 stretches its picture; the head tests draw into it.
        Image1->moveTwips(2760, 1320, 4335, 3855);
        Imgleft = add<Image>(QStringLiteral("Imgleft"));
        Imgleft->moveTwips(-8, 0, 135, 6375);
        Imgright = add<Image>(QStringLiteral("Imgright"));
        Imgright->moveTwips(9368, 0, 135, 6255);
        Imgbottom = add<Image>(bottomName_);
        Imgbottom->moveTwips(-8, 6300, 9495, 135);
        Picture1 = add<PictureBox>(QStringLiteral("Picture1"));
        Picture1->moveTwips(3000, 3000, 3000, 1500);
        // Inner is a child of Picture1, not of the form, so a rescale keeps it relative to the
        // box.
        Inner = add<Label>(QStringLiteral("Inner"), -1, Picture1);
        Inner->moveTwips(600, 300, 1200, 600);
        Label1 = add<Label>(QStringLiteral("Label1"));
        Label1->moveTwips(960, 855, 375, 375);
        // The timer has no place on the form; the rescale test checks that its interval is left as
        // it was.
        Timer1 = add<Timer>(QStringLiteral("Timer1"));
        Timer1->setInterval(100);
    }
    void onResize() override
    {
        if (clamp)
            shell::resizeclamp(*this);
    }

private:
    QString bottomName_;
};

// Encodes a solid image of the given size as BMP bytes, so a loaded picture can be told apart by
// its size alone.
QByteArray bmp(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes;
}

// Each background picture of the tree at a size of its own, so a test can
// tell which one a control shows.
const QList<QPair<QString, QSize>> &backgrounds()
{
    static const QList<QPair<QString, QSize>> list{
        {QStringLiteral("no border.bmp"), QSize(80, 60)}, {QStringLiteral("632 425.bmp"), QSize(63, 42)},
        {QStringLiteral("myscreenlrb.bmp"), QSize(79, 54)}, {QStringLiteral("left.bmp"), QSize(3, 60)},
        {QStringLiteral("right.bmp"), QSize(4, 60)},        {QStringLiteral("bottom.bmp"), QSize(80, 5)}};
    return list;
}

QSize sizeOf(const QString &name)
{
    // An unknown name gives an empty QSize.
    for (const auto &[n, s] : backgrounds())
        if (n == name)
            return s;
    return QSize();
}

class GeometryTest : public AppFixture {
protected:
    using AppFixture::AppFixture;
    void SetUp() override
    {
        // The window-place fields of the run state are zeroed before and after each test; the
        // clamp reads them, and the clamp test that leaves them at zero expects no clamping.
        AppFixture::SetUp();
        // Hidden windows get their Resize only when shown: show the screen.
        desktop->showHost();
        shell::run().winleft = shell::run().wintop = shell::run().winwidth = shell::run().winheight = 0;
    }
    void TearDown() override
    {
        shell::run().winleft = shell::run().wintop = shell::run().winwidth = shell::run().winheight = 0;
        AppFixture::TearDown();
    }
    void putBackgrounds()
    {
        // Backgrounds are read from the media root, so a CD drive is registered and the root set
        // before the files are written under it.
        registerCdDrive();
        shell::run().mediaroot = QStringLiteral("D:\\");
        for (const auto &[name, size] : backgrounds())
            putFile(media::files::background(name), bmp(size));
    }
    // The menu placed and rescaled for `g`, with its background chosen.
    MenuLike *menuFor(const ScreenGeometry &g, bool fullscreen)
    {
        // Order matters: the menu is shown, placed, rescaled by the geometry's factors and only
        // then given its background, as choosebackground moves strips that the rescale has already
        // placed.
        auto *menu = new MenuLike;
        menu->show();
        menu->moveTwips(g.left, g.top, g.width, g.height);
        shell::rescalecontrols(*menu, g.mywid, g.myhi);
        shell::choosebackground(*menu, g, fullscreen);
        return menu;
    }
};

// ---- Place and scale of the windows

TEST(WindowGeometry, EachTaskbarEdgeAndFullScreen)
{
    struct Case {
        const char *what;
        bool full;
        QSize screen;
        QRect bar;
        QString edge;
        double left, top, width, height;
        int barWidth, barHeight;
        VbInt standard, myscreen;
        bool supported;
    };
    // All sizes are in twips at 15 per pixel: 640 x 450 pixels give 9600 x 6750, and a 60-pixel
    // left bar gives left 900 and width 740 × 15 = 11100. Full screen ignores the bar and gives
    // edge "" and a bar of 0 x 0.
    const Case cases[] = {
        {"640x480, 30 px at the bottom", false, {640, 480}, {0, 450, 640, 30}, "bottom", 0, 0, 9600, 6750, 640, 30,
         vbTrue, vbFalse, true},
        {"800x600 full screen", true, {800, 600}, {0, 570, 800, 30}, "", 0, 0, 12000, 9000, 0, 0, vbFalse, vbTrue,
         true},
        {"800x600, 60 px at the left", false, {800, 600}, {0, 0, 60, 600}, "left", 900, 0, 11100, 9000, 60, 600,
         vbFalse, vbTrue, true},
        {"800x600, 30 px at the top", false, {800, 600}, {0, 0, 800, 30}, "top", 0, 450, 12000, 8550, 800, 30,
         vbTrue, vbTrue, true},
        {"640x480, 54 px at the top", false, {640, 480}, {0, 0, 640, 54}, "top", 0, 810, 9600, 6390, 640, 54, vbFalse,
         vbFalse, true},
        {"800x600, 76 px at the right", false, {800, 600}, {724, 0, 76, 600}, "right", 0, 0, 10860, 9000, 76, 600,
         vbFalse, vbTrue, true},
        {"1024x768, 30 px at the bottom", false, {1024, 768}, {0, 738, 1024, 30}, "bottom", 0, 0, 15360, 11070, 1024,
         30, vbTrue, vbFalse, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenGeometry g = shell::windowgeometry(c.full, c.screen, c.bar);
        EXPECT_EQ(g.myrelativeposition, c.edge);
        EXPECT_EQ(g.left, c.left);
        EXPECT_EQ(g.top, c.top);
        EXPECT_EQ(g.width, c.width);
        EXPECT_EQ(g.height, c.height);
        EXPECT_EQ(g.taskbarwidth, c.barWidth);
        EXPECT_EQ(g.taskbarheight, c.barHeight);
        EXPECT_EQ(g.mystandardtaskbar, c.standard);
        EXPECT_EQ(g.myscreen, c.myscreen);
        EXPECT_EQ(g.supported, c.supported);
        // The factors divide the window by the design size of 9600 x 6780 twips, e.g. 11100 / 9600
        // for the left-bar case.
        EXPECT_EQ(g.mywid, float(c.width / 9600));
        EXPECT_EQ(g.myhi, float(c.height / 6780));
    }
}

TEST(WindowGeometry, ScaleFactorsOfTheNamedScreens)
{
    const ScreenGeometry small = shell::windowgeometry(false, {640, 480}, {0, 450, 640, 30});
    // 640 wide gives exactly 1, and 6750 tall gives 6750 / 6780 in height.
    EXPECT_EQ(small.mywid, 1.0f);
    EXPECT_EQ(small.myhi, float(6750.0 / 6780.0));
    const ScreenGeometry full = shell::windowgeometry(true, {800, 600}, {});
    // 800 x 600 full screen gives 12000 / 9600 = 1.25 and 9000 / 6780.
    EXPECT_EQ(full.mywid, 1.25f);
    EXPECT_EQ(full.myhi, float(9000.0 / 6780.0));
}

TEST(WindowGeometry, TheDesktopsTaskbarGivesTheSamePlaceAsTheApplicationBar)
{
    struct Case {
        QSize screen;
        TaskbarEdge edge;
        int thickness;
        QString where;
        QRectF twips;
    };
    const Case cases[] = {
        {{640, 480}, TaskbarEdge::Bottom, 30, "bottom", QRectF(0, 0, 9600, 6750)},
        {{800, 600}, TaskbarEdge::Left, 60, "left", QRectF(900, 0, 11100, 9000)},
        {{800, 600}, TaskbarEdge::Top, 30, "top", QRectF(0, 450, 12000, 8550)},
        {{800, 600}, TaskbarEdge::Right, 60, "right", QRectF(0, 0, 11100, 9000)},
    };
    for (const Case &c : cases) {
        DesktopSettings s;
        s.screen = c.screen;
        s.taskbarEdge = c.edge;
        s.taskbarThickness = c.thickness;
        Desktop desktop(s);
        // Here the taskbar comes from a Desktop built with those settings instead of an explicit
        // bar rectangle.
        const ScreenGeometry g = shell::windowgeometry(false, desktop);
        SCOPED_TRACE(c.where.toStdString());
        EXPECT_EQ(g.myrelativeposition, c.where);
        EXPECT_EQ(QRectF(g.left, g.top, g.width, g.height), c.twips);
        // The window fills exactly the desktop's work area.
        const QRect work = desktop.workArea();
        EXPECT_EQ(QRectF(g.left, g.top, g.width, g.height),
                  QRectF(work.x() * 15.0, work.y() * 15.0, work.width() * 15.0, work.height() * 15.0));
    }
}

// ---- The screen check

class ScreenCheck : public GeometryTest {};

TEST_F(ScreenCheck, AnUnsupportedHeightShowsTheMessageAndEndsTheProgram)
{
    // 768 is neither 480 nor 600, so the check fails, shows one OK message and ends the program.
    EXPECT_FALSE(shell::checkscreen(768));
    ASSERT_EQ(messageBox.shown.size(), 1);
    EXPECT_EQ(messageBox.shown[0].text, QStringLiteral("Screen resolution must be 800x600 or 640x480."));
    EXPECT_EQ(messageBox.shown[0].caption, QStringLiteral("Zorbelle"));
    EXPECT_EQ(messageBox.shown[0].buttons, MsgButtons::Ok);
    EXPECT_TRUE(app.ended());
}

TEST_F(ScreenCheck, OnlyTheHeightCounts)
{
    EXPECT_TRUE(shell::checkscreen(480));
    EXPECT_TRUE(shell::checkscreen(600));
    EXPECT_TRUE(messageBox.shown.isEmpty());
    EXPECT_FALSE(app.ended());
    // Only the height is compared, so 599 fails whatever the width.
    EXPECT_FALSE(shell::checkscreen(599)) << "a 640 x 599 screen is no 640 x 480 one";
    EXPECT_TRUE(app.ended());
}

// ---- The rescale step

TEST_F(GeometryTest, RescaleMultipliesPlacesRelativeToTheirContainerAndLeavesOutNamedControls)
{
    auto *menu = new MenuLike;
    menu->show();
    // Label1 is left out even though it is named "label1" here, so the match ignores case.
    shell::rescalecontrols(*menu, 1.25, 9000.0 / 6780.0, {QStringLiteral("label1")});
    const double hi = 9000.0 / 6780.0;
    auto expectAt = [](Control *c, double l, double t, double w, double h) {
        SCOPED_TRACE(c->name().toStdString());
        EXPECT_EQ(c->pos(), QPoint(twipsToPixels(l), twipsToPixels(t)));
        EXPECT_EQ(c->size(), QSize(twipsToPixels(w), twipsToPixels(h)));
    };
    // Each place and size is multiplied by its factor: Picture1's left of 3000 twips becomes 3750.
    expectAt(menu->Picture1, 3000 * 1.25, 3000 * hi, 3000 * 1.25, 1500 * hi);
    // The label inside the box keeps its place relative to the box, scaled.
    expectAt(menu->Inner, 600 * 1.25, 300 * hi, 1200 * 1.25, 600 * hi);
    EXPECT_EQ(menu->Inner->parentWidget(), menu->Picture1.data());
    // Left out by name, whatever the case.
    expectAt(menu->Label1, 960, 855, 375, 375);
    EXPECT_EQ(menu->Timer1->interval(), 100);
}

TEST_F(GeometryTest, RescaleByOneKeepsEveryPlace)
{
    auto *menu = new MenuLike;
    menu->show();
    const QRect before = menu->Image1->geometry();
    const QRect inner = menu->Inner->geometry();
    // Factors of 1 leave every place as it was, down to the pixel.
    shell::rescalecontrols(*menu, 1.0, 1.0);
    EXPECT_EQ(menu->Image1->geometry(), before);
    EXPECT_EQ(menu->Inner->geometry(), inner);
}

// ---- The main menu's background and strips

class Background : public GeometryTest {
protected:
    using GeometryTest::GeometryTest;
    void SetUp() override
    {
        GeometryTest::SetUp();
        // Every test in this group has all the background files on the media root.
        putBackgrounds();
    }
};

TEST_F(Background, StandardTaskbarAt480ShowsTheFramedPictureAndNoStrips)
{
    const ScreenGeometry g = shell::windowgeometry(false, {640, 480}, {0, 450, 640, 30});
    MenuLike *menu = menuFor(g, false);
    // 640 x 480 with a standard 30-pixel bar takes "632 425.bmp" and loads no strips.
    EXPECT_EQ(menu->picture().size(), sizeOf(QStringLiteral("632 425.bmp")));
    EXPECT_TRUE(menu->Imgleft->picture().isNull());
    EXPECT_TRUE(menu->Imgright->picture().isNull());
    EXPECT_TRUE(menu->Imgbottom->picture().isNull());
    // The window fills the work area: 9600 x 6750 twips is 640 x 450 pixels.
    EXPECT_EQ(menu->size(), QSize(640, 450));
}

TEST_F(Background, StandardTaskbarAt600ShowsTheLargerFramedPicture)
{
    const ScreenGeometry g = shell::windowgeometry(false, {800, 600}, {0, 570, 800, 30});
    MenuLike *menu = menuFor(g, false);
    // 800 x 600 with a standard bar takes "myscreenlrb.bmp", again with no strips.
    EXPECT_EQ(menu->picture().size(), sizeOf(QStringLiteral("myscreenlrb.bmp")));
    EXPECT_TRUE(menu->Imgleft->picture().isNull());
}

TEST_F(Background, FullScreenAt600FramesThePlainPictureWithThreeStrips)
{
    const ScreenGeometry g = shell::windowgeometry(true, {800, 600}, {});
    MenuLike *menu = menuFor(g, true);
    // Full screen takes "no border.bmp" and fills the three strips from their own files.
    EXPECT_EQ(menu->picture().size(), sizeOf(QStringLiteral("no border.bmp")));
    EXPECT_EQ(menu->Imgleft->picture().size(), sizeOf(QStringLiteral("left.bmp")));
    EXPECT_EQ(menu->Imgright->picture().size(), sizeOf(QStringLiteral("right.bmp")));
    EXPECT_EQ(menu->Imgbottom->picture().size(), sizeOf(QStringLiteral("bottom.bmp")));
    EXPECT_TRUE(menu->Imgleft->stretch());
    // The bottom strip goes to 8440 twips, and the side strips get the full height of 9000.
    EXPECT_EQ(menu->Imgbottom->y(), twipsToPixels(8440));
    EXPECT_EQ(menu->Imgleft->heightTwips(), 9000);
    EXPECT_EQ(menu->Imgright->heightTwips(), 9000);
    // The bottom strip is the window's width plus 16 twips, rounded to whole pixels.
    EXPECT_EQ(menu->Imgbottom->widthTwips(), twipsToPixels(12000 + 16) * 15);
    // The strips keep their rescaled design width.
    EXPECT_EQ(menu->Imgleft->width(), twipsToPixels(twipsToPixels(135) * 15 * 1.25));
}

TEST_F(Background, TableOfStripPlaces)
{
    struct Case {
        const char *what;
        bool full;
        QSize screen;
        QRect bar;
        int bottomTop;   // -1: the rescaled design place
        double leftLeft; // NaN: the rescaled design place
        double rightShift;
    };
    // NaN marks "keep the rescaled design place" for the left strip's left.
    const double keep = std::nan("");
    const Case cases[] = {
        {"600, left taskbar", false, {800, 600}, {0, 0, 60, 600}, 8440, keep, 0},
        {"600, 54 px at the bottom", false, {800, 600}, {0, 546, 800, 54}, 7643, keep, 0},
        {"600, 40 px at the top", false, {800, 600}, {0, 0, 800, 40}, -1, keep, 0},
        {"480, 54 px at the bottom", false, {640, 480}, {0, 426, 640, 54}, 5904, -23, 0},
        {"480, 76 px at the top", false, {640, 480}, {0, 0, 640, 76}, 5585, -23, 0},
        {"480, 40 px at the bottom", false, {640, 480}, {0, 440, 640, 40}, -2, -23, 0},
        {"480, full screen", true, {640, 480}, {}, 6699, -39, 18},
        {"480, 60 px at the right", false, {640, 480}, {580, 0, 60, 480}, 6699, -39, 18},
        {"480, 90 px at the left", false, {640, 480}, {0, 0, 90, 480}, 6699, -39, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenGeometry g = shell::windowgeometry(c.full, c.screen, c.bar);
        // The plain menu is placed and rescaled like the real one but gets no background, so it
        // gives the rescaled design places to compare with.
        auto *plain = new MenuLike(QStringLiteral("frmplain"));
        plain->show();
        plain->moveTwips(g.left, g.top, g.width, g.height);
        shell::rescalecontrols(*plain, g.mywid, g.myhi);
        MenuLike *menu = menuFor(g, c.full);

        // None of these cases has a standard taskbar, so each shows the unframed picture with
        // strips.
        EXPECT_EQ(menu->picture().size(), sizeOf(QStringLiteral("no border.bmp")));
        EXPECT_EQ(menu->Imgbottom->widthTwips(), twipsToPixels(g.width + 16) * 15);
        // -1 keeps the design place, -2 is 6200 twips scaled by myhi, and any other value is the
        // bottom strip's top in twips.
        if (c.bottomTop == -1)
            EXPECT_EQ(menu->Imgbottom->y(), plain->Imgbottom->y());
        else if (c.bottomTop == -2)
            EXPECT_EQ(menu->Imgbottom->y(), twipsToPixels(6200 * g.myhi));
        else
            EXPECT_EQ(menu->Imgbottom->y(), twipsToPixels(c.bottomTop));
        // Besides NaN and -23, the expected left is the rescaled design left moved 39 twips times
        // mywid further left.
        if (std::isnan(c.leftLeft))
            EXPECT_EQ(menu->Imgleft->x(), plain->Imgleft->x());
        else if (c.leftLeft == -23)
            EXPECT_EQ(menu->Imgleft->x(), twipsToPixels(-23));
        else
            EXPECT_EQ(menu->Imgleft->x(), twipsToPixels(plain->Imgleft->leftTwips() - 39 * g.mywid));
        // The right strip moves right by rightShift times mywid; zero keeps its rescaled place.
        EXPECT_EQ(menu->Imgright->x(), twipsToPixels(plain->Imgright->leftTwips() + c.rightShift * g.mywid));
        // Each case's windows are deleted when control returns to the event loop, so they do not
        // pile up across cases.
        plain->deleteLater();
        menu->deleteLater();
    }
}

TEST_F(Background, HeadGetsASingleBorderOnlyWithTheStrips)
{
    // The border is painted: compare the head's pixels with and without it.
    auto render = [](Image *img) { return img->grab().toImage(); };
    MenuLike *framed = menuFor(shell::windowgeometry(true, {800, 600}, {}), true);
    MenuLike *standard = menuFor(shell::windowgeometry(false, {800, 600}, {0, 570, 800, 30}), false);
    // Both heads are given the same size so their grabs can be compared pixel for pixel.
    framed->Image1->resize(40, 40);
    standard->Image1->resize(40, 40);
    // The full-screen head is painted with a border and the standard one without, so their pixels
    // differ.
    EXPECT_NE(render(framed->Image1), render(standard->Image1));
}

TEST_F(GeometryTest, AMissingPictureLeavesTheControlsEmpty)
{
    registerCdDrive();
    shell::run().mediaroot = QStringLiteral("D:\\");
    // With no files on the media root the pictures stay empty, while the bottom strip still moves
    // to its full-screen place.
    MenuLike *menu = menuFor(shell::windowgeometry(true, {800, 600}, {}), true);
    EXPECT_TRUE(menu->picture().isNull());
    EXPECT_TRUE(menu->Imgleft->picture().isNull());
    EXPECT_EQ(menu->Imgbottom->y(), twipsToPixels(8440));
}

// ---- Other windows copy the menu's background

TEST_F(Background, AnotherWindowCopiesThePictureAndTheStripsWhateverTheirSpelling)
{
    // A 90-pixel left bar at 640 x 480 gives the menu its strips.
    MenuLike *menu = menuFor(shell::windowgeometry(false, {640, 480}, {0, 0, 90, 480}), false);
    // This window's bottom strip is named "imgbottom", so the copy has to find it despite the
    // different spelling.
    auto *window = new MenuLike(QStringLiteral("frmkey"), QStringLiteral("imgbottom"));
    window->show();
    window->Imgleft->moveTwips(0, 300, 135, 6375);
    window->Imgright->moveTwips(9360, 150, 135, 6375);
    window->Imgbottom->moveTwips(0, 6285, 9495, 135);
    shell::copybackground(*menu, *window);

    EXPECT_EQ(window->picture().size(), sizeOf(QStringLiteral("no border.bmp")));
    for (auto [from, to] : {std::pair{menu->Imgleft, window->Imgleft}, std::pair{menu->Imgright, window->Imgright},
                            std::pair{menu->Imgbottom, window->Imgbottom}}) {
        SCOPED_TRACE(from->name().toStdString());
        EXPECT_EQ(to->picture().size(), from->picture().size());
        EXPECT_FALSE(to->picture().isNull());
        // Each strip takes the menu strip's picture, left and size.
        EXPECT_EQ(to->x(), from->x());
        EXPECT_EQ(to->size(), from->size());
    }
    // The bottom strip also takes the menu's top.
    EXPECT_EQ(window->Imgbottom->y(), menu->Imgbottom->y());
    // The side strips keep their own tops.
    EXPECT_EQ(window->Imgleft->topTwips(), 300);
    EXPECT_EQ(window->Imgright->topTwips(), 150);
}

TEST_F(Background, WithoutStripsOnTheMenuOnlyThePictureIsCopied)
{
    // A standard bar gives the menu no strips, so there is nothing to copy to them.
    MenuLike *menu = menuFor(shell::windowgeometry(false, {640, 480}, {0, 450, 640, 30}), false);
    auto *window = new MenuLike(QStringLiteral("frmcommon"));
    window->show();
    const QRect bottom = window->Imgbottom->geometry();
    shell::copybackground(*menu, *window);
    EXPECT_EQ(window->picture().size(), sizeOf(QStringLiteral("632 425.bmp")));
    EXPECT_TRUE(window->Imgleft->picture().isNull());
    // The bottom strip keeps its own place.
    EXPECT_EQ(window->Imgbottom->geometry(), bottom);
}

// ---- The Resize clamp

TEST_F(GeometryTest, AWindowDraggedLargerSnapsBackToTheMenusSize)
{
    // The run state holds the menu's place in twips: (0, 0), 9600 x 6750, which the clamp uses as
    // the largest size.
    shell::run().winleft = 0;
    shell::run().wintop = 0;
    shell::run().winwidth = 9600;
    shell::run().winheight = 6750;
    auto *window = new MenuLike(QStringLiteral("frmletpic"));
    window->clamp = true;
    window->show();
    window->moveTwips(1500, 750, 9600, 6750);

    // A width of 11000 snaps back to 9600, and the height stays at 6750.
    window->setWidthTwips(11000);
    EXPECT_EQ(window->widthTwips(), 9600);
    EXPECT_EQ(window->heightTwips(), 6750);
    window->moveTwips(1500, 750, 12000, 9000);
    EXPECT_EQ(window->size(), QSize(640, 450));
    // 12000 x 9000 becomes 640 x 450 pixels, while the left and top of 1500 and 750 twips stay at
    // (100, 50).
    EXPECT_EQ(window->pos(), QPoint(100, 50)) << "only the size is clamped";

    // A smaller window is left alone.
    window->moveTwips(1500, 750, 6000, 4500);
    EXPECT_EQ(window->size(), QSize(400, 300));
}

TEST_F(GeometryTest, AMaximisedWindowReturnsToTheMenusPlace)
{
    // The menu's place for an 800 x 600 screen with a 60-pixel left bar.
    shell::run().winleft = 900;
    shell::run().wintop = 0;
    shell::run().winwidth = 11100;
    shell::run().winheight = 9000;
    auto *window = new MenuLike(QStringLiteral("frmcommon"));
    window->clamp = true;
    window->show();
    window->moveTwips(1500, 1500, 6000, 4500);

    window->setWindowStateVb(FormWindowState::Maximized);
    EXPECT_EQ(window->windowStateVb(), FormWindowState::Normal);
    // Maximising is turned back to Normal at the menu's place: 900 / 15 = 60, 11100 / 15 = 740,
    // 9000 / 15 = 600.
    EXPECT_EQ(window->geometry(), QRect(60, 0, 740, 600));
}

TEST_F(GeometryTest, ClampIsOffBeforeTheMenuHasLoaded)
{
    // The run state is still all zero here, so no menu place is known.
    auto *window = new MenuLike(QStringLiteral("frmcommon"));
    window->clamp = true;
    window->show();
    window->moveTwips(0, 0, 12000, 9000);
    // Without a menu place, 12000 x 9000 twips is kept as 800 x 600 pixels.
    EXPECT_EQ(window->size(), QSize(800, 600));
    window->moveTwips(1500, 1500, 6000, 4500);
    window->setWindowStateVb(FormWindowState::Maximized);
    // Maximising still returns to Normal, but to the window's own last normal place.
    EXPECT_EQ(window->windowStateVb(), FormWindowState::Normal);
    EXPECT_EQ(window->geometry(), QRect(100, 100, 400, 300)) << "back to its own normal place";
}

} // namespace
