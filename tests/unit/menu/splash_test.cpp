/*
 * Runs Main against a registered CD folder and follows the splash window on the virtual clock. Its
 * elliptic region opens tick by tick, it hands over to the main menu, then slides right and
 * unloads. Other tests check its labels and placement, and the message and end of the run when no
 * CD-ROM drive holds the tree. They also check the registry values written on first run and which
 * background bitmap the appearance scheme selects. SplashAt480 repeats the start on a 640 x 480
 * desktop by passing its size to the fixture.
 */
#include "shell/runstate.h"
#include "menu/frmsplash.h"
#include "menu/frmstart.h"
#include "shell/mediaroot.h"
#include "shell/modsecurity.h"
#include "app/startup.h"
#include "support/appfixture.h"

#include "platform/forms/controls.h"

#include <QBuffer>

using namespace menu;

using namespace testing_support;
using platform::vbTrue;

namespace {

// startWithTree registers the CD drive and its marker before Main; the no-tree test sets its drive
// up by hand and calls Main itself.
class SplashTest : public AppFixture {
protected:
    using AppFixture::AppFixture;
    void startWithTree()
    {
        registerCdDrive();
        putMarker();
        Main();
    }
};

class SplashAt480 : public SplashTest {
protected:
    SplashAt480() : SplashTest(QSize(640, 480)) {}
};

// The splash's elliptic region runs from x1 to x2 and is 410 pixels tall from y = 30; ellipse(290,
// 350) is the 60-pixel opening slit.
QRegion ellipse(int x1, int x2) { return QRegion(QRect(x1, 30, x2 - x1, 410), QRegion::Ellipse); }

} // namespace

TEST_F(SplashTest, OpensTheEllipseInFourteenTicksThenHandsOver)
{
    startWithTree();
    auto &splash = frmsplash();
    ASSERT_TRUE(splash.isLoaded());
    EXPECT_EQ(shell::run().mediaroot, QStringLiteral("D:\\"));
    EXPECT_EQ(splash.currentRegion(), ellipse(290, 350)); // the 60-pixel slit
    EXPECT_EQ(splash.widthTwips(), 9600);

    // After 13 ticks the left edge is at 610; the 14th tick brings it to 630 with width 10, and
    // the region spans 10 to 630.
    clock.advance(13 * platform::kTimerFloorUs);
    EXPECT_EQ(splash.frmsplashleft, 610);
    clock.advance(platform::kTimerFloorUs);
    EXPECT_EQ(splash.frmsplashleft, 630);
    EXPECT_EQ(splash.frmsplashwidth, 10);
    EXPECT_EQ(splash.currentRegion(), ellipse(10, 630));
    clock.advance(10 * platform::kTimerFloorUs); // Timer1 is off: nothing moves
    EXPECT_EQ(splash.frmsplashleft, 630);

    EXPECT_FALSE(frmstart().isLoaded());
    // Ten idle ticks took 156.25 ms, so 742.75 ms more is 1 ms short of 900 ms after the last
    // opening tick; 2 ms later the main menu is loaded.
    clock.advanceMs(900 - 10 * 15.625 - 1);
    EXPECT_FALSE(frmstart().isLoaded());
    clock.advanceMs(2);
    EXPECT_TRUE(frmstart().isLoaded());
    EXPECT_TRUE(splash.isActiveForm()); // the focus went back to the splash
    EXPECT_TRUE(splash.isTopmost());
    EXPECT_TRUE(messageBox.shown.isEmpty());
}

TEST_F(SplashTest, ShowsNameVersionAndIsCentredOnA600Screen)
{
    startWithTree();
    auto &splash = frmsplash();
    auto *version = splash.control<platform::Label>(QStringLiteral("lblVersion"));
    auto *name = splash.control<platform::Label>(QStringLiteral("lblProductName"));
    ASSERT_TRUE(version && name);
    EXPECT_EQ(name->caption(), QStringLiteral("Zorbelle\u2122"));
    EXPECT_EQ(version->caption(), QStringLiteral("Version  2. 1. 1."));
    // Places are kept in whole pixels, as on the original desktop.
    EXPECT_EQ(splash.pos(), QPoint((12000 / 2 - 9600 / 2) / 15, platform::twipsToPixels(800)));
}

TEST_F(SplashAt480, SitsAtTheTopLeftCorner)
{
    startWithTree();
    // On a 640 x 480 desktop there is no room to centre the splash, so it sits at the origin.
    EXPECT_EQ(frmsplash().leftTwips(), 0);
    EXPECT_EQ(frmsplash().topTwips(), 0);
}

