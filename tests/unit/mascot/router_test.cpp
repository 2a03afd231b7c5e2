// The mascot's events reach the window in front, found by the focus flags
// in fixed orders.
#include "activities/spelling1.h"
#include "mascot/mascotrouter.h"
#include "shell/frmstart.h"
#include "shell/frontwindows.h"
#include "shell/startup.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakemediaplayer.h"
#include "support/fakesound.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"

#include <QApplication>

using namespace testing_support;
using namespace platform;

namespace {

// A window that can be in front, counting what the mascot asks of it.
class FrontForm final : public Form {
public:
    FrontForm(const QString &name, bool withHelp = true) : Form(name)
    {
        shell::joinFrontWindows(
            this, &myfocus, withHelp ? std::function<void()>([this] { ++helps; }) : std::function<void()>(),
            [this] { ++gotolistens; });
    }
    VbInt myfocus = vbFalse;
    int helps = 0, gotolistens = 0;

protected:
    void createControls() override
    {
        add<Label>(QStringLiteral("Lblletter"))->setCaption(QStringLiteral("A"));
        add<Timer>(QStringLiteral("Tmrvoice"))->setInterval(100);
    }
};

class RouterTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        services().sound = &sound;
        services().mediaPlayer = &player;
        services().agent = &agent;
        registerCdDrive();
        putMarker();
        desktop->showHost();
        QApplication::setActiveWindow(desktop->host());
        Main();
        clock.advanceMs(1200);
        ASSERT_TRUE(frmstart().isLoaded());
        agent.clearCalls();
    }
    // A window opened from the main menu, as its opener would.
    void bringToFront(FrontForm &w)
    {
        frmstart().myfocus = vbFalse;
        w.myfocus = vbTrue;
        w.show();
    }
    bool shownText(const QString &text) const
    {
        for (const auto &s : messageBox.shown)
            if (s.text == text)
                return true;
        return false;
    }

    FakeSoundService sound{&clock};
    FakeMediaPlayer player;
    FakeAgent agent{clock};
};

} // namespace

TEST_F(RouterTest, ClickAsksTheFirstWindowInFrontForHelp)
{
    FrontForm familiar(QStringLiteral("Frmfamiliar")), common(QStringLiteral("frmcommon"));
    agent.fireClick(); // the main menu is in front: nothing
    EXPECT_EQ(familiar.helps + common.helps, 0);
    EXPECT_FALSE(app.ended());

    bringToFront(common);
    familiar.myfocus = vbTrue; // comes earlier in the order
    agent.fireClick(vbRightButton);
    EXPECT_EQ(familiar.helps, 1);
    EXPECT_EQ(common.helps, 0);
}

TEST_F(RouterTest, ScoreWindowAndRightClicksInListenGiveNoHelp)
{
    FrontForm hits(QStringLiteral("frmhits"), false), listen(QStringLiteral("Frmlisten"));
    bringToFront(hits);
    agent.fireClick();
    EXPECT_FALSE(app.ended());
    EXPECT_TRUE(messageBox.shown.isEmpty());

    hits.myfocus = vbFalse;
    bringToFront(listen);
    agent.fireClick(vbRightButton);
    EXPECT_EQ(listen.helps, 0);
    agent.fireClick(vbLeftButton);
    EXPECT_EQ(listen.helps, 1);
    EXPECT_EQ(listen.control<Label>(QStringLiteral("Lblletter"))->caption(), QStringLiteral("1"));
}

TEST_F(RouterTest, ClickWithNoWindowInFrontEndsTheProgram)
{
    frmstart().myfocus = vbFalse;
    agent.fireClick();
    EXPECT_TRUE(shownText(QStringLiteral("no focus")));
    EXPECT_TRUE(app.ended());
}

TEST_F(RouterTest, DoubleClickLeavesCatchTheLetterOnly)
{
    FrontForm catcher(QStringLiteral("Frmcatch")), hub(QStringLiteral("Frmmoreactivities"));
    FrontForm spelling(QStringLiteral("frmkey"));
    bringToFront(spelling);
    agent.fireDblClick();
    EXPECT_TRUE(spelling.isLoaded());
    EXPECT_FALSE(hub.isVisible());

    spelling.myfocus = vbFalse;
    bringToFront(catcher);
    catcher.control<Timer>(QStringLiteral("Tmrvoice"))->setEnabled(true);
    agent.fireDblClick();
    EXPECT_FALSE(catcher.isLoaded());
    EXPECT_TRUE(hub.isVisible());
    EXPECT_TRUE(agent.calls().contains(QStringLiteral("Stop")));
    EXPECT_EQ(sound.played().value(0), QStringLiteral("D:\\oxel files\\frmstart\\nothing.wav"));
}

TEST_F(RouterTest, TheProgramsOwnHideIsSwallowedTheChildsComesBackLaughing)
{
    frmstart().leavefor(spelling1());
    ASSERT_TRUE(spelling1().myfocus);
    spelling1().necessaryhide = vbTrue;
    agent.fireHide(int(HideCause::Program));
    EXPECT_FALSE(spelling1().necessaryhide);
    EXPECT_FALSE(frmstart().Tmrhide->enabled());

    agent.clearCalls();
    agent.fireUserHide();
    EXPECT_TRUE(frmstart().Tmrhide->enabled());
    clock.advanceMs(1999);
    EXPECT_TRUE(agent.spoken().isEmpty());
    clock.advanceMs(2);
    EXPECT_FALSE(frmstart().Tmrhide->enabled());
    EXPECT_TRUE(agent.visible());
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("ha ha ha"), QStringLiteral("i was hiding from you")}));
}

TEST_F(RouterTest, HiddenInOtherWindowsTheMascotStaysHidden)
{
    FrontForm familiar(QStringLiteral("Frmfamiliar"));
    bringToFront(familiar);
    agent.fireUserHide();
    EXPECT_FALSE(frmstart().Tmrhide->enabled());
}

TEST_F(RouterTest, ListeningEndsWithGotolistenOrTheMascotsOwnLine)
{
    FrontForm familiar(QStringLiteral("Frmfamiliar")), listen(QStringLiteral("Frmlisten"));
    agent.fireListenComplete();
    EXPECT_EQ(agent.spoken(), QStringList{QStringLiteral("go to the speak and listen window")});

    bringToFront(familiar);
    agent.clearCalls();
    agent.fireListenComplete();
    EXPECT_EQ(familiar.gotolistens, 1);
    EXPECT_TRUE(agent.spoken().isEmpty());

    listen.myfocus = vbTrue; // the listen window handles its own listening
    agent.fireListenComplete();
    EXPECT_EQ(familiar.gotolistens, 1);
}
