// The child's mouse on the mascot: drag, click, double click, right click.
#include "agentfixture.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>

using namespace platform;
using agenttest::AgentTest;

namespace {

// Sends a mouse event at `screenPos` (pixels of the screen widget) to the mascot.
void mouse(QWidget *mascot, QEvent::Type type, QPoint screenPos, Qt::MouseButton button,
           Qt::MouseButtons held)
{
    // The mascot is a child of the screen widget, so mapFromParent turns screen-widget pixels into
    // mascot-local ones, and the global position is taken from the local point.
    const QPointF local = mascot->mapFromParent(screenPos);
    QMouseEvent e(type, local, mascot->mapToGlobal(local), button, held, Qt::NoModifier);
    QApplication::sendEvent(mascot, &e);
}

} // namespace

// The press lands at (20, 20) inside the mascot. A 1-pixel move stays under the drag threshold,
// while a move of (30, 10) starts the drag, and the mascot follows the pointer to 100+30, 200+10 =
// (130, 210). Letting go after (200, 100) leaves it at (300, 300).
TEST_F(AgentTest, DraggingMovesTheMascotBetweenDragStartAndDragComplete)
{
    agenttest::SignalLog start(agent.get(), &AgentService::dragStart);
    agenttest::SignalLog complete(agent.get(), &AgentService::dragComplete);
    agenttest::SignalLog click(agent.get(), &AgentService::click);
    QWidget *m = agent->mascotWidget();
    const QPoint grip(120, 220); // 20, 20 inside the mascot at (100, 200)
    mouse(m, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
    mouse(m, QEvent::MouseMove, grip + QPoint(1, 1), Qt::NoButton, Qt::LeftButton);
    EXPECT_EQ(start.count(), 0) << "a tremble is no drag";
    mouse(m, QEvent::MouseMove, grip + QPoint(30, 10), Qt::NoButton, Qt::LeftButton);
    ASSERT_EQ(start.count(), 1);
    EXPECT_EQ(QPoint(agent->left(), agent->top()), QPoint(130, 210)) << "Left and Top follow during the drag";
    mouse(m, QEvent::MouseMove, grip + QPoint(200, 100), Qt::NoButton, Qt::LeftButton);
    mouse(m, QEvent::MouseButtonRelease, grip + QPoint(200, 100), Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(complete.count(), 1);
    // Argument 1 of dragComplete is the button that dragged.
    EXPECT_EQ(complete[0][1].toInt(), vbLeftButton);
    EXPECT_EQ(QPoint(agent->left(), agent->top()), QPoint(300, 300));
    EXPECT_EQ(click.count(), 0) << "a drag is not a click";
}

// A press and release make one click. The double-click event and its release give one dblClick and
// no second click.
TEST_F(AgentTest, ClicksAndDoubleClicksReportButtonAndPlace)
{
    agenttest::SignalLog click(agent.get(), &AgentService::click);
    agenttest::SignalLog dbl(agent.get(), &AgentService::dblClick);
    QWidget *m = agent->mascotWidget();
    const QPoint at(118, 225);
    mouse(m, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    mouse(m, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    mouse(m, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
    mouse(m, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][0].toString(), "pemmick");
    EXPECT_EQ(click[0][1].toInt(), vbLeftButton);
    // Arguments 3 and 4 are the position in screen-widget pixels as sent, not the offset (18, 25)
    // inside the mascot.
    EXPECT_EQ(click[0][3].toInt(), 118);
    EXPECT_EQ(click[0][4].toInt(), 225);
    EXPECT_EQ(dbl.count(), 1);
}

// With the automatic popup turned off, a right click is reported as a click and no menu with that
// object name is created.
TEST_F(AgentTest, RightClickIsAClickWithoutThePopupMenu)
{
    agenttest::SignalLog click(agent.get(), &AgentService::click);
    agent->setAutoPopupMenu(false);
    QWidget *m = agent->mascotWidget();
    mouse(m, QEvent::MouseButtonPress, {120, 220}, Qt::RightButton, Qt::RightButton);
    mouse(m, QEvent::MouseButtonRelease, {120, 220}, Qt::RightButton, Qt::NoButton);
    ASSERT_EQ(click.count(), 1);
    EXPECT_EQ(click[0][1].toInt(), vbRightButton);
    EXPECT_EQ(m->findChild<QMenu *>("AgentPopupMenu"), nullptr);
}

TEST_F(AgentTest, PopupMenuOffersTheVisibleCommandsAndHide)
{
    agenttest::SignalLog command(agent.get(), &AgentService::command);
    agenttest::SignalLog hidden(agent.get(), &AgentService::hidden);
    agent->setAutoPopupMenu(true);
    agent->commandsAdd("painting", "painting", "...painting...");
    // "secret", added with the extra true and false arguments, does not appear in the menu below.
    agent->commandsAdd("secret", "secret", "secret", true, false);
    // Adding "painting" again replaces its caption with "Painting", so the count stays 2.
    agent->commandsAdd("painting", "Painting", "...painting..."); // the same name again replaces it
    EXPECT_EQ(agent->commandCount(), 2);
    QWidget *m = agent->mascotWidget();
    mouse(m, QEvent::MouseButtonPress, {120, 220}, Qt::RightButton, Qt::RightButton);
    mouse(m, QEvent::MouseButtonRelease, {120, 220}, Qt::RightButton, Qt::NoButton);
    auto *menu = m->findChild<QMenu *>("AgentPopupMenu");
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction *a : menu->actions())
        if (!a->isSeparator())
            texts << a->text();
    // Separators are skipped, leaving the caption of each shown command followed by Hide.
    EXPECT_EQ(texts, QStringList({"Painting", "Hide"}));
    menu->actions().first()->trigger();
    // advanceMs(0) runs the pending zero-delay events, and the command signal arrives through
    // them.
    advanceMs(0);
    ASSERT_EQ(command.count(), 1);
    EXPECT_EQ(command[0][0].toString(), "painting");

    menu->actions().last()->trigger();
    // Hide chosen from the menu counts as a hide by the user, not one asked for in code.
    advanceMs(500);
    EXPECT_FALSE(agent->visible());
    ASSERT_EQ(hidden.count(), 1);
    EXPECT_EQ(hidden[0][1].toInt(), int(HideCause::User));
    menu->close();
}

// Wherever the child lets go, the whole mascot stays inside the drop area
// (the desktop less its taskbar), so it can always be seen and grabbed.
TEST_F(AgentTest, ADroppedMascotStaysWhollyInsideTheDropArea)
{
    // The area is 800 wide and 570 high on the 800 x 600 screen.
    const QRect area(0, 0, 800, 570);
    agent->setDropArea([area] { return area; });
    QWidget *m = agent->mascotWidget();
    const QSize size = m->size();
    ASSERT_FALSE(size.isEmpty());
    struct Case {
        QPoint to; // the mascot's corner where the pointer lets go
        QPoint expected;
    };
    const Case cases[] = {
        {{760, 560}, {800 - size.width(), 570 - size.height()}}, // under the taskbar, off the right edge
        {{-50, -30}, {0, 0}},
        {{300, 300}, {300, 300}},
        {{500, 540}, {500, 570 - size.height()}},
    };
    for (const Case &c : cases) {
        agent->setLeft(100);
        agent->setTop(200);
        const QPoint grip(110, 210);
        mouse(m, QEvent::MouseButtonPress, grip, Qt::LeftButton, Qt::LeftButton);
        // The first move of (20, 20) crosses the drag threshold. The second puts the pointer where
        // the mascot's corner ends at c.to before any clamping, because the grip keeps its offset
        // from the corner.
        mouse(m, QEvent::MouseMove, grip + QPoint(20, 20), Qt::NoButton, Qt::LeftButton);
        mouse(m, QEvent::MouseMove, grip + c.to - QPoint(100, 200), Qt::NoButton, Qt::LeftButton);
        mouse(m, QEvent::MouseButtonRelease, grip + c.to - QPoint(100, 200), Qt::LeftButton, Qt::NoButton);
        EXPECT_EQ(QPoint(agent->left(), agent->top()), c.expected) << c.to.x() << "," << c.to.y();
        // Both Left/Top and the widget's own position must equal the clamped corner.
        EXPECT_EQ(m->pos(), c.expected);
        EXPECT_TRUE(area.contains(m->geometry())) << c.to.x() << "," << c.to.y();
    }
}