TEST_F(SplashTest, SlidesAwayAndUnloadsOnTheMainMenusTimer)
{
    startWithTree();
    // 14 ticks of 15.625 ms plus 900 ms is 1118.75 ms, the moment the main menu loads.
    clock.advanceMs(14 * 15.625 + 900);
    ASSERT_TRUE(frmstart().isLoaded());
    // Each step adds 800 twips to a left edge kept in whole pixels.
    auto step = [](int twips) { return platform::twipsToPixels(twips + 800) * 15; };
    const int left = frmsplash().leftTwips();
    // The slide first moves 800 ms after the handover; 12 more steps follow at 100 ms intervals,
    // 13 in all, and the splash unloads within the next 200 ms.
    clock.advanceMs(7 * 100);
    EXPECT_EQ(frmsplash().leftTwips(), left);
    clock.advanceMs(100);
    EXPECT_EQ(frmsplash().leftTwips(), step(left));
    clock.advanceMs(12 * 100);
    int expected = left;
    for (int i = 0; i < 13; ++i)
        expected = step(expected);
    EXPECT_EQ(frmsplash().leftTwips(), expected);
    EXPECT_FALSE(shell::run().splashhasunloaded);
    clock.advanceMs(2 * 100);
    EXPECT_FALSE(frmsplash().isLoaded());
    EXPECT_EQ(shell::run().splashhasunloaded, vbTrue);
    EXPECT_TRUE(frmsplash().currentRegion().isEmpty());
}

TEST_F(SplashTest, WithoutTheTreeTheProgramEndsAfterTheMessage)
{
    // The marker sits on a folder mapped as fixed drive C:, so no CD-ROM drive holds the tree.
    putMarker(); // on a folder that is no CD-ROM drive
    platform::DriveMap(store).set(QLatin1Char('C'), cdFolder(), platform::DriveType::Fixed);
    // Advancing the clock while the box is open models the time the message waits for an answer.
    messageBox.whileShown = [this] { clock.advanceMs(5000); }; // the box waits for its answer
    Main();
    ASSERT_EQ(messageBox.shown.size(), 1);
    EXPECT_EQ(messageBox.shown[0].text, QStringLiteral("Is Zorbelle in CD drive?"));
    EXPECT_EQ(messageBox.shown[0].caption, QStringLiteral("Cannot find CD"));
    EXPECT_TRUE(app.ended());
    // Even after more time passes, the ended run never loads the main menu.
    clock.advanceMs(5000);
    EXPECT_FALSE(frmstart().isLoaded());
}

TEST_F(SplashTest, FirstRunValuesAreWrittenOnce)
{
    startWithTree();
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kFontKey), QLatin1String(kFontValue)),
              QStringLiteral("Times New Roman"));
    // The first run wrote Times New Roman; once overwritten, writefirstrunvalues returns false and
    // leaves Arial in place.
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kFontKey), QLatin1String(kFontValue), QStringLiteral("Arial"));
    EXPECT_FALSE(writefirstrunvalues());
    EXPECT_EQ(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kFontKey), QLatin1String(kFontValue)),
              QStringLiteral("Arial"));
}

TEST_F(SplashTest, TheLargeAppearanceSchemeShowsTheBorderlessBackground)
{
    // Builds a 64 x 48 single-colour BMP, so the pixel at (5, 5) shows which file was loaded.
    auto bmp = [](QColor c) {
        QImage img(64, 48, QImage::Format_RGB888);
        img.fill(c);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "BMP");
        return bytes;
    };
    putFile(QStringLiteral("oxel files\\background\\elipse2.bmp"), bmp(Qt::blue));
    putFile(QStringLiteral("oxel files\\background\\no border.bmp"), bmp(Qt::red));
    struct Case { const char *scheme; QColor shown; };
    // The first case writes no scheme. Only the exact spelling "Windows Standard (large)" selects
    // the borderless picture; the capital-L spelling gets the default.
    const Case cases[] = {{nullptr, Qt::blue}, {"Windows Standard (large)", Qt::red}, {"Windows Standard (Large)", Qt::blue}};
    for (const auto &c : cases) {
        if (c.scheme)
            writeregistry(HKEY_CURRENT_USER, QLatin1String(kAppearanceKey), QLatin1String(kCurrentValue),
                          QString::fromLatin1(c.scheme));
        // Unloading before each restart makes the splash load its picture again for the scheme
        // just written.
        frmsplash().unload();
        startWithTree();
        EXPECT_EQ(frmsplash().picture().toImage().pixelColor(5, 5), c.shown) << (c.scheme ? c.scheme : "none");
    }
}
