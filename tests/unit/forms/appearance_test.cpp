// Geometry in twips, colours, fonts, labels and drawing on a form.
#include "support/formdriver.h"
#include "support/paintedregions.h"

#include "platform/core/vb.h"
#include "platform/forms/controls.h"
#include "platform/forms/fonts.h"
#include "platform/forms/form.h"
#include "platform/forms/picturechanges.h"

#include <QFontInfo>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FormDriver;
using testing_support::PaintedRegions;
using testing_support::WindowTestEnvironment;

namespace {

// Each test starts with a 400×300 pixel form: 6000×4500 twips at 15 twips per pixel. The
// window-test environment is set up before SetUp runs.
class Appearance : public ::testing::Test {
protected:
    WindowTestEnvironment env;
    Form *form = nullptr;
    void SetUp() override
    {
        form = new Form(QStringLiteral("frmtest"));
        form->moveTwips(0, 0, 6000, 4500);
        form->show();
    }
    // Reads one pixel from a full grab of the widget, so the result shows what the widget and its
    // children actually paint, not the drawing layer alone.
    QColor pixel(QWidget *w, int x, int y) { return w->grab().toImage().pixelColor(x, y); }
};

TEST_F(Appearance, GeometryIsInTwipsWithTheProgramsRounding)
{
    // Each case gives a geometry in twips and the pixel rectangle expected after dividing by 15
    // and rounding half to even.
    struct Case {
        double left, top, width, height;
        QRect pixels;
    };
    // First case: 120/15=8, 690/15=46, 8880/15=592 and 6375/15=425, all exact. Third case:
    // 22.5/15=1.5 rounds up to 2, but 37.5/15=2.5 rounds down to 2.
    for (const Case c : {Case{120, 690, 8880, 6375, QRect(8, 46, 592, 425)},
                         Case{800, 0, 15, 7.5, QRect(53, 0, 1, 0)},      // 53.33 -> 53; 0.5 -> 0 (to even)
                         Case{22.5, 37.5, 52.5, 67.5, QRect(2, 2, 4, 4)}}) // 1.5 -> 2, 2.5 -> 2, 3.5 -> 4, 4.5 -> 4
    {
        form->moveTwips(c.left, c.top, c.width, c.height);
        EXPECT_EQ(form->geometry(), c.pixels) << c.left;
        // Twips read back are the rounded pixel times 15, so 800 twips comes back as 53×15=795,
        // not 800.
        EXPECT_EQ(form->leftTwips(), c.pixels.x() * 15);
    }
    form->moveTwips(1500, 1500, 6000, 4500);
    auto *label = form->add<Label>(QStringLiteral("Label1"));
    // 4200/15=280, 3360/15=224, 1095/15=73 and 735/15=49: all exact, so the label lands on whole
    // pixels.
    label->moveTwips(4200, 3360, 1095, 735);
    EXPECT_EQ(label->geometry(), QRect(280, 224, 73, 49));
    EXPECT_EQ(label->widthTwips(), 73 * 15);
    // In twips mode, scaleWidth equals the 6000-twip width given to moveTwips. In pixel mode it is
    // the same width, 6000/15=400.
    EXPECT_EQ(form->scaleWidth(), 6000);
    form->setScaleMode(ScaleMode::Pixels);
    EXPECT_EQ(form->scaleWidth(), 400);
}

TEST_F(Appearance, ColoursAreBgrValues)
{
    // The low byte is red, so 0x00FF8080 has red 0x80, green 0x80 and blue 0xFF, which is why the
    // expected QColor lists 0x80, 0x80, 0xFF.
    form->setBackColor(0x00FF8080); // &H00FF8080&: light blue
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 5, 5), QColor(0x80, 0x80, 0xFF));
    auto *label = form->add<Label>(QStringLiteral("Label1"));
    // 1500 twips is 100 px each way, so pixel (101,101) falls just inside the label.
    label->moveTwips(1500, 1500, 1500, 1500);
    label->setBackColor(vbRgb(0, 128, 0));
    EXPECT_EQ(pixel(form, 101, 101), QColor(0, 128, 0));
}

