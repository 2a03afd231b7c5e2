// Loading the character: a good file, a broken one, a missing one.
#include "agentfixture.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

using namespace platform;
using agenttest::AgentTest;

// Writes the small character to a temporary file, loads it into a separate agent built with no
// microphone, recogniser or store, and expects the widget to take the 40 x 40 frame size, sit
// under the fixture's screen widget and be shaped by the frame.
TEST_F(AgentTest, LoadsACharacterFileAndDrawsItsShape)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("pemmick.acs");
    ASSERT_TRUE(writeCharacterFile(agenttest::smallCharacter(), path));
    // A fresh agent is needed so that isLoaded can be seen false before the load; the fixture's
    // agent already holds a character.
    MascotAgent fresh(&screen, nullptr, nullptr, nullptr, std::make_unique<agenttest::RecordingOutput>(clock));
    EXPECT_FALSE(fresh.isLoaded());
    ASSERT_TRUE(fresh.charactersLoad("pemmick", path));
    EXPECT_EQ(fresh.characterId(), "pemmick");
    fresh.show(true);
    QWidget *w = fresh.mascotWidget();
    EXPECT_EQ(w->size(), QSize(40, 40));
    // The widget carries the property "zorbelleOverlay" set to true once shown.
    EXPECT_TRUE(w->property("zorbelleOverlay").toBool());
    EXPECT_EQ(w->parentWidget(), &screen);
    // The shape follows the frame's alpha: the round body's corner is not part of it.
    EXPECT_TRUE(w->mask().contains(QPoint(20, 20)));
    // (20, 20) is the centre of the round body and lies in the mask; (1, 1) sits in the
    // transparent corner outside the circle, so it does not.
    EXPECT_FALSE(w->mask().contains(QPoint(1, 1)));
    EXPECT_FALSE(fresh.dragIcon().isNull());
}

// The loop tries three paths: the half-written file, one that was never created, and one on a path
// that is not present. Each load must fail, yet the unloaded agent must still take show, play,
// moveTo and hide without trouble.
TEST_F(AgentTest, BrokenOrMissingCharacterFileIsRefusedAndTheServiceStaysUsable)
{
    QTemporaryDir dir;
    const QString broken = dir.filePath("broken.acs");
    {
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        ASSERT_TRUE(writeCharacter(agenttest::smallCharacter(), buf));
        f.write(bytes.left(bytes.size() / 2)); // cut in the middle of an image
    }
    for (const QString &path : {broken, dir.filePath("missing.acs"), QStringLiteral("Q:\\oxel files\\x.acs")}) {
        MascotAgent fresh(&screen, nullptr, nullptr, nullptr, std::make_unique<agenttest::RecordingOutput>(clock));
        EXPECT_FALSE(fresh.charactersLoad("pemmick", path)) << path.toStdString();
        EXPECT_FALSE(fresh.isLoaded());
        fresh.show(false);
        fresh.play(QStringLiteral("help"));
        fresh.moveTo(10, 10);
        fresh.hide(false);
        // 2000 ms of virtual time gives any queued request room to finish. The widget then ends
        // hidden, Left is 10 because moveTo still took effect, and there is no drag icon since no
        // character was loaded.
        clock.advanceMs(2000);
        EXPECT_FALSE(fresh.mascotWidget()->isVisible());
        EXPECT_EQ(fresh.left(), 10);
        EXPECT_TRUE(fresh.dragIcon().isNull());
    }
}
