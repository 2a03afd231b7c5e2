// The road of one answer, from the main menu's letter to the music coming
// back, through the real windows on fakes and virtual time.
#include "activities/spelling1/spelling1.h"
#include "../activityfixture.h"
#include "menu/frmsplash.h"
#include "menu/frmstart.h"
#include "shell/medianames.h"
#include "shell/runstate.h"
#include "app/startup.h"
#include "support/fakemediaplayer.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;

namespace {

class RoadTest : public ActivityFixture {
protected:
    RoadTest() : ActivityFixture(QSize(800, 600)) {}
    void SetUp() override
    {
        ActivityFixture::SetUp();
        services().mediaPlayer = &player;
        putPicture(media::letterPicture('A'), Qt::red, QSize(320, 240));
        putFile(media::letterRecording('A'));
    }
    FakeMediaPlayer player;
};

} // namespace

TEST_F(RoadTest, FromTheLetterThroughOneAnswerBackToTheMusic)
{
    Main();
    clock.advanceMs(4000); // splash handed over and slid away
    frmstartForm &menu = frmstart();
    ASSERT_TRUE(menu.isActiveForm());
    ASSERT_FALSE(frmsplash().isLoaded());

    // The child left-clicks the changing letter.
    driver->click(QStringLiteral("Lblspelling1"));
    spelling1Form &w = spelling1();
    EXPECT_FALSE(menu.myfocus);
    EXPECT_FALSE(menu.isVisible());
    EXPECT_FALSE(shell::run().Tmrmusic->enabled());
    ASSERT_TRUE(w.isActiveForm());
    EXPECT_TRUE(w.myfocus);
    EXPECT_EQ(w.titlebar().window(), &w);
    EXPECT_EQ(w.pos(), QPoint(shell::run().winleft / 15, shell::run().wintop / 15));
    EXPECT_EQ(w.size(), menu.size());
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label53"))->caption(), QStringLiteral("A"));
    EXPECT_TRUE(agent.visible()); // at its home spot, left of the letter
    EXPECT_EQ(agent.left(), 117);

    // The letter dropped on its box: a try and a hit, its picture and sound.
    sound.clear();
    driver->drag(QStringLiteral("Label53"), QStringLiteral("Label1"));
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 1);
    EXPECT_TRUE(w.control<PictureBox>(QStringLiteral("Picture1"))->visibleProperty());
    EXPECT_EQ(sound.played().last(), onDrive(media::letterRecording('A')));
    EXPECT_FALSE(agent.visible());
    clock.advanceMs(1);
    EXPECT_FALSE(shell::run().Tmrhide->enabled()); // the program's own hide is not the child's
    clock.advanceMs(2000);
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label53"))->caption(), QStringLiteral("B"));
    EXPECT_TRUE(agent.visible());

    // The child clicks the mascot: the window's help.
    agent.clearCalls();
    agent.fireClick();
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("help")});
    EXPECT_EQ(agent.spoken().value(0), QStringLiteral("left click the letter on my right"));

    // Back: the main menu is in front again and the music returns.
    driver->click(QStringLiteral("back"));
    EXPECT_FALSE(w.isLoaded());
    EXPECT_FALSE(w.myfocus);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_TRUE(menu.myfocus);
    EXPECT_EQ(frmstart().lostfocuscount, 1);
    EXPECT_TRUE(shell::run().Tmrmusic->enabled());
    // The main menu's activation hid the mascot, and nothing undid it.
    clock.advanceMs(1000);
    EXPECT_FALSE(agent.visible());
    player.calls.clear();
    clock.advanceMs(10001);
    EXPECT_TRUE(player.calls.contains(QStringLiteral("Play")));
    EXPECT_EQ(player.FileName(), QStringLiteral("D:\\oxel files\\music\\Yakety Sax.mid"));
}