TEST_F(Appearance, FontsAreSubstitutedAndSizedAt96Dpi)
{
    struct Case {
        const char *requested, *installed;
    };
    // The requested names vary in case ("courier new", "VICTORIAN"), so the substitution lookup
    // must ignore case.
    for (const Case c : {Case{"Arial", "Liberation Sans"}, Case{"MS Sans Serif", "Liberation Sans"},
                         Case{"Times New Roman", "Liberation Serif"}, Case{"courier new", "Liberation Mono"},
                         Case{"Terminal", "Liberation Mono"}, Case{"VICTORIAN", "Lobster Two"}}) {
        EXPECT_EQ(substituteFontFamily(QString::fromLatin1(c.requested)), QString::fromLatin1(c.installed));
        // The family must really be installed, not just named.
        EXPECT_EQ(QFontInfo(programFont(QString::fromLatin1(c.requested), 12)).family(),
                  QString::fromLatin1(c.installed))
            << c.requested;
    }
    // At 96 dpi a point is 4/3 pixel. 12→16 and 13.5→18 are exact; 21.75→29 and 8.25→11 are exact
    // as well.
    EXPECT_EQ(pointsToPixels(12), 16);
    EXPECT_EQ(pointsToPixels(13.5), 18);
    EXPECT_EQ(pointsToPixels(21.75), 29);
    EXPECT_EQ(pointsToPixels(8.25), 11);

    auto *label = form->add<Label>(QStringLiteral("Label5"));
    label->setFontName(QStringLiteral("Courier New"));
    label->setFontSize(12);
    label->setFontBold(true);
    // setFontSize(12) becomes a 16-pixel font through pointsToPixels. "Courier New" must then
    // resolve to the installed substitute.
    EXPECT_EQ(label->font().pixelSize(), 16);
    EXPECT_TRUE(label->font().bold());
    EXPECT_EQ(QFontInfo(label->font()).family(), QStringLiteral("Liberation Mono"));
}

TEST_F(Appearance, TransparentLabelShowsTheDrawingOpaqueHidesIt)
{
    form->setBackColor(0xFFFFFF);
    // 3000 twips is 200 px, so the red filled box covers pixels 0..200 on both axes. 0x0000FF is
    // red under the BGR order.
    form->line(0, 0, 3000, 3000, 0x0000FF, LineKind::BoxFilled); // red box, 0..200 px
    auto *opaque = form->add<Label>(QStringLiteral("Opaque"));
    opaque->moveTwips(0, 0, 750, 750);
    opaque->setBackColor(0x00FF00);
    auto *transparent = form->add<Label>(QStringLiteral("Clear"));
    transparent->moveTwips(1500, 0, 750, 750);
    transparent->setBackStyle(BackStyle::Transparent);
    FormDriver::settle();
    // The opaque label spans 0..50 px and paints its green back colour over the red box.
    EXPECT_EQ(pixel(form, 10, 10), QColor(0, 255, 0));
    // The transparent label spans 100..150 px; the red drawing underneath shows through it.
    EXPECT_EQ(pixel(form, 110, 10), QColor(255, 0, 0));
    // x=250 lies beyond both the 200-px box and the labels, so the white form background shows.
    EXPECT_EQ(pixel(form, 250, 10), QColor(255, 255, 255));
}

TEST_F(Appearance, LabelAutoSizeAndBorder)
{
    auto *label = form->add<Label>(QStringLiteral("Label1"));
    // Starts at 10×10 px (150 twips), so the auto-sized width must exceed 40 px to show growth.
    label->moveTwips(0, 0, 150, 150);
    label->setFontSize(12);
    label->setCaption(QStringLiteral("A long caption"));
    label->setAutoSize(true);
    EXPECT_GT(label->width(), 10 * 4);
    const int oneLine = label->height();
    label->setWordWrap(true);
    // With word wrap on, 600 twips (40 px) stays as the width while auto-size grows the height to
    // fit several lines.
    label->setWidthTwips(600);
    label->setCaption(QStringLiteral("word word word word"));
    EXPECT_EQ(label->width(), 40);
    EXPECT_GT(label->height(), oneLine);

    auto *boxed = form->add<Label>(QStringLiteral("Label2"));
    // At 200,100 px, 40×40 px. The single border paints the corner pixel black; the white interior
    // shows at (220,120).
    boxed->moveTwips(3000, 1500, 600, 600);
    boxed->setBorderStyle(BorderStyle::FixedSingle);
    boxed->setBackColor(0xFFFFFF);
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 200, 100), QColor(0, 0, 0));
    EXPECT_EQ(pixel(form, 220, 120), QColor(255, 255, 255));
}

