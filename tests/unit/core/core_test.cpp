/*
 * Tests small core helpers: VB-style number text, twip rounding and colour byte order, timer
 * intervals and stopping under a virtual scheduler, and random draws kept in range. It also tests
 * the installed service set, which supplies the random generator and whose state starts afresh on
 * each install. Tests that change the services save them first and install the saved set again at
 * the end, so the cases after them see the same set.
 */
#include "platform/core/missingpiece.h"
#include "platform/core/random.h"
#include "platform/core/scheduler.h"
#include "platform/core/services.h"
#include "platform/core/vb.h"
#include "support/fakes.h"
#include "support/virtualscheduler.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace platform;

TEST(Vb, NumberToTextPutsASignPosition)
{
    struct Case { double v; bool single; const char *text; };
    const Case cases[] = {
        {2, false, " 2"},       {-3, false, "-3"},         {0, false, " 0"},
        {12.0 / 11.0, true, " 1.090909"}, {0.5, false, " .5"}, {-0.25, false, "-.25"},
    };
    // vbStr puts a space where a minus sign would go and drops the zero before a decimal point;
    // with the second argument set, 12/11 prints as 1.090909.
    for (const auto &c : cases)
        EXPECT_EQ(vbStr(c.v, c.single), QString::fromLatin1(c.text)) << c.v;
    EXPECT_EQ(vbStr(7LL), QStringLiteral(" 7"));
}

TEST(Vb, TwipsRoundHalvesToEven)
{
    // 9600 twips give 640 pixels, so 15 twips make a pixel; 22.5, 37.5 and 52.5 twips are 1.5, 2.5
    // and 3.5 pixels, and halves go to the even neighbour.
    EXPECT_EQ(twipsToPixels(9600), 640);
    EXPECT_EQ(twipsToPixels(22.5), 2);  // 1.5 -> 2
    EXPECT_EQ(twipsToPixels(37.5), 2);  // 2.5 -> 2
    EXPECT_EQ(twipsToPixels(52.5), 4);  // 3.5 -> 4
}

TEST(Vb, ColoursAreBlueGreenRed)
{
    // The integer holds red in its low byte: 0x000080FF is red 255, green 128, blue 0.
    EXPECT_EQ(vbColor(0x000080FF), QColor(255, 128, 0));
    EXPECT_EQ(toVbColor(QColor(0, 255, 255)), 0x00FFFF00u);
    EXPECT_EQ(paletteColour(12), QColor(255, 0, 0));
    EXPECT_EQ(paletteColour(7), QColor(192, 192, 192));
}

TEST(Timers, IntervalsBelowTheFloorTickAt64PerSecond)
{
    // Intervals of 1 and 15 are raised to kTimerFloorUs; 100 passes through, given back as 100000
    // microseconds.
    EXPECT_EQ(effectiveTimerInterval(1), kTimerFloorUs);
    EXPECT_EQ(effectiveTimerInterval(15), kTimerFloorUs);
    EXPECT_EQ(effectiveTimerInterval(100), 100000);

    testing_support::VirtualScheduler clock;
    int ticks = 0;
    clock.startRepeating(effectiveTimerInterval(1), [&] { ++ticks; });
    clock.advance(1000000);
    EXPECT_EQ(ticks, 64);
}

TEST(Timers, StoppingInsideATickAndOneShots)
{
    testing_support::VirtualScheduler clock;
    int ticks = 0;
    Scheduler::TimerId id = 0;
    // The callback stops its own timer on the third tick, at 30 ms; id is captured by reference,
    // so it holds what startRepeating returned.
    id = clock.startRepeating(10000, [&] {
        if (++ticks == 3)
            clock.stop(id);
    });
    bool once = false;
    clock.startOnce(25000, [&] { once = true; });
    // The one-shot fires at 25 ms and is then gone, so after 100 ms no timer is left active.
    clock.advance(100000);
    EXPECT_EQ(ticks, 3);
    EXPECT_TRUE(once);
    EXPECT_EQ(clock.activeTimers(), 0);
}

TEST(RandomDraws, OneToKCoversTheRangeAndStaysInIt)
{
    SeededRandom r(42);
    int seen[7] = {};
    // 7000 draws over 1 to 6 average about 1167 each; each value must come up more than 900 times.
    for (int i = 0; i < 7000; ++i) {
        const int n = drawOneTo(r, 6);
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 6);
        ++seen[n];
    }
    for (int n = 1; n <= 6; ++n)
        EXPECT_GT(seen[n], 900);
    // Scripted draws at the two ends of [0, 1) give the two ends of 1 to 26: 0.0 gives 1 and
    // 0.999999 gives 26.
    testing_support::ScriptedRandom edge({0.0, 0.999999});
    EXPECT_EQ(drawOneTo(edge, 26), 1);
    EXPECT_EQ(drawOneTo(edge, 26), 26);
}

TEST(RandomDraws, TheGeneratorIsTheInstalledOneElseOneThatStillDraws)
{
    const Services saved = services();
    testing_support::ScriptedRandom scripted({0.5});
    services().random = &scripted;
    EXPECT_EQ(&generator(), &scripted);
    // With no generator installed, generator() supplies one of its own and returns that same one
    // on later calls.
    services().random = nullptr;
    Random &own = generator();
    EXPECT_NE(&own, &scripted);
    EXPECT_EQ(&generator(), &own);
    // Its draws are a generator's: in [0, 1) and not all the same.
    QSet<double> draws;
    for (int i = 0; i < 20; ++i) {
        const double d = own.draw();
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        draws.insert(d);
    }
    EXPECT_GT(draws.size(), 1);
    installServices(saved);
}

// Installing the services starts the set's own state afresh, so no case
// depends on the cases before it: the fixed generator draws from its seed
// again and a missing piece is reported again, once.
TEST(ServiceSet, InstallingStartsTheFixedGeneratorAndTheMissingReportsAfresh)
{
    const Services saved = services();
    installServices({});
    // Two draws right after an install, compared below with the two draws after the next install.
    const double first = generator().draw(), second = generator().draw();
    const auto reports = [] {
        testing::internal::CaptureStderr();
        // The same missing piece is reported twice; counting its package name in the captured
        // error output shows how many reports were printed.
        reportMissing(MissingPiece::SoundFont, QString());
        reportMissing(MissingPiece::SoundFont, QString());
        const std::string text = testing::internal::GetCapturedStderr();
        int n = 0;
        for (auto at = text.find(packageFor(MissingPiece::SoundFont)); at != std::string::npos;
             at = text.find(packageFor(MissingPiece::SoundFont), at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(reports(), 1);
    // A second round prints nothing, since the piece was already reported.
    EXPECT_EQ(reports(), 0);
    // A fresh install starts both over: the same two draws again, and one report again.
    installServices({});
    EXPECT_EQ(generator().draw(), first);
    EXPECT_EQ(generator().draw(), second);
    EXPECT_NE(first, second);
    EXPECT_EQ(reports(), 1);
    installServices(saved);
}
