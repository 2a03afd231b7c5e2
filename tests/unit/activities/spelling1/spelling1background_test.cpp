// Match the Letter to the Letter loads its own background and border
// strips, placed after the main menu's strips.
#include "activities/spelling1/spelling1.h"

#include "../activityfixture.h"

#include "platform/forms/controls.h"
#include "menu/frmstart.h"

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

// The three whole-window backgrounds. SetUp paints each one its own colour, so one pixel of the
// window's picture shows which of them was loaded.
const QString kThin = QStringLiteral("oxel files\\background\\full thin border.bmp");
const QString k632 = QStringLiteral("oxel files\\background\\632 425.bmp");
const QString kNoBorder = QStringLiteral("oxel files\\background\\no border.bmp");

// Each test first opens the main menu with a given geometry and places that menu's three strips.
// It then leaves the menu for Match the Letter to the Letter and checks that window's background
// picture and its own Imgleft, Imgright and Imgbottom strips.
class Spelling1Background : public ActivityFixture {
protected:
    void SetUp() override
    {
        ActivityFixture::SetUp();
        putPicture(kThin, Qt::yellow);
        putPicture(k632, Qt::cyan);
        putPicture(kNoBorder, Qt::magenta);
        // The strip pictures are dark green. A strip that got its file shows a non-null picture,
        // and one that did not shows a null picture.
        for (const char *name : {"left.bmp", "right.bmp", "bottom.bmp"})
            putPicture(QStringLiteral("oxel files\\background\\") + QLatin1String(name), Qt::darkGreen);
    }

    // The main menu's strip, made when the main menu has none of its own.
    static Image *menuStrip(const QString &name, QRect twips)
    {
        // Reuses a strip the main menu already has, so the test only moves it and never adds a
        // second control with the same name.
        Image *img = frmstart().control<Image>(name);
        if (!img)
            img = frmstart().add<Image>(name);
        img->moveTwips(twips.x(), twips.y(), twips.width(), twips.height());
        return img;
    }

    // The strips are placed at `scale` times their design twips before leaving the main menu, so
    // they are already in place when the window opens. Example at 1.25: the left strip is x -10,
    // width 168, because QRect takes ints and 168.75 is cut to 168.
    void open(const MenuGeometry &g, double scale)
    {
        openMainMenu(g);
        ml = menuStrip(QStringLiteral("Imgleft"), QRect(-8 * scale, 0, 135 * scale, g.height));
        mr = menuStrip(QStringLiteral("Imgright"), QRect(9368 * scale, 0, 135 * scale, g.height));
        // Only the bottom strip's top is scaled. Its height stays 135 twips at every scale.
        mb = menuStrip(QStringLiteral("Imgbottom"), QRect(-8 * scale, 6300 * scale, 9495 * scale, 135));
        leaveMainMenuFor(spelling1Form::windowid);
    }
    Image *strip(const char *name) const { return spelling1().control<Image>(QLatin1String(name)); }
    // Pixel (2, 2) is sampled, not the centre, so the check reads the background picture near its
    // corner.
    QColor background() const { return spelling1().picture().toImage().pixelColor(2, 2); }

    // The main menu's strips, kept so tests can compare the window's strips with them.
    Image *ml = nullptr, *mr = nullptr, *mb = nullptr;
};

} // namespace

TEST_F(Spelling1Background, AStandardTaskbarGivesTheFramedPictureAndNoStrips)
{
    // `myscreen` and `fullscreen` are left at their defaults here.
    MenuGeometry g; // 640 x 480, a 30-pixel taskbar at the bottom
    g.myhi = 6750.0f / 6780.0f;
    g.height = 6750;
    open(g, 1);
    EXPECT_EQ(background(), QColor(Qt::cyan));
    for (const char *name : {"Imgleft", "Imgright", "Imgbottom"})
        EXPECT_TRUE(strip(name)->picture().isNull()) << name;
    // Unloading lets the second open load the window again and choose its background afresh under
    // the changed geometry.
    spelling1().unload();

    // With only `myscreen` changed, the window loads the thin-border picture (yellow) instead of
    // the framed one (cyan).
    g.myscreen = true;
    open(g, 1);
    EXPECT_EQ(background(), QColor(Qt::yellow));
}