TEST_F(Appearance, DrawingPointsLinesCirclesArcsAndCls)
{
    const QImage &d = form->drawing();
    // (150,150) twips is (10,10) px in the drawing image. 0x0000FF reads back as red.
    form->pset(150, 150, 0x0000FF);
    EXPECT_EQ(form->drawing().pixelColor(10, 10), QColor(255, 0, 0));
    form->setForeColor(0x00FF00);
    // Without a colour argument, the line uses ForeColor. It runs from x=0 to 100 px at y=20, and
    // the current X is left at the end point, 1500.
    form->line(0, 300, 1500, 300);
    EXPECT_EQ(form->drawing().pixelColor(50, 20), QColor(0, 255, 0));
    EXPECT_EQ(form->currentX(), 1500);

    // Circle of radius 10 px about (40, 40); the arc from 0 to pi/2 is the
    // upper right quarter (counter-clockwise from three o'clock).
    form->circle(600, 600, 150, 0xFF0000, 0.0, std::numbers::pi / 2);
    EXPECT_EQ(form->drawing().pixelColor(40, 30).alpha(), 255) << "top of the arc";
    EXPECT_EQ(form->drawing().pixelColor(40, 50).alpha(), 0) << "bottom is not on the arc";
    EXPECT_EQ(form->drawing().pixelColor(40, 40).alpha(), 0) << "no radius lines";
    // A negative start also draws the radius line to it.
    form->circle(1500, 600, 150, 0xFF0000, -0.0001, std::numbers::pi / 2);
    EXPECT_EQ(form->drawing().pixelColor(105, 40).alpha(), 255);

    // Aspect 0.5 halves the vertical radius.
    form->circle(3000, 1500, 300, 0xFF0000, {}, {}, 0.5);
    EXPECT_EQ(form->drawing().pixelColor(220, 100).alpha(), 255);
    EXPECT_EQ(form->drawing().pixelColor(200, 90).alpha(), 255);
    EXPECT_EQ(form->drawing().pixelColor(200, 80).alpha(), 0);

    // Filled dots.
    form->setFillStyle(FillStyle::Solid);
    form->setFillColor(0x00FFFF);
    // Centre (300,200) px, radius 6 px, filled with FillColor. 0x00FFFF under BGR is red plus
    // green, i.e. yellow.
    form->circle(4500, 3000, 90, 0x00FFFF);
    EXPECT_EQ(form->drawing().pixelColor(300, 200), QColor(255, 255, 0));

    // Cls empties the drawing layer back to fully transparent, not to the back colour.
    form->cls();
    EXPECT_EQ(form->drawing().pixelColor(10, 10).alpha(), 0);
    EXPECT_EQ(form->drawing().pixelColor(300, 200).alpha(), 0);
    (void)d;
}

