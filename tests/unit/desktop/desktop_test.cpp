// The virtual desktop: settings, taskbar and work area, tray icons, the
// stacking rules, window shapes, full screen and message boxes.
#include "support/formdriver.h"

#include "platform/desktop/desktop.h"
#include "platform/dialogs/desktopmessagebox.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/windowmanager.h"
#include "platform/store/settingsstore.h"

#include <QMap>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FormDriver;
using testing_support::WindowTestEnvironment;

namespace {

// Just enough of a registry for reading the desktop's settings.
class MemoryStore final : public SettingsStore {
public:
    // Keys and value names are kept lower-cased, so each lookup ignores case.
    bool keyExists(Hive, const QString &key) const override { return keys_.contains(key.toLower()); }
    bool createKey(Hive, const QString &key) override
    {
        // operator[] adds an empty value map when the key is absent and leaves an existing key as
        // it is.
        keys_[key.toLower()];
        return true;
    }
    // Gives no value when either the key or the name is missing.
    std::optional<RegValue> query(Hive, const QString &key, const QString &name) const override
    {
        const auto k = keys_.find(key.toLower());
        if (k == keys_.end() || !k->contains(name.toLower()))
            return std::nullopt;
        return k->value(name.toLower());
    }
    bool setValue(Hive, const QString &key, const QString &name, const RegValue &v) override
    {
        keys_[key.toLower()][name.toLower()] = v;
        return true;
    }
    bool deleteValue(Hive, const QString &key, const QString &name) override
    {
        return keys_[key.toLower()].remove(name.toLower()) > 0;
    }
    bool deleteKey(Hive, const QString &key) override { return keys_.remove(key.toLower()) > 0; }
    QStringList valueNames(Hive, const QString &key) const override { return keys_.value(key.toLower()).keys(); }
    // Always an empty list: none of these tests reads sub-keys.
    QStringList subKeys(Hive, const QString &) const override { return {}; }

private:
    QMap<QString, QMap<QString, RegValue>> keys_;
};

TEST(DesktopSettingsTest, ReadFromThePlatformKeyWithDefaults)
{
    // With no store the defaults come back, starting with an 800 x 600 screen.
    EXPECT_EQ(DesktopSettings::read(nullptr).screen, QSize(800, 600));
    MemoryStore store;
    const QString key = platformKey(QStringLiteral("Desktop"));
    store.writeDword(Hive::Machine, key, QStringLiteral("ScreenWidth"), 640);
    // The height is written as text, yet it is read back as 480, so the reader takes numbers
    // stored as strings as well as DWORDs.
    store.writeString(Hive::Machine, key, QStringLiteral("ScreenHeight"), QStringLiteral("480"));
    store.writeString(Hive::Machine, key, QStringLiteral("TaskbarEdge"), QStringLiteral("Left"));
    store.writeDword(Hive::Machine, key, QStringLiteral("TaskbarThickness"), 57);
    store.writeDword(Hive::Machine, key, QStringLiteral("Scale"), 2);
    const DesktopSettings s = DesktopSettings::read(&store);
    EXPECT_EQ(s.screen, QSize(640, 480));
    EXPECT_EQ(s.taskbarEdge, TaskbarEdge::Left);
    EXPECT_EQ(s.taskbarThickness, 57);
    EXPECT_EQ(s.scale, 2);
    // Unusable values keep the defaults.
    store.writeDword(Hive::Machine, key, QStringLiteral("ScreenWidth"), 5);
    store.writeString(Hive::Machine, key, QStringLiteral("TaskbarEdge"), QStringLiteral("middle"));
    const DesktopSettings t = DesktopSettings::read(&store);
    // A width of 5 sends the whole screen size back to 800 x 600, even though the stored height of
    // 480 is still usable.
    EXPECT_EQ(t.screen, QSize(800, 600));
    // An unknown edge name falls back to the bottom edge.
    EXPECT_EQ(t.taskbarEdge, TaskbarEdge::Bottom);
}

TEST(DesktopGeometry, TaskbarRectangleAndWorkAreaForEachEdge)
{
    struct Case {
        TaskbarEdge edge;
        QRect bar, work;
    };
    // With the default 800 x 600 screen and a 30 pixel taskbar, the bar takes a 30 pixel strip at
    // the chosen edge and the work area is the rest. For the bottom edge the bar starts at y = 600
    // - 30 = 570.
    for (const Case c : {Case{TaskbarEdge::Bottom, QRect(0, 570, 800, 30), QRect(0, 0, 800, 570)},
                         Case{TaskbarEdge::Top, QRect(0, 0, 800, 30), QRect(0, 30, 800, 570)},
                         Case{TaskbarEdge::Left, QRect(0, 0, 30, 600), QRect(30, 0, 770, 600)},
                         Case{TaskbarEdge::Right, QRect(770, 0, 30, 600), QRect(0, 0, 770, 600)}}) {
        DesktopSettings s;
        s.taskbarEdge = c.edge;
        Desktop d(s);
        EXPECT_EQ(d.taskbarRect(), c.bar);
        EXPECT_EQ(d.workArea(), c.work);
        EXPECT_EQ(d.taskbar()->geometry(), c.bar);
        // The twip size does not depend on the edge: 800 x 15 = 12000 and 600 x 15 = 9000.
        EXPECT_EQ(d.screenSizeTwips(), QSize(12000, 9000));
    }
}

class DesktopWindows : public ::testing::Test {
protected:
    WindowTestEnvironment env;
    // Creates a form whose caption is its name, placed in screen pixels and not yet shown.
    Form *make(const QString &name, QRect px)
    {
        auto *f = new Form(name);
        f->setGeometry(px);
        f->setCaption(name);
        return f;
    }
    // Index among the screen's children: higher is nearer the top.
    int level(QWidget *w) { return int(env.desktop->screen()->children().indexOf(w)); }
};

TEST_F(DesktopWindows, TopmostWindowsTaskbarAndOverlaysStack)
{
    Form *splash = make(QStringLiteral("frmsplash"), QRect(100, 100, 300, 200));
    Form *menu = make(QStringLiteral("frmstart"), QRect(0, 0, 640, 480));
    // The splash is shown without activating, so menu becomes the active form when it is shown
    // below.
    splash->setTopmost(true);
    splash->showWithoutActivating();
    auto *mascot = new QWidget(env.desktop->screen());
    // The zorbelleOverlay property marks the widget as an overlay, which the checks below expect
    // above every window and the taskbar.
    mascot->setProperty("zorbelleOverlay", true);
    mascot->setGeometry(50, 50, 40, 40);
    mascot->show();
    menu->show();
    EXPECT_TRUE(menu->isActiveForm());
    // Expected order from the top: the overlay, the topmost splash, the taskbar, then the active
    // menu.
    EXPECT_GT(level(splash), level(menu)) << "a topmost window stays above the active one";
    EXPECT_GT(level(env.desktop->taskbar()), level(menu));
    EXPECT_GT(level(splash), level(env.desktop->taskbar()));
    EXPECT_GT(level(mascot), level(splash));
    // The taskbar lists the visible windows; a click on a button activates.
    auto *button = env.desktop->taskbar()->findChild<QToolButton *>(QStringLiteral("task_frmsplash"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), QStringLiteral("frmsplash"));
    env.driver->click(button);
    EXPECT_TRUE(splash->isActiveForm());
    splash->setShowInTaskbar(false);
    // The button is looked up again only after the event loop has run, because turning
    // ShowInTaskbar off removes it from there.
    FormDriver::settle();
    EXPECT_EQ(env.desktop->taskbar()->findChild<QToolButton *>(QStringLiteral("task_frmsplash")), nullptr);
    // Once splash is no longer topmost, showing menu again puts it above splash, while the overlay
    // stays above both.
    splash->setTopmost(false);
    menu->show();
    EXPECT_GT(level(menu), level(splash));
    EXPECT_GT(level(mascot), level(menu));
}

TEST_F(DesktopWindows, EveryOverlayStaysAboveTheWindowsWhenOneIsActivated)
{
    // The mascot, its balloon and its tip sit next to each other among the
    // screen's children; raising one must not leave the next one behind.
    Form *hub = make(QStringLiteral("Frmmoreactivities"), QRect(0, 0, 640, 480));
    Form *activity = make(QStringLiteral("Frmcatch"), QRect(10, 20, 600, 400));
    hub->show();
    QList<QWidget *> overlays;
    for (const char *name : {"Mascot", "AgentBalloon", "AgentListeningTip"}) {
        auto *w = new QWidget(env.desktop->screen());
        w->setObjectName(QLatin1String(name));
        w->setProperty("zorbelleOverlay", true);
        w->setGeometry(50, 50, 40, 40);
        w->show();
        overlays.append(w);
    }
    // Hiding hub and then activating activity makes this activation the one that restacks. Every
    // overlay, not only the first, must end above the activity and the taskbar.
    activity->show();
    hub->hide();
    activity->activateWindowNow();
    for (QWidget *o : overlays) {
        EXPECT_GT(level(o), level(activity)) << qPrintable(o->objectName());
        EXPECT_GT(level(o), level(env.desktop->taskbar())) << qPrintable(o->objectName());
    }
}

TEST_F(DesktopWindows, RegionShapesTheWindowAndClicksPassOutsideIt)
{
    QStringList log;
    Form *below = make(QStringLiteral("below"), QRect(0, 0, 400, 400));
    Form *shaped = make(QStringLiteral("shaped"), QRect(0, 0, 400, 400));
    below->show();
    shaped->show();
    // The ellipse fills the 60 x 410 box at (290, 30). Inside, at (300, 200), lies within it.
    // Outside and Under, at (10, 10), lie outside it, where the shaped form lets clicks through.
    shaped->setRegion(QRegion(QRect(290, 30, 60, 410), QRegion::Ellipse));
    auto *inside = shaped->add<Label>(QStringLiteral("Inside"));
    inside->setGeometry(300, 200, 20, 20);
    inside->onMouseDown = [&](int, int, double, double) { log << QStringLiteral("inside"); };
    auto *outside = shaped->add<Label>(QStringLiteral("Outside"));
    outside->setGeometry(10, 10, 20, 20);
    outside->onMouseDown = [&](int, int, double, double) { log << QStringLiteral("outside"); };
    auto *under = below->add<Label>(QStringLiteral("Under"));
    under->setGeometry(10, 10, 20, 20);
    under->onMouseDown = [&](int, int, double, double) { log << QStringLiteral("under"); };
    env.driver->click(inside);
    // Under sits where Outside is, so this click must reach the form below rather than Outside,
    // and it makes below the active form.
    env.driver->click(QStringLiteral("Under"));
    EXPECT_EQ(log, (QStringList{"inside", "under"}));
    EXPECT_TRUE(below->isActiveForm());
    // Unloading removes the shape.
    shaped->unload();
    EXPECT_TRUE(shaped->mask().isEmpty());
}

TEST_F(DesktopWindows, TrayIconCallbacks)
{
    int clicks = 0, rightClicks = 0;
    QPixmap icon(16, 16);
    icon.fill(Qt::green);
    // addTrayIcon returns an id used to find and to remove the button. The first callback is for a
    // left click and the second for a right click.
    const int id = env.desktop->addTrayIcon(icon, QStringLiteral("Pemmick"), [&] { ++clicks; }, [&] { ++rightClicks; });
    QToolButton *b = env.desktop->taskbar()->trayButton(id);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->toolTip(), QStringLiteral("Pemmick"));
    // The tray button must sit within the taskbar's rectangle.
    EXPECT_TRUE(env.desktop->taskbarRect().contains(env.driver->centreOf(b)));
    env.driver->click(b);
    env.driver->click(b, Qt::RightButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(rightClicks, 1);
    env.desktop->removeTrayIcon(id);
    EXPECT_EQ(env.desktop->taskbar()->trayIconCount(), 0);
}

TEST_F(DesktopWindows, FullScreenAndBackKeepsTheWindowsWorking)
{
    Form *f = make(QStringLiteral("frm"), QRect(10, 10, 200, 200));
    f->show();
    // F11 toggles full screen. While it is on, the screen widget has another parent than the host
    // window.
    env.driver->key(Qt::Key_F11);
    EXPECT_TRUE(env.desktop->isFullScreen());
    EXPECT_NE(env.desktop->screen()->parentWidget(), env.desktop->host());
    env.driver->key(Qt::Key_F11);
    EXPECT_FALSE(env.desktop->isFullScreen());
    EXPECT_EQ(env.desktop->screen()->parentWidget(), env.desktop->host());
    // After coming back, the screen must sit again at the host's origin at scale 1, and a click on
    // a new label must still arrive.
    EXPECT_EQ(env.desktop->screen()->pos(), QPoint(0, 0));
    EXPECT_EQ(env.desktop->scale(), 1.0);
    int downs = 0;
    auto *label = f->add<Label>(QStringLiteral("L"));
    label->onMouseDown = [&](int, int, double, double) { ++downs; };
    env.driver->click(label);
    EXPECT_EQ(downs, 1);
}

TEST_F(DesktopWindows, MessageBoxIsModalAndAnswersByButtonOrEnter)
{
    DesktopMessageBox boxes;
    Form *f = make(QStringLiteral("frm"), QRect(10, 10, 300, 200));
    f->show();
    int clicks = 0;
    auto *button = f->add<CommandButton>(QStringLiteral("Command1"));
    button->setGeometry(10, 10, 80, 30);
    button->onClick = [&] { ++clicks; };

    QString seenCaption;
    // show() below stays in its own loop until the box is answered, so this zero-delay timer fires
    // while the box is up. The box is found by the object name MessageBox, and its caption is read
    // as its accessible name.
    QTimer::singleShot(0, [&] {
        QWidget *box = env.driver->find(QStringLiteral("MessageBox"));
        ASSERT_NE(box, nullptr);
        seenCaption = box->accessibleName();
        // While the box is modal this click must not reach Command1, so clicks stays at 0.
        env.driver->click(button); // refused while the box is up
        env.driver->click(QStringLiteral("Cancel"));
    });
    EXPECT_EQ(boxes.show(QStringLiteral("Is Zorbelle in CD drive?"), QStringLiteral("Cannot find CD"),
                         MsgButtons::OkCancel),
              MsgResult::Cancel);
    EXPECT_EQ(seenCaption, QStringLiteral("Cannot find CD"));
    EXPECT_EQ(clicks, 0);

    // Return answers the YesNo box with its default button, Yes.
    QTimer::singleShot(0, [&] { env.driver->key(Qt::Key_Return, QStringLiteral("\r")); });
    EXPECT_EQ(boxes.show(QStringLiteral("Sure?"), QString::fromLatin1(kShortTitle), MsgButtons::YesNo), MsgResult::Yes);

    QTimer::singleShot(0, [&] { env.driver->click(QStringLiteral("No")); });
    EXPECT_EQ(boxes.show(QStringLiteral("Sure?"), QString::fromLatin1(kShortTitle), MsgButtons::YesNo), MsgResult::No);

    // Once the last box has closed, settling lets pending events run before the button is clicked
    // again.
    FormDriver::settle();
    env.driver->click(button);
    EXPECT_EQ(clicks, 1) << "input flows again after the answer";
}

TEST(DesktopMessageBoxTest, WithoutADesktopAnswersTheDefaultButton)
{
    // With no desktop and no screen, the box shows nothing and returns its default button at once:
    // Yes for YesNo, and Ok when no buttons are given. The earlier services are put back
    // afterwards.
    const Services previous = services();
    Services s = previous;
    s.desktop = nullptr;
    s.screen = nullptr;
    installServices(s);
    DesktopMessageBox boxes;
    EXPECT_EQ(boxes.show(QStringLiteral("text"), QStringLiteral("caption"), MsgButtons::YesNo), MsgResult::Yes);
    EXPECT_EQ(boxes.show(QStringLiteral("text")), MsgResult::Ok);
    installServices(previous);
}

} // namespace
