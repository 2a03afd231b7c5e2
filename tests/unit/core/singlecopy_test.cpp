// One copy per user and display: the lock, the running copy's id and the
// request to come to the front.
#include "platform/core/singlecopy.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace platform;

TEST(SingleCopy, ASecondCopyOnTheSameDisplayFindsTheFirstAndOthersRun)
{
    QTemporaryDir dir;
    const QString folder = dir.path();
    auto first = std::make_unique<SingleCopy>(folder, QStringLiteral(":0"));
    ASSERT_TRUE(first->first());
    EXPECT_EQ(first->runningPid(), 0);

    SingleCopy second(folder, QStringLiteral(":0"));
    EXPECT_FALSE(second.first());
    EXPECT_EQ(second.runningPid(), qint64(::getpid()));

    // Another display, or another user's runtime folder, is another copy.
    QTemporaryDir otherUser;
    EXPECT_TRUE(SingleCopy(folder, QStringLiteral(":1")).first());
    EXPECT_TRUE(SingleCopy(otherUser.path(), QStringLiteral(":0")).first());

    // The running copy ends: the next start runs.
    first.reset();
    EXPECT_TRUE(SingleCopy(folder, QStringLiteral(":0")).first());
}

TEST(SingleCopy, TheDisplayIsNamedWithoutItsScreen)
{
    const QByteArray saved = qgetenv("DISPLAY");
    const struct {
        const char *display, *name;
    } cases[] = {{":0", ":0"}, {":0.0", ":0"}, {"host.example:10.1", "host.example:10"}, {":3.", ":3"}};
    for (const auto &c : cases) {
        qputenv("DISPLAY", c.display);
        EXPECT_EQ(displayName(), QLatin1String(c.name)) << c.display;
    }
    qputenv("DISPLAY", saved);
}

TEST(SingleCopy, TheSecondStartBringsTheRunningCopyToTheFront)
{
    QTemporaryDir dir;
    SingleCopy running(dir.path(), QStringLiteral(":7"));
    ASSERT_TRUE(running.first());
    int raised = 0;
    onAskedToFront([&] { ++raised; });
    EXPECT_FALSE(running.bringRunningToFront()); // the running copy asks nobody

    SingleCopy second(dir.path(), QStringLiteral(":7"));
    ASSERT_FALSE(second.first());
    ASSERT_TRUE(second.bringRunningToFront());
    const QDeadlineTimer deadline(5000);
    while (raised == 0 && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(raised, 1);
}