// A window that never draws holds no drawing layer; the first drawing makes
// it, inside a batch begun before it too, and it keeps what was drawn as the
// window grows.
TEST_F(Appearance, TheDrawingLayerIsMadeByTheFirstDrawingAndKeptAsTheWindowGrows)
{
    form->load();
    form->moveTwips(0, 0, 4500, 3000);
    FormDriver::settle();
    form->cls();
    // After load and Cls with nothing drawn, the form holds no drawing image at all.
    EXPECT_TRUE(form->drawing().isNull());
    {
        // The batch is opened before the layer exists, yet both drawings made inside it must be in
        // the layer once it closes.
        Form::DrawingBatch batch(*form);
        form->pset(150, 150, 0x0000FF);
        form->line(0, 300, 1500, 300, 0x00FF00);
    }
    ASSERT_FALSE(form->drawing().isNull());
    EXPECT_EQ(form->drawing().pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(form->drawing().pixelColor(50, 20), QColor(0, 255, 0));

    // 9000×6000 twips is 600×400 px. The layer must widen beyond 300 px and keep the red point at
    // (10,10).
    form->moveTwips(0, 0, 9000, 6000);
    FormDriver::settle();
    EXPECT_GT(form->drawing().width(), 300);
    EXPECT_EQ(form->drawing().pixelColor(10, 10), QColor(255, 0, 0));
    // (6000,4200) twips is (400,280) px, which lies only in the part the larger window gained.
    form->pset(6000, 4200, 0x0000FF);
    EXPECT_EQ(form->drawing().pixelColor(400, 280), QColor(255, 0, 0));
}

// Outlines are set from the pixels their box was found to set: they must be
// exactly what the painter draws, in any colour, at the edges of the layer,
// inside a batch or not.
TEST_F(Appearance, OutlinedCirclesSetThePixelsThePainterSets)
{
    struct Case {
        double x, y, radius, aspect;
    };
    // The cases cover a 6-px and a 7-px radius, a sub-pixel radius, aspect 0.5 and 2, and centres
    // on or beyond the layer's edges: (0,0), x=5990 (399.3 px of a 400-px form) and x=-200.
    const Case cases[] = {
        {600, 600, 90, 1},   {600, 600, 100, 1}, {615, 630, 7, 1},   {3000, 2000, 900, 1},
        {3000, 2000, 905, 0.5}, {3000, 2000, 400, 2}, {0, 0, 300, 1}, {5990, 4000, 450, 1},
        {-200, 1000, 350, 1},
    };
    for (const Case &c : cases) {
        for (bool batched : {false, true}) {
            form->cls();
            std::optional<Form::DrawingBatch> batch;
            if (batched)
                batch.emplace(*form);
            form->circle(c.x, c.y, c.radius, 0xFF0000, {}, {}, c.aspect);
            // The green circle must overwrite every red pixel. If the two calls set different
            // pixels, red would remain and the comparison below would fail.
            form->circle(c.x, c.y, c.radius, 0x00FF00, {}, {}, c.aspect); // the box seen before
            // Ends the batch, if there is one, before the layer is read.
            batch.reset();
            const QImage &drawn = form->drawing();
            QImage expected(drawn.size(), drawn.format());
            expected.fill(Qt::transparent);
            {
                QPainter p(&expected);
                p.setPen(QPen(QColor(0, 255, 0), 1, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
                // The reference ellipse follows the aspect rule: below 1 shrinks the vertical
                // radius, above 1 shrinks the horizontal one. For example, 905 twips at aspect 0.5
                // gives rx≈60.33 and ry≈30.17 px.
                double rx = c.radius / 15, ry = rx;
                if (c.aspect < 1)
                    ry = rx * c.aspect;
                else if (c.aspect > 1)
                    rx = ry / c.aspect;
                const QPointF centre(twipsToPixels(c.x), twipsToPixels(c.y));
                p.drawEllipse(QRectF(centre.x() - rx, centre.y() - ry, 2 * rx, 2 * ry));
            }
            // Compares whole images, so even one stray or missing pixel anywhere fails the case.
            EXPECT_EQ(drawn, expected) << c.x << "," << c.y << " r " << c.radius << " aspect " << c.aspect
                                       << (batched ? " batched" : "");
        }
    }
}

// Several circles about one centre in one call set exactly the pixels of
// one call a circle, stamped or painted, and show where they are drawn.
TEST_F(Appearance, CirclesAboutOneCentreDrawAsTheirCirclesDo)
{
    struct Case {
        double x, y;
        std::vector<double> radii;
        FillStyle fill;
    };
    // The first case has fractional centres and radii. The third centre, (-20,4490), puts the
    // circles over the left and bottom edges.
    const Case cases[] = {
        {615.5, 631.25, {8.2, 16.4, 24.7, 32.9, 41.1, 49.4}, FillStyle::Transparent},
        {3000, 2000, {900, 450, 905}, FillStyle::Transparent},
        {-20, 4490, {30, 60, 90, 120}, FillStyle::Transparent}, // over two edges
        {1500, 1500, {60, 120}, FillStyle::Solid},
    };
    // Draws one case either with one circles call or with one circle call per radius. A 5-px green
    // circle is drawn first, so overlaps with earlier pixels count. The result is copied because
    // the layer changes on the next run.
    const auto drawnBy = [&](const Case &c, bool together, bool batched) {
        form->cls();
        form->setFillStyle(c.fill);
        std::optional<Form::DrawingBatch> batch;
        if (batched)
            batch.emplace(*form);
        form->circle(c.x, c.y, 75, 0x00FF00); // other pixels under them
        if (together) {
            form->circles(c.x, c.y, c.radii, 0xFF0000);
        } else {
            for (double r : c.radii)
                form->circle(c.x, c.y, r, 0xFF0000);
        }
        batch.reset();
        return form->drawing().copy();
    };
    for (const Case &c : cases) {
        for (bool batched : {false, true}) {
            // The per-radius drawing is the reference, and the single circles call must match it
            // exactly.
            const QImage expected = drawnBy(c, false, batched);
            const QImage drawn = drawnBy(c, true, batched);
            EXPECT_EQ(drawn, expected) << c.x << "," << c.y << (batched ? " batched" : "");
            ASSERT_NE(drawn, QImage(drawn.size(), drawn.format())) << "something was drawn";
        }
    }
    form->setFillStyle(FillStyle::Transparent);
    form->setBackColor(0xFFFFFF);
    form->cls();
    // Centre (200,150) px with radii of 10 and 20 px. The checks below read the window, not the
    // layer, so they test that the drawing is shown.
    form->circles(3000, 2250, std::vector<double>{150, 300}, 0x0000FF);
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 220, 150), QColor(255, 0, 0)) << "the outer circle shows";
    EXPECT_EQ(pixel(form, 210, 150), QColor(255, 0, 0)) << "the inner circle shows";
    EXPECT_EQ(pixel(form, 200, 150), QColor(255, 255, 255));
}

// The drawing layer is shown wherever it was drawn: at once, in far parts of
// the window, in a part a larger window gained, and not after Cls.
TEST_F(Appearance, DrawingShowsWhereverItWasDrawn)
{
    form->setBackColor(0xFFFFFF);
    // 15..45 twips is a 1..3 px box. Pixel (2,2) is checked before any event processing, so the
    // drawing must show at once.
    form->line(15, 15, 45, 45, 0x0000FF, LineKind::BoxFilled);
    EXPECT_EQ(pixel(form, 2, 2), QColor(255, 0, 0)) << "before the window's events ran";
    // 5400..5700 by 3900..4200 twips is 360..380 by 260..280 px, far from the first box.
    form->line(5400, 3900, 5700, 4200, 0x0000FF, LineKind::BoxFilled);
    form->moveTwips(0, 0, 9000, 6000);
    // 560..580 by 360..380 px lies only in the area the window gained by growing to 600×400 px.
    form->line(8400, 5400, 8700, 5700, 0x00FF00, LineKind::BoxFilled);
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 370, 270), QColor(255, 0, 0));
    EXPECT_EQ(pixel(form, 570, 370), QColor(0, 255, 0));
    EXPECT_EQ(pixel(form, 200, 150), QColor(255, 255, 255));
    form->cls();
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 370, 270), QColor(255, 255, 255));
    EXPECT_EQ(pixel(form, 2, 2), QColor(255, 255, 255));
}

