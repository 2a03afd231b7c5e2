// The mascot's events reach the window in front, found by the focus flags
// in the orders of the window table.
#include "activities/spelling1/spelling1.h"
#include "activities/common/common.h"
#include "activities/familiar/familiar.h"
#include "activities/key/key.h"
#include "activities/listen/frmlisten.h"
#include "app/startup.h"
#include "mascot/mascotclient.h"
#include "mascot/mascotrouter.h"
#include "menu/frmstart.h"
#include "shell/navigation.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakemediaplayer.h"
#include "support/fakesound.h"

#include "platform/forms/timer.h"

#include <QApplication>

using namespace activities;
using namespace menu;

using namespace testing_support;
using namespace platform;
using shell::WindowId;

namespace {

// A window that can be in front, noting what the mascot asks of it.
class FrontForm final : public shell::ProgramWindow, public mascot::MascotClient {
public:
    explicit FrontForm(WindowId id) : ProgramWindow(id) {}
    QStringList asked;

    void mascotclick(int button) override { asked << QStringLiteral("click%1").arg(button); }
    void gotolisten() override { asked << QStringLiteral("gotolisten"); }
    void mascotdblclick() override { asked << QStringLiteral("dblclick"); }
    void mascotdragcomplete() override { asked << QStringLiteral("dragcomplete"); }
    void mascothidden(HideCause cause) override { asked << QStringLiteral("hidden%1").arg(int(cause)); }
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
    // The test's window in the place of the window `id`.
    FrontForm &form(WindowId id)
    {
        if (!shell::existingwindow(id)) {
            shell::WindowRow row = *shell::windowrow(id);
            row.make = [id] { return new FrontForm(id); };
            shell::setwindowrow(row);
        }
        return static_cast<FrontForm &>(shell::window(id));
    }
    // Opened from the main menu, as a menu opens a window.
    FrontForm &bringToFront(WindowId id)
    {
        FrontForm &w = form(id);
        shell::leavefor(frmstart(), id);
        w.myfocus = vbTrue;
        return w;
    }

    FakeSoundService sound{&clock};
    FakeMediaPlayer player;
    FakeAgent agent{clock};
};

} // namespace

TEST_F(RouterTest, TheFirstWindowInFrontByTheOrderAnswers)
{
    FrontForm &familiar = form(FrmfamiliarForm::windowid);
    FrontForm &common = bringToFront(frmcommonForm::windowid);
    familiar.myfocus = vbTrue; // comes earlier in the order
    agent.fireClick(vbRightButton);
    agent.fireDblClick();
    agent.fireDragComplete(0, 0);
    EXPECT_EQ(familiar.asked, (QStringList{QStringLiteral("click2"), QStringLiteral("dblclick"),
                                           QStringLiteral("dragcomplete")}));
    EXPECT_TRUE(common.asked.isEmpty());
}

TEST_F(RouterTest, AClickWithNoWindowInFrontIsIgnored)
{
    agent.fireClick(); // the main menu is in front
    frmstart().myfocus = vbFalse;
    agent.fireClick(); // nothing at all is
    EXPECT_TRUE(messageBox.shown.isEmpty());
    EXPECT_FALSE(app.ended());
}

TEST_F(RouterTest, OnlyTheChildsHideBringsTheMascotBackLaughing)
{
    shell::leavefor(frmstart(), spelling1Form::windowid);
    ASSERT_TRUE(spelling1().myfocus);
    // The program hides the mascot (also one that is already hidden: no
    // event then); none of it counts against the child's next hide.
    agent.hide(true);
    agent.hide(true);
    clock.advanceMs(10);
    EXPECT_FALSE(shell::run().Tmrhide->enabled());

    agent.showByUser();
    agent.clearCalls();
    agent.fireUserHide();
    EXPECT_TRUE(shell::run().Tmrhide->enabled());
    clock.advanceMs(1999);
    EXPECT_TRUE(agent.spoken().isEmpty());
    clock.advanceMs(2);
    EXPECT_FALSE(shell::run().Tmrhide->enabled());
    EXPECT_TRUE(agent.visible());
    EXPECT_EQ(agent.spoken(), (QStringList{QStringLiteral("ha ha ha"), QStringLiteral("i was hiding from you")}));
}

TEST_F(RouterTest, AHiddenMascotStaysHiddenOutsideTheHideOrder)
{
    FrontForm &familiar = bringToFront(FrmfamiliarForm::windowid);
    agent.fireUserHide();
    EXPECT_FALSE(shell::run().Tmrhide->enabled());
    EXPECT_EQ(familiar.asked, QStringList{QStringLiteral("hidden1")});
}

TEST_F(RouterTest, TheMascotComesBackOnlyWhileAWindowOfTheHideOrderIsInFront)
{
    FrontForm &key = bringToFront(frmkeyForm::windowid);
    agent.fireUserHide();
    ASSERT_TRUE(shell::run().Tmrhide->enabled());
    // The child leaves for the main menu within the two seconds.
    key.myfocus = vbFalse;
    key.hide();
    frmstart().show();
    agent.clearCalls();
    clock.advanceMs(2001);
    EXPECT_FALSE(shell::run().Tmrhide->enabled());
    EXPECT_FALSE(agent.visible());
    EXPECT_TRUE(agent.spoken().isEmpty());
}

TEST_F(RouterTest, ListeningEndsWithGotolistenOrTheMascotsOwnLine)
{
    agent.fireListenComplete();
    EXPECT_EQ(agent.spoken(), QStringList{QStringLiteral("go to the speak and listen window")});

    FrontForm &familiar = bringToFront(FrmfamiliarForm::windowid);
    agent.clearCalls();
    agent.fireListenComplete();
    EXPECT_EQ(familiar.asked, QStringList{QStringLiteral("gotolisten")});
    EXPECT_TRUE(agent.spoken().isEmpty());

    form(FrmlistenForm::windowid).myfocus = vbTrue; // the listen window hears its own listening
    agent.fireListenComplete();
    EXPECT_EQ(familiar.asked.size(), 1);
    EXPECT_TRUE(agent.spoken().isEmpty());
}
