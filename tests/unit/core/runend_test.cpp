// Ending the run from outside: each case runs in a child process (the
// toolkit may say something at its start; the end is what counts).
#include "platform/core/runend.h"

#include <QCoreApplication>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>

using namespace platform;

namespace {

// Registers steps that write their letter on stderr, out of order.
void endSteps()
{
    static EndStep store(EndStage::Store, [] { std::fputs("store,", stderr); });
    static EndStep workers(EndStage::Workers, [] { std::fputs("workers,", stderr); });
    static EndStep audio(EndStage::Audio, [] { std::fputs("audio,", stderr); });
    // A step whose owner is gone is not run.
    EndStep gone(EndStage::Audio, [] { std::fputs("gone,", stderr); });
}

TEST(RunEndDeathTest, SignalsStopTheStepsInOrderAndEndWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const struct {
        int signal;
        const char *line;
    } cases[] = {{SIGTERM, "SIGTERM"}, {SIGHUP, "SIGHUP"}, {SIGINT, "SIGINT"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EXIT(
            {
                installRunEnd();
                endSteps();
                std::raise(c.signal);
                QCoreApplication::exec();
            },
            testing::ExitedWithCode(0),
            testing::EndsWith(std::string("audio,workers,store,zorbelle: ended by ") + c.line + "\n"));
    }
}

TEST(RunEndDeathTest, ALostDisplayStopsTheStepsAndEndsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            installRunEnd();
            endSteps();
            // What the toolkit says before it calls exit() on a broken connection.
            qWarning("The X11 connection broke (error 1). Did the X11 server die?");
            std::exit(3);
        },
        testing::ExitedWithCode(1), testing::EndsWith("audio,workers,store,zorbelle: the display has gone away\n"));
}

} // namespace