// What lies behind an image shows wherever its picture does not cover it.
TEST_F(Appearance, AnImageHidesWhatIsBehindItOnlyWithAnOpaquePicture)
{
    form->setBackColor(0xFFFFFF);
    // Stretched, the image spans 50..150 px over the red 0..200 px box. Pixel (100,100) is inside
    // the image and (40,40) is outside it.
    form->line(0, 0, 3000, 3000, 0x0000FF, LineKind::BoxFilled); // red, 0..200 px
    auto *image = form->add<Image>(QStringLiteral("Image1"));
    image->setStretch(true);
    image->moveTwips(750, 750, 1500, 1500); // 50..150 px
    QPixmap green(10, 10), clear(10, 10);
    green.fill(Qt::green);
    clear.fill(Qt::transparent);
    const struct {
        QPixmap picture;
        QColor seen;
    } steps[] = {{green, QColor(0, 255, 0)}, {clear, QColor(255, 0, 0)}, {green, QColor(0, 255, 0)},
                 {QPixmap(), QColor(255, 0, 0)}};
    for (const auto &step : steps) {
        image->setPicture(step.picture);
        FormDriver::settle();
        EXPECT_EQ(pixel(form, 100, 100), step.seen);
        EXPECT_EQ(pixel(form, 40, 40), QColor(255, 0, 0));
    }
}

