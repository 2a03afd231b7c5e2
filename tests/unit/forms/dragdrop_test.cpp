// The automatic drag mode: DragOver on each control passed, the source
// included; DragDrop on the control or form under the release.
#include "support/formdriver.h"

#include "platform/forms/controls.h"
#include "platform/forms/dragdrop.h"
#include "platform/forms/form.h"

#include <QGuiApplication>
#include <QStringList>

#include <gtest/gtest.h>

using namespace platform;
using testing_support::FormDriver;
using testing_support::WindowTestEnvironment;

namespace {

// Turns a drag state into the word used in the logged event strings; "?" covers any value outside
// the three cases.
const char *stateName(DragState s)
{
    switch (s) {
    case DragState::Enter: return "enter";
    case DragState::Leave: return "leave";
    case DragState::Over: return "over";
    }
    return "?";
}

class DragForm : public Form {
public:
    // The form appends its events to the fixture's list by reference, so that list must outlive
    // the form.
    explicit DragForm(QStringList &log) : Form(QStringLiteral("spelling")), log_(log) {}
    Label *source = nullptr;
    QPixmap head;

protected:
    void createControls() override
    {
        // Three boxes in a row and the dragged letter below the first.
        for (int i = 1; i <= 3; ++i) {
            auto *box = add<Label>(QStringLiteral("Label%1").arg(i));
            // 1500 twips apart starting at 150: the boxes lie at 10, 110 and 210 px, each 60 px
            // square.
            box->moveTwips(150 + 1500 * (i - 1), 150, 900, 900);
            box->setCaption(QString(QChar('A' + i - 1)));
            const QString n = box->name();
            // Logs as "<target>.over.<source>.<state>"; the expected lists in the tests match this
            // format.
            box->onDragOver = [this, n](Control *src, double, double, DragState s) {
                log_ << QStringLiteral("%1.over.%2.%3").arg(n, src->name(), QLatin1String(stateName(s)));
            };
            box->onDragDrop = [this, n](Control *src, double x, double y) {
                log_ << QStringLiteral("%1.drop.%2").arg(n, src->name());
                dropX = x;
                dropY = y;
            };
        }
        // The source sits under box 1, at (10,150) px. It is set to Automatic drag mode with a
        // 32×32 yellow icon.
        source = add<Label>(QStringLiteral("Label53"));
        source->moveTwips(150, 2250, 900, 900);
        source->setCaption(QStringLiteral("A"));
        source->setDragMode(DragMode::Automatic);
        head = QPixmap(32, 32);
        head.fill(Qt::yellow);
        source->setDragIcon(head);
        source->onDragOver = [this](Control *src, double, double, DragState s) {
            log_ << QStringLiteral("Label53.over.%1.%2").arg(src->name(), QLatin1String(stateName(s)));
            // On Enter, records the override cursor's pixmap, or an empty one if there is none, so
            // the test can check that the drag icon was the pointer.
            if (s == DragState::Enter)
                cursorWhileDragging = QGuiApplication::overrideCursor() ? QGuiApplication::overrideCursor()->pixmap()
                                                                        : QPixmap();
        };
        source->onMouseDown = [this](int, int, double, double) { log_ << QStringLiteral("Label53.mousedown"); };
    }
    // The form's own drop handler receives drops made over no control.
    void onDragDrop(Control *src, double x, double y) override
    {
        log_ << QStringLiteral("form.drop.%1").arg(src->name());
        dropX = x;
        dropY = y;
    }

public:
    // Starts at -1 so that an untouched value shows that no drop was recorded.
    double dropX = -1, dropY = -1;
    QPixmap cursorWhileDragging;

private:
    QStringList &log_;
};

class DragDrop : public ::testing::Test {
protected:
    WindowTestEnvironment env;
    QStringList log;
    DragForm *form = nullptr;
    void SetUp() override
    {
        form = new DragForm(log);
        form->moveTwips(0, 0, 6000, 4500);
        form->show();
    }
    QWidget *named(const char *n) { return env.driver->need(QString::fromLatin1(n)); }
};

TEST_F(DragDrop, OverEveryControlPassedAndDropOnTheTarget)
{
    // From the letter up to box 1, then right across box 2 to box 3.
    FormDriver &d = *env.driver;
    const QPoint start = d.centreOf(named("Label53"));
    const QPoint b1 = d.centreOf(named("Label1")), b2 = d.centreOf(named("Label2")), b3 = d.centreOf(named("Label3"));
    d.moveTo(start);
    d.press(start);
    // A press on an Automatic source starts the drag at once.
    EXPECT_TRUE(DragController::active());
    d.moveTo(start + QPoint(2, 0));
    d.moveTo(b1);
    d.moveTo(b2);
    // A move of 3 px within box 2 gives an Over between its Enter and Leave. Box 3 gets Enter and
    // then Drop, with no Leave before the drop.
    d.moveTo(b2 + QPoint(3, 3));
    d.moveTo(b3);
    d.release(b3);
    EXPECT_FALSE(DragController::active());
    EXPECT_EQ(log, (QStringList{"Label53.over.Label53.enter", "Label53.over.Label53.over",
                                "Label53.over.Label53.leave", "Label1.over.Label53.enter",
                                "Label1.over.Label53.leave", "Label2.over.Label53.enter",
                                "Label2.over.Label53.over", "Label2.over.Label53.leave",
                                "Label3.over.Label53.enter", "Label3.drop.Label53"}));
    // Drop position relative to the target, in twips.
    EXPECT_NEAR(form->dropX, 450, 15);
    EXPECT_NEAR(form->dropY, 450, 15);
    // The pointer showed the drag icon while dragging, and is back after.
    EXPECT_EQ(form->cursorWhileDragging.toImage().pixelColor(5, 5), QColor(Qt::yellow));
    // No override cursor may remain after the drop.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(DragDrop, DropOnTheFormAndOnTheSourceItself)
{
    FormDriver &d = *env.driver;
    QWidget *src = named("Label53");
    const QPoint empty = d.screenPos(form->clientArea(), QPoint(300, 250));
    // The drop at (300,250) px of the client area is reported in twips: 4500 and 3750.
    d.drag(src, form->clientArea(), 3, QPoint(-1, -1), QPoint(300, 250));
    ASSERT_FALSE(log.isEmpty());
    EXPECT_EQ(log.last(), QStringLiteral("form.drop.Label53"));
    EXPECT_EQ(form->dropX, 300 * 15);
    EXPECT_EQ(form->dropY, 250 * 15);
    (void)empty;
    log.clear();
    d.click(src); // press and release in place: the source is its own target
    // A click in place logs only the source's Enter, since the source has no DragDrop handler. No
    // MouseDown is logged because the drag takes the press.
    EXPECT_EQ(log, (QStringList{"Label53.over.Label53.enter"}));
    EXPECT_FALSE(log.contains(QStringLiteral("Label53.mousedown")));
}

TEST_F(DragDrop, ManualModeGivesOrdinaryMouseEvents)
{
    // In Manual mode, the same click gives MouseDown and starts no drag.
    form->source->setDragMode(DragMode::Manual);
    env.driver->click(form->source);
    EXPECT_EQ(log, (QStringList{"Label53.mousedown"}));
    EXPECT_FALSE(DragController::active());
}

} // namespace
