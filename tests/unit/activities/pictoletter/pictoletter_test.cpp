// Match the Picture to the Letter, opened from the hub and driven by drags
// of the picture onto the letters, on virtual time.
#include "activities/pictoletter/pictoletter.h"

#include "../activityfixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

using namespace activities;

using namespace testing_support;
using namespace platform;

namespace {

// Fixture for Match the Picture to the Letter. The window is reached the way a child reaches it:
// main menu, then hub, then a click on the hub's picture.
class PictoletterTest : public ActivityFixture {
protected:
    using ActivityFixture::ActivityFixture;

    // Opens the window through the hub, then clears the agent calls and sounds. Tests then see
    // only what their own actions cause.
    pictoletterForm &open(const MenuGeometry &g = {})
    {
        openMainMenu(g);
        leaveMainMenuFor(shell::hubwindow);
        driver->click(QStringLiteral("Imgpictoletter"));
        FormDriver::settle();
        agent.clearCalls();
        sound.clear();
        return pictoletter();
    }
    // Label n holds the capital with code 64 + n. So 'A' (65) is dropped on Label1 and 'Z' (90) on
    // Label26.
    void dropOn(char letter) { driver->drag(QStringLiteral("Image1"), QStringLiteral("Label%1").arg(letter - 64)); }
    QPixmap shown() const { return pictoletter().control<Image>(QStringLiteral("Image1"))->picture(); }
};

class PictoletterTestAt800 : public PictoletterTest {
protected:
    // Runs the same tests on an 800 by 600 screen.
    PictoletterTestAt800() : PictoletterTest(QSize(800, 600)) {}
};

} // namespace

TEST_F(PictoletterTest, OpensWithThePictureOfAUnderTwoRowsOfCapitals)
{
    putPicture(QStringLiteral("oxel files\\picwav\\A.bmp"), Qt::red);
    auto &w = open();
    EXPECT_EQ(w.caption(), QStringLiteral("  Match the Picture to the Letter"));
    // myvalue holds the character code of the letter being asked for; 65 is 'A'.
    EXPECT_EQ(w.myvalue, 65);
    EXPECT_EQ(shown().toImage().pixelColor(1, 1), QColor(Qt::red));
    // Label1 to Label13 make the top row at 120 twips and Label14 to Label26 the second row at 840
    // twips. Colours repeat every 15 letters, so Z, letter 26, gets colour 26 − 15 = 11.
    struct Case {
        int n;
        const char *caption;
        int left, top, colour;
    } cases[] = {{1, "A", 150, 120, 1}, {13, "M", 8730, 120, 13}, {14, "N", 150, 840, 14}, {15, "O", 865, 840, 15},
                 {26, "Z", 8730, 840, 11}};
    for (const Case &c : cases) {
        auto *label = w.control<Label>(QStringLiteral("Label%1").arg(c.n));
        EXPECT_EQ(label->caption(), QLatin1String(c.caption));
        // Positions are compared within 15 twips, which is one pixel.
        EXPECT_NEAR(label->leftTwips(), c.left, 15) << c.n; // to the pixel
        EXPECT_EQ(label->topTwips(), c.top) << c.n;
        EXPECT_EQ(pictoletterForm::lettercolour(c.n), c.colour) << c.n;
    }
    EXPECT_EQ(pictoletterForm::lettercolour(16), 1); // "P" starts the colours again
    EXPECT_TRUE(agent.visible());
}

TEST_F(PictoletterTest, ARightDropSoundsTheLetterAndTwoSecondsLaterTheNextPictureComes)
{
    auto &w = open();
    dropOn('A');
    // The right drop counts one try and one hit. It plays the letter's recording and the mascot's
    // thinking animation.
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 1);
    EXPECT_TRUE(agent.played().contains(QStringLiteral("thinking")));
    EXPECT_TRUE(sound.played().contains(QStringLiteral("D:\\oxel files\\picwav\\A.wav")));
    // A second right drop within the two seconds counts again.
    dropOn('A');
    EXPECT_EQ(shell::run().triescount, 2);
    EXPECT_EQ(shell::run().hitscount, 2);
    // After 2 s the next picture comes in order: myvalue becomes 66, 'B'.
    clock.advanceMs(2000);
    EXPECT_EQ(w.myvalue, 66);
}

TEST_F(PictoletterTest, AWrongDropKeepsThePictureWithTheWrongAnswerFeedback)
{
    auto &w = open();
    // Q is wrong for A. It counts a try but no hit, plays uhoh exactly once with the thinking
    // animation, and myvalue stays 65 even after 5 s.
    dropOn('Q');
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 0);
    EXPECT_EQ(sound.played().filter(QStringLiteral("uhoh")).size(), 1);
    EXPECT_TRUE(agent.played().contains(QStringLiteral("thinking")));
    clock.advanceMs(5000);
    EXPECT_EQ(w.myvalue, 65);
}

TEST_F(PictoletterTest, TheMascotIsSilentForThreeSecondsAfterARightDrop)
{
    open();
    dropOn('A');
    agent.clearCalls();
    // Within 3 s of a right drop, a click on the mascot produces no speech. After 3 s a click
    // does.
    agent.fireClick();
    EXPECT_TRUE(agent.spoken().isEmpty());
    clock.advanceMs(3000);
    agent.fireClick();
    EXPECT_FALSE(agent.spoken().isEmpty());
}

TEST_F(PictoletterTest, ZIsFollowedByAAndRandomNeverRepeats)
{
    auto &w = open();
    // Starting from Z (90), a right drop followed by 2 s moves on to A (65).
    w.myvalue = 90;
    dropOn('Z');
    clock.advanceMs(2000);
    EXPECT_EQ(w.myvalue, 65);
    driver->click(QStringLiteral("random"));
    for (int i = 0; i < 20; ++i) {
        const int before = w.myvalue;
        // In random order, each round drops the picture on its own letter. The next letter must
        // always differ from the one before.
        dropOn(char(before));
        clock.advanceMs(3000);
        EXPECT_NE(w.myvalue, before);
    }
}

TEST_F(PictoletterTest, AMissingPictureShowsACardWithItsLetter)
{
    // With no picture stored for A, the missing path is reported on stderr. The image still shows
    // a card rather than staying empty.
    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("picwav\\A.bmp"), std::string::npos) << err;
    EXPECT_FALSE(shown().isNull());
}

TEST_F(PictoletterTestAt800, LoadsScaledAndStandsTheToolbarBesideThePicture)
{
    auto &w = open(MenuGeometry::screen800());
    auto *image = w.control<Image>(QStringLiteral("Image1"));
    auto *bar = w.control<Control>(QStringLiteral("Toolbar1"));
    // On the 800 screen, the toolbar's vertical centre matches the picture's within a pixel. Its
    // left edge sits within 380 twips of the picture's right edge, or beyond it.
    EXPECT_NEAR(bar->topTwips() + bar->heightTwips() / 2.0, image->topTwips() + image->heightTwips() / 2.0, 15);
    EXPECT_GT(bar->leftTwips(), image->leftTwips() + image->widthTwips() - 380);
    EXPECT_TRUE(bar->visibleProperty());
}