TEST(PictureChangesTest, TheTilesThatDifferOrNoneWhenTheyCannotBeCompared)
{
    QImage base(40, 20, QImage::Format_RGB32);
    base.fill(Qt::white);
    // Returns a copy of the white base with the given pixels turned black.
    const auto with = [&](std::initializer_list<QPoint> changed) {
        QImage after = base.copy();
        for (const QPoint &at : changed)
            after.setPixelColor(at, Qt::black);
        return after;
    };
    struct Case {
        QImage after;
        // Tiles are 16 px squares. nullopt means the pictures cannot be compared; an empty region
        // means nothing changed.
        std::optional<QRegion> tiles;
    } cases[] = {
        {base.copy(), QRegion()},
        {with({QPoint(0, 0)}), QRegion(0, 0, 16, 16)},
        // the last column and row are clipped to the picture
        {with({QPoint(39, 19)}), QRegion(32, 16, 8, 4)},
        // neighbouring tiles in a row come as one rectangle
        {with({QPoint(15, 3), QPoint(16, 3)}), QRegion(0, 0, 32, 16)},
        {with({QPoint(17, 2), QPoint(3, 18)}), QRegion(16, 0, 16, 16) + QRegion(0, 16, 16, 4)},
        {QImage(41, 20, QImage::Format_RGB32), std::nullopt},
        {base.convertToFormat(QImage::Format_ARGB32), std::nullopt},
        {base.convertToFormat(QImage::Format_RGB16), std::nullopt},
    };
    for (const Case &c : cases) {
        const QImage before = c.after.format() == QImage::Format_RGB16 ? base.convertToFormat(QImage::Format_RGB16) : base;
        EXPECT_EQ(changedTiles(before, c.after), c.tiles) << c.after.size().width() << " " << c.after.format();
    }
}

