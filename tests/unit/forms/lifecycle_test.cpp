// Form lifecycle and the activation events of the window manager.
#include "support/formdriver.h"

#include "platform/desktop/desktop.h"
#include "platform/forms/controls.h"
#include "platform/forms/form.h"
#include "platform/forms/timer.h"
#include "platform/forms/windowmanager.h"

#include <QPointer>
#include <QStringList>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FormDriver;
using testing_support::WindowTestEnvironment;

namespace {

// Records its events in a shared log as "<name>.<Event>".
class LoggingForm : public Form {
public:
    // withTextBox adds a text box that can take the keyboard, which changes which focus events the
    // form fires.
    LoggingForm(const QString &name, QStringList &log, bool withTextBox = false)
        : Form(name), log_(log), withTextBox_(withTextBox)
    {
    }
    int loads = 0;
    // A plain field of the form, set before unload and read after it.
    int remembered = 0; // a member variable that must survive unloading
    bool cancelUnload = false;
    // Guarded pointers become null when the control is destroyed, which is how a test sees that
    // unload removed it.
    QPointer<Label> label;
    QPointer<TextBox> text;

protected:
    void createControls() override
    {
        label = add<Label>(QStringLiteral("Label1"));
        label->moveTwips(150, 150, 1500, 300);
        if (withTextBox_)
            text = add<TextBox>(QStringLiteral("Text1"));
    }
    void onLoad() override
    {
        ++loads;
        log_ << name() + QStringLiteral(".Load");
    }
    void onActivate() override { log_ << name() + QStringLiteral(".Activate"); }
    void onDeactivate() override { log_ << name() + QStringLiteral(".Deactivate"); }
    void onGotFocus() override { log_ << name() + QStringLiteral(".GotFocus"); }
    void onLostFocus() override { log_ << name() + QStringLiteral(".LostFocus"); }
    // Setting `cancel` true keeps the form loaded, and unload() then returns false.
    void onUnload(bool &cancel) override
    {
        log_ << name() + QStringLiteral(".Unload");
        cancel = cancelUnload;
    }

private:
    QStringList &log_;
    bool withTextBox_;
};

class FormLifecycle : public ::testing::Test {
protected:
    WindowTestEnvironment env;
    QStringList log;
};

TEST_F(FormLifecycle, UnloadDestroysControlsKeepsVariablesAndShowLoadsAgain)
{
    // Creating the form does not load it; show() does, calling createControls and Load once.
    auto *f = new LoggingForm(QStringLiteral("frmone"), log);
    EXPECT_FALSE(f->isLoaded());
    f->show();
    EXPECT_TRUE(f->isLoaded());
    EXPECT_EQ(f->loads, 1);
    QPointer<Label> first = f->label;
    ASSERT_TRUE(first);
    // control<T> finds a control by its name and type and returns the same object as the field.
    EXPECT_EQ(f->control<Label>(QStringLiteral("Label1")), first.data());
    f->remembered = 42;

    EXPECT_TRUE(f->unload());
    // The checks run after settling, so any work the unload leaves pending has run first.
    FormDriver::settle();
    EXPECT_FALSE(f->isLoaded());
    EXPECT_TRUE(f->isHidden());
    // Unload destroys the controls and hides the window, but the form object and its fields stay.
    EXPECT_TRUE(first.isNull()) << "controls are destroyed on unload";
    EXPECT_EQ(f->findControl(QStringLiteral("Label1")), nullptr);
    EXPECT_EQ(f->remembered, 42);

    // Showing again loads the form anew: Load runs a second time and new controls are made.
    f->show();
    EXPECT_EQ(f->loads, 2);
    ASSERT_TRUE(f->label);
    EXPECT_NE(f->label.data(), nullptr);
    EXPECT_EQ(f->remembered, 42);
}

TEST_F(FormLifecycle, CancelledUnloadKeepsEverything)
{
    auto *f = new LoggingForm(QStringLiteral("frmone"), log);
    f->show();
    f->cancelUnload = true;
    // A cancelled unload returns false and leaves the window loaded, shown and with its controls.
    EXPECT_FALSE(f->unload());
    FormDriver::settle();
    EXPECT_TRUE(f->isLoaded());
    EXPECT_FALSE(f->isHidden());
    EXPECT_TRUE(f->label);
    // Unloading a form that is not loaded does nothing.
    f->cancelUnload = false;
    EXPECT_TRUE(f->unload());
    log.clear();
    // A second unload of a form that is no longer loaded returns true and fires no Unload.
    EXPECT_TRUE(f->unload());
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(FormLifecycle, ActivationEventsInOrderAcrossTwoWindows)
{
    auto *a = new LoggingForm(QStringLiteral("A"), log);
    auto *b = new LoggingForm(QStringLiteral("B"), log);
    a->moveTwips(0, 0, 3000, 3000);
    b->moveTwips(4500, 0, 3000, 3000);
    a->show();
    // A form that only has a label takes the focus itself, so GotFocus follows Activate.
    EXPECT_EQ(log, (QStringList{"A.Load", "A.Activate", "A.GotFocus"}));
    log.clear();
    b->show();
    // The new form loads before the old one loses the focus and is deactivated.
    EXPECT_EQ(log, (QStringList{"B.Load", "A.LostFocus", "A.Deactivate", "B.Activate", "B.GotFocus"}));
    EXPECT_TRUE(b->isActiveForm());
    log.clear();

    // A click on the other window activates it.
    env.driver->click(a->clientArea(), Qt::LeftButton, QPoint(5, 5));
    EXPECT_EQ(log, (QStringList{"B.LostFocus", "B.Deactivate", "A.Activate", "A.GotFocus"}));
    log.clear();

    // Hiding the active window deactivates it and activates the next one.
    a->hide();
    EXPECT_EQ(log, (QStringList{"A.LostFocus", "A.Deactivate", "B.Activate", "B.GotFocus"}));
    log.clear();
    // Unloading the active window fires no Deactivate of its own.
    b->unload();
    // A is hidden at this point, so unloading B leaves no window to activate.
    EXPECT_EQ(log, (QStringList{"B.Unload"}));
}

TEST_F(FormLifecycle, FocusEventsOnlyForWindowsWithoutFocusableControls)
{
    auto *a = new LoggingForm(QStringLiteral("A"), log, /*withTextBox=*/true);
    auto *b = new LoggingForm(QStringLiteral("B"), log);
    a->moveTwips(0, 0, 3000, 3000);
    b->moveTwips(4500, 0, 3000, 3000);
    a->show();
    b->show();
    env.driver->click(a->clientArea(), Qt::LeftButton, QPoint(100, 100));
    // A has a text box, so A logs no GotFocus or LostFocus; B, with only a label, logs both.
    EXPECT_EQ(log, (QStringList{"A.Load", "A.Activate", "B.Load", "A.Deactivate", "B.Activate", "B.GotFocus",
                                "B.LostFocus", "B.Deactivate", "A.Activate"}));
}

TEST_F(FormLifecycle, ShowWithoutActivatingLeavesTheActiveWindow)
{
    auto *a = new LoggingForm(QStringLiteral("A"), log);
    auto *splash = new LoggingForm(QStringLiteral("Splash"), log);
    a->show();
    log.clear();
    splash->setTopmost(true);
    // The splash is loaded and shown but fires no Activate, and A stays the active form.
    splash->showWithoutActivating();
    EXPECT_EQ(log, (QStringList{"Splash.Load"}));
    EXPECT_TRUE(a->isActiveForm());
    EXPECT_FALSE(splash->isHidden());
    // A later plain show activates it.
    splash->show();
    EXPECT_TRUE(splash->isActiveForm());
}

TEST_F(FormLifecycle, ControlArraysAreFoundByNameAndIndex)
{
    auto *f = new LoggingForm(QStringLiteral("frm"), log);
    f->show();
    for (int i = 0; i < 3; ++i)
        f->add<Label>(QStringLiteral("Lbl"), i)->setCaption(QString::number(i));
    auto *two = f->control<Label>(QStringLiteral("Lbl"), 2);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(two->caption(), QStringLiteral("2"));
    // The element's object and accessible names carry the index, while name() is the bare array
    // name.
    EXPECT_EQ(two->objectName(), QStringLiteral("Lbl(2)"));
    EXPECT_EQ(two->accessibleName(), QStringLiteral("Lbl(2)"));
    EXPECT_EQ(two->name(), QStringLiteral("Lbl"));
    EXPECT_EQ(two->index(), 2);
    // Looking up an array name without an index finds nothing.
    EXPECT_EQ(f->control<Label>(QStringLiteral("Lbl")), nullptr);
}

// A window whose timer unloads the window from inside its own tick.
class SelfClosingForm : public Form {
public:
    SelfClosingForm() : Form(QStringLiteral("frmself")) {}
    int ticks = 0;

protected:
    void createControls() override
    {
        auto *t = add<Timer>(QStringLiteral("Timer1"));
        t->setInterval(100);
        // The tick unloads the form that owns this timer.
        t->onTimer = [this] {
            ++ticks;
            unload();
        };
    }
};

TEST_F(FormLifecycle, TimerMayUnloadItsOwnWindow)
{
    auto *f = new SelfClosingForm;
    f->show();
    // Only one tick in 1000 ms, because the unload in the first tick (at 100 ms) stops the timer.
    env.driver->advanceMs(1000);
    EXPECT_EQ(f->ticks, 1);
    EXPECT_FALSE(f->isLoaded());
    // Unloading leaves no timer registered with the test clock.
    EXPECT_EQ(env.clock.activeTimers(), 0);
}

} // namespace

namespace {

class ResizeForm : public Form {
public:
    explicit ResizeForm(QStringList &log) : Form(QStringLiteral("frmresize")), log_(log) {}

protected:
    void onLoad() override
    {
        log_ << QStringLiteral("Load");
        // Moving in Load changes the size before the first show, yet the log gets only one Resize.
        moveTwips(120, 690, 8880, 6375);
    }
    void onResize() override { log_ << QStringLiteral("Resize %1").arg(widthTwips()); }
    void onActivate() override { log_ << QStringLiteral("Activate"); }

private:
    QStringList &log_;
};

TEST_F(FormLifecycle, ResizeFiresWhenFirstShownAndOnEachChangeOfSize)
{
    auto *f = new ResizeForm(log);
    f->show();
    // Resize comes after Load and before Activate, with the width set in Load.
    EXPECT_EQ(log, (QStringList{"Load", "Resize 8880", "Activate"}));
    log.clear();
    // Moving without changing the size fires no Resize.
    f->setLeftTwips(300);
    EXPECT_TRUE(log.isEmpty());
    f->setWidthTwips(9600);
    EXPECT_EQ(log, (QStringList{"Resize 9600"}));
}

} // namespace