TEST_F(Spelling1Background, FullScreenOn800GivesTheStripsAtTheMainMenusEdges)
{
    MenuGeometry g;
    g.width = 12000;
    g.height = 9000;
    g.mywid = 1.25f;
    g.myhi = 9000.0f / 6780.0f;
    g.myscreen = true;
    g.fullscreen = true;
    // No taskbar position, as with a full screen.
    g.relativeposition.clear();
    open(g, 1.25);
    EXPECT_EQ(background(), QColor(Qt::magenta));
    Image *left = strip("Imgleft"), *right = strip("Imgright"), *bottom = strip("Imgbottom");
    for (Image *s : {left, right, bottom})
        EXPECT_FALSE(s->picture().isNull());
    const int h = spelling1().heightTwips();
    EXPECT_NEAR(left->leftTwips(), ml->leftTwips(), 15);
    EXPECT_NEAR(left->heightTwips(), h, 15);
    // The main menu's left strip is 168 twips at this scale, so the window's strip is expected to
    // be about 84.
    EXPECT_NEAR(left->widthTwips(), ml->widthTwips() / 2.0, 15);
    EXPECT_EQ(right->widthTwips(), left->widthTwips());
    EXPECT_NEAR(right->heightTwips(), h, 15);
    // Worked: 9368 × 1.25 = 11710, plus 168 / 2 = 84, plus 3 × 1.25 = 3.75, which gives about
    // 11797.75 twips.
    EXPECT_NEAR(right->leftTwips(), mr->leftTwips() + mr->widthTwips() / 2.0 + 3 * 1.25, 15);
    EXPECT_NEAR(bottom->leftTwips(), mb->leftTwips(), 15);
    EXPECT_NEAR(bottom->widthTwips(), mb->widthTwips(), 15);
    // The tolerance of 15 twips allows one pixel of rounding.
    EXPECT_NEAR(bottom->topTwips(), 8515, 15);
}

TEST_F(Spelling1Background, On480TheStripsFollowTheTaskbar)
{
    // The main menu's strips are its design strips at `mywid`; the window's
    // strips in twips, as placed for each kind of taskbar.
    struct Case {
        const char *name;
        QString position;
        bool fullscreen;
        int taskbarwidth, taskbarheight;
        double leftwidth, rightwidth, rightleft, bottomtop;
    };
    const Case cases[] = {
        {"left, wide", QStringLiteral("left"), false, 60, 480, 90.6, 81.6, 8536.9, 6750},
        {"right, narrow", QStringLiteral("right"), false, 40, 480, 84.4, 84.4, 8831.3, 6750},
        {"full screen", QString(), true, 0, 0, 90, 90, 9430, 6750},
        {"bottom, 54 high", QStringLiteral("bottom"), false, 640, 54, 67.5, 67.5, 9438.5, 6374.5},
        {"top, 80 high", QStringLiteral("top"), false, 640, 80, 67.5, 67.5, 9438.5, 6300},
    };
    for (const Case &c : cases) {
        MenuGeometry g;
        g.standardtaskbar = false;
        g.fullscreen = c.fullscreen;
        g.relativeposition = c.position;
        g.taskbarwidth = c.taskbarwidth;
        g.taskbarheight = c.taskbarheight;
        // A side taskbar takes width from the screen and a top or bottom one takes height. Full
        // screen counts as sideways but keeps the whole width.
        const bool sideways = c.fullscreen || c.position == QLatin1String("left") || c.position == QLatin1String("right");
        // Example "left, wide": 9600 − 15 × 60 = 8700 twips wide, so `mywid` is 0.90625. Example
        // "bottom, 54 high": 7200 − 15 × 54 = 6390 twips high.
        g.width = sideways && !c.fullscreen ? 9600 - 15 * c.taskbarwidth : 9600;
        g.height = sideways ? 7200 : 7200 - 15 * c.taskbarheight;
        g.mywid = float(g.width / 9600.0);
        // `myhi` divides by 6780 while `mywid` divides by 9600.
        g.myhi = float(g.height / 6780.0);
        // The main menu's strips are scaled by `mywid` alone, for both their x positions and
        // widths.
        open(g, g.mywid);
        EXPECT_EQ(background(), QColor(Qt::magenta)) << c.name;
        EXPECT_NEAR(strip("Imgleft")->widthTwips(), c.leftwidth, 15) << c.name;
        EXPECT_NEAR(strip("Imgright")->widthTwips(), c.rightwidth, 15) << c.name;
        EXPECT_NEAR(strip("Imgright")->leftTwips(), c.rightleft, 15) << c.name;
        EXPECT_NEAR(strip("Imgbottom")->topTwips(), c.bottomtop, 15) << c.name;
        // Unloading each time gives every case a freshly loaded window.
        spelling1().unload();
    }
}