// An image that changes to a picture of the same size repaints only where the
// two differ (as drawn: stretched or not), and shows the new picture whole.
TEST_F(Appearance, AnImageRepaintsOnlyWhereItsNextPictureDiffers)
{
    // The 48×48 blue picture gets a yellow 4×4 patch at (20,40) for the second picture. The third
    // picture is red and 40×40, so its size differs.
    QImage frame(48, 48, QImage::Format_RGB32);
    frame.fill(Qt::blue);
    const QPixmap first = QPixmap::fromImage(frame);
    QPainter(&frame).fillRect(QRect(20, 40, 4, 4), Qt::yellow);
    const QPixmap second = QPixmap::fromImage(frame);
    frame.fill(Qt::red);
    const QPixmap third = QPixmap::fromImage(frame.copy(0, 0, 40, 40));
    const struct {
        bool stretch;
        QPoint change;   // a pixel of the changed patch, as drawn
        QRegion tiles;   // the tiles about it that may be repainted
    } cases[] = {{false, QPoint(21, 41), QRegion(16, 32, 16, 16)}, {true, QPoint(43, 83), QRegion(32, 64, 32, 32)}};
    for (const auto &c : cases) {
        auto *image = form->add<Image>(QStringLiteral("Image1"));
        image->setStretch(c.stretch);
        // The image is placed at 50 px; 1440 twips is 96 px.
        image->moveTwips(750, 750, 1440, 1440); // 96 px when stretched
        image->setPicture(first);
        FormDriver::settle();

        PaintedRegions paints;
        image->installEventFilter(&paints);
        image->setPicture(second);
        FormDriver::settle();
        EXPECT_TRUE(paints.painted.contains(c.change)) << c.stretch;
        // Everything repainted must lie inside the tiles around the patch; no other part of the
        // control may be repainted.
        EXPECT_EQ(paints.painted - c.tiles, QRegion()) << c.stretch;
        // Saves the region repainted for the single change. It is compared against the three-step
        // sequence below.
        const QRegion once = std::exchange(paints.painted, QRegion());
        EXPECT_EQ(pixel(image, c.change.x(), c.change.y()), QColor(Qt::yellow));
        paints.painted = QRegion(); // the grab paints the whole control
        image->setPicture(second);
        image->setPicture(first);
        image->setPicture(second);
        FormDriver::settle();
        // second→first→second, settled once, must repaint exactly what one change did. Setting the
        // same picture again adds nothing.
        EXPECT_EQ(paints.painted, once) << "back and forth, and the same picture again";

        paints.painted = QRegion();
        image->setPicture(third);
        FormDriver::settle();
        EXPECT_EQ(paints.painted, QRegion(image->rect())) << "a picture of another size repaints the whole control";
        EXPECT_EQ(pixel(image, 1, 1), QColor(Qt::red));
        // The image is deleted before the next case adds another control with the same name.
        delete image;
    }
}

TEST_F(Appearance, DrawingIsInPixelsInPixelScaleModeAndPersistsUnderControls)
{
    form->setScaleMode(ScaleMode::Pixels);
    form->setBackColor(0xFFFFFF);
    // In pixel scale mode, (30,40) is a pixel position, unscaled.
    form->pset(30, 40, 0x000000);
    form->setDrawWidth(1);
    EXPECT_EQ(form->drawing().pixelColor(30, 40), QColor(0, 0, 0));
    auto *cover = form->add<Label>(QStringLiteral("Cover"));
    // setGeometry takes pixels, so the 10×10 label covers (30,40).
    cover->setGeometry(25, 35, 10, 10);
    cover->hide();
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 30, 40), QColor(0, 0, 0));
    cover->show();
    FormDriver::settle();
    // Once shown, the label paints its grey back colour over the drawn point; while it was hidden,
    // the point showed.
    EXPECT_EQ(pixel(form, 30, 40), QColor(192, 192, 192));
}

TEST_F(Appearance, PictureStretchedOrNot)
{
    QPixmap pic(10, 10);
    pic.fill(Qt::red);
    form->setBackColor(0xFFFFFF);
    form->setPicture(pic);
    FormDriver::settle();
    EXPECT_EQ(pixel(form, 5, 5), QColor(255, 0, 0));
    // Unstretched, the 10×10 red picture covers only the top-left 10 px.
    EXPECT_EQ(pixel(form, 50, 50), QColor(255, 255, 255));
    form->setPictureStretched(true);
    EXPECT_EQ(pixel(form, 50, 50), QColor(255, 0, 0));

    auto *image = form->add<Image>(QStringLiteral("Image1"));
    image->moveTwips(0, 0, 3000, 3000);
    image->setPicture(pic);
    // moveTwips asks for 200×200 px, but an unstretched image keeps its picture's 10×10 size.
    EXPECT_EQ(image->size(), QSize(10, 10)) << "an unstretched image takes its picture's size";
    image->setStretch(true);
    image->moveTwips(0, 0, 3000, 3000);
    // Once stretch is on, the same 3000-twip move takes effect: 3000/15=200.
    EXPECT_EQ(image->size(), QSize(200, 200));
}

} // namespace
