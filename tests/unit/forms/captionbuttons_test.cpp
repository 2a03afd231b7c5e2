// The caption buttons of the drawn caption bar: drawn over an outside
// painter, minimise to the taskbar and back, maximise and restore.
#include "support/formdriver.h"

#include "platform/desktop/desktop.h"
#include "platform/desktop/taskbar.h"
#include "platform/forms/form.h"

#include <QPainter>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FormDriver;
using testing_support::WindowTestEnvironment;

namespace {

// A second form, "below", is shown first so that it can take activation when the tested form is
// minimised.
class CaptionButtons : public ::testing::Test {
protected:
    WindowTestEnvironment env;
    Form *below = nullptr;
    Form *form = nullptr;
    void SetUp() override
    {
        below = new Form(QStringLiteral("below"));
        below->setGeometry(0, 0, 200, 200);
        below->setCaption(QStringLiteral("below"));
        below->show();
        form = new Form(QStringLiteral("frmtest"));
        form->setGeometry(50, 40, 400, 300);
        form->setCaption(QStringLiteral("  Test"));
        // Turns on the drawn caption bar; the box spacing below is 18 px.
        form->setCaptionBar(true, 18);
        form->show();
    }
    // Processes pending events first, so that the taskbar has updated before its button is looked
    // up by the name "task_" plus the form name.
    QToolButton *taskButton(const QString &name)
    {
        FormDriver::settle();
        return env.desktop->taskbar()->findChild<QToolButton *>(QStringLiteral("task_") + name);
    }
};

TEST_F(CaptionButtons, BoxesAreDrawnOverTheCaptionPainter)
{
    EXPECT_TRUE(form->minBoxRect().isEmpty()) << "no minimise or maximise box by default";
    EXPECT_TRUE(form->maxBoxRect().isEmpty());
    form->setMinButton(true);
    ASSERT_FALSE(form->minBoxRect().isEmpty());
    ASSERT_FALSE(form->maxBoxRect().isEmpty()) << "the maximise box shows, greyed, beside a minimise box";
    // On a 400-px-wide form, the 14-px close box sits 2 px from the right and top edges, at x=384.
    // The maximise and minimise boxes step left by 18 px each.
    EXPECT_EQ(form->closeBoxRect(), QRect(400 - 14 - 2, 2, 14, 14));
    EXPECT_EQ(form->maxBoxRect(), form->closeBoxRect().translated(-18, 0));
    EXPECT_EQ(form->minBoxRect(), form->closeBoxRect().translated(-36, 0));
    int paints = 0;
    // The painter fills the caption bar cyan. Every box must still show grey 192 at its inner
    // pixel, proving the boxes are drawn after the painter.
    form->captionPainter = [&](QPainter &p, const QRect &bar, bool) {
        ++paints;
        p.fillRect(bar, QColor(0, 255, 255));
    };
    const QImage img = form->grab().toImage();
    EXPECT_EQ(img.pixelColor(30, 5), QColor(0, 255, 255));
    for (const QRect &box : {form->closeBoxRect(), form->maxBoxRect(), form->minBoxRect()})
        EXPECT_EQ(img.pixelColor(box.left() + 2, box.top() + 3), QColor(192, 192, 192)) << box.x();
    // The client area's repaints leave the caption alone.
    FormDriver::settle();
    paints = 0;
    // Repainting only the client area must not call the caption painter; repainting captionRect
    // must call it exactly once.
    form->clientArea()->update();
    FormDriver::settle();
    EXPECT_EQ(paints, 0);
    form->update(form->captionRect());
    FormDriver::settle();
    EXPECT_EQ(paints, 1);
    // Without a control box, the minimise box is gone too.
    form->setControlBox(false);
    EXPECT_TRUE(form->minBoxRect().isEmpty());
}

TEST_F(CaptionButtons, MinimiseToTheTaskbarAndRestoreFromIt)
{
    form->setMinButton(true);
    const QRect place = form->geometry();
    // Only MinButton is on, so the maximise box is greyed and clicking it leaves the state Normal.
    env.driver->click(form, Qt::LeftButton, form->maxBoxRect().center());
    EXPECT_EQ(form->windowStateVb(), FormWindowState::Normal) << "a greyed box does nothing";

    // Minimising hides the form but keeps it loaded, and activation passes to "below".
    env.driver->click(form, Qt::LeftButton, form->minBoxRect().center());
    EXPECT_EQ(form->windowStateVb(), FormWindowState::Minimized);
    EXPECT_TRUE(form->isHidden());
    EXPECT_TRUE(form->isMinimizedToTaskbar());
    EXPECT_TRUE(form->isLoaded());
    EXPECT_TRUE(below->isActiveForm());
    QToolButton *entry = taskButton(QStringLiteral("frmtest"));
    ASSERT_NE(entry, nullptr) << "a minimised window keeps its taskbar entry";
    // The taskbar entry stays but is unchecked while the form is minimised.
    EXPECT_FALSE(entry->isChecked());

    // Clicking the entry restores the state, the visibility, the activation and the geometry saved
    // before minimising.
    env.driver->click(entry);
    EXPECT_EQ(form->windowStateVb(), FormWindowState::Normal);
    EXPECT_FALSE(form->isHidden());
    EXPECT_FALSE(form->isMinimizedToTaskbar());
    EXPECT_TRUE(form->isActiveForm());
    EXPECT_EQ(form->geometry(), place);

    // Hidden while minimised: the entry goes; showing it again restores it.
    form->setWindowStateVb(FormWindowState::Minimized);
    form->hide();
    EXPECT_EQ(taskButton(QStringLiteral("frmtest")), nullptr);
    form->show();
    EXPECT_EQ(form->windowStateVb(), FormWindowState::Normal);
    EXPECT_FALSE(form->isHidden());
    EXPECT_TRUE(form->isActiveForm());

    // Unloaded while minimised: the entry goes too.
    form->setWindowStateVb(FormWindowState::Minimized);
    ASSERT_NE(taskButton(QStringLiteral("frmtest")), nullptr);
    form->unload();
    EXPECT_EQ(taskButton(QStringLiteral("frmtest")), nullptr);
    EXPECT_FALSE(form->isMinimizedToTaskbar());
}

TEST_F(CaptionButtons, MaximiseFillsTheWorkAreaAndRestores)
{
    form->setMaxButton(true);
    const QRect place = form->geometry();
    // Only MaxButton is on, so here the minimise box is the greyed one.
    env.driver->click(form, Qt::LeftButton, form->minBoxRect().center());
    EXPECT_FALSE(form->isHidden()) << "a greyed minimise box does nothing";
    env.driver->click(form, Qt::LeftButton, form->maxBoxRect().center());
    EXPECT_EQ(form->windowStateVb(), FormWindowState::Maximized);
    // Maximised, the form fills the desktop work area. A second click on the box returns it to the
    // saved geometry.
    EXPECT_EQ(form->geometry(), env.desktop->workArea());
    env.driver->click(form, Qt::LeftButton, form->maxBoxRect().center());
    EXPECT_EQ(form->windowStateVb(), FormWindowState::Normal);
    EXPECT_EQ(form->geometry(), place);
}

} // namespace
