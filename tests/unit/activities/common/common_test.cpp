// Find the Common Letter, opened from the hub and answered by clicks on the
// letters, on virtual time.
#include "activities/common/common.h"

#include "../activityfixture.h"

#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "shell/windowtable.h"

#include <gtest/gtest.h>

using namespace activities;

using namespace testing_support;
using namespace platform;

namespace {

class CommonTest : public ActivityFixture {
protected:
    using ActivityFixture::ActivityFixture;

    // Main menu, then the hub, then a click on the hub's picture for this activity. Records are
    // cleared so a test sees only what its own clicks cause.
    frmcommonForm &open()
    {
        openMainMenu();
        leaveMainMenuFor(shell::hubwindow);
        driver->click(QStringLiteral("Imgcommon(0)"));
        FormDriver::settle();
        agent.clearCalls();
        sound.clear();
        return frmcommon();
    }
    // Labels are numbered from 1 for A: code 65 gives Label1, and 90 gives Label26.
    void clickLetter(int code) { driver->click(QStringLiteral("Label%1").arg(code - 64)); }
    // Exactly one pair: the letter's capital and small cards, and one odd capital.
    static void expectOnePair(const frmcommonForm &w)
    {
        // A capital's code plus 32 is its small letter, so 65 (A) pairs with 97 (a). The odd card
        // counts only when it is a capital sitting at oddpicture's place.
        int capital = 0, small = 0, odd = 0;
        for (int i = 1; i <= 3; ++i) {
            const int card = w.showncard(i);
            if (card == w.correctletter)
                ++capital;
            else if (card == w.correctletter + 32)
                ++small;
            else if (card >= 'A' && card <= 'Z' && i == w.oddpicture)
                ++odd;
        }
        EXPECT_EQ(capital, 1);
        EXPECT_EQ(small, 1);
        EXPECT_EQ(odd, 1);
    }
    // For example wav("al") gives D:\oxel files\picwav\al.wav.
    static QString wav(const char *stem) { return QStringLiteral("D:\\oxel files\\picwav\\%1.wav").arg(QLatin1String(stem)); }
};

} // namespace

TEST_F(CommonTest, OpensWithAAndOnePairAmongThreePictures)
{
    auto &w = open();
    EXPECT_EQ(w.caption(), QStringLiteral("  Find The Common Letter"));
    EXPECT_EQ(w.correctletter, 65);
    EXPECT_NE(w.oddletter, 1);
    expectOnePair(w);
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label26"))->caption(), QStringLiteral("Zz"));
    EXPECT_EQ(w.control<Label>(QStringLiteral("Label26"))->leftTwips(), 7440);
}

TEST_F(CommonTest, ARightClickPraisesWithBothRecordingsAndDealsANewQuestion)
{
    auto &w = open();
    clickLetter('A');
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 1);
    // Only the picwav recordings are kept: the capital's recording first, then the small letter's.
    const QStringList letters = sound.played().filter(QStringLiteral("picwav"));
    EXPECT_EQ(letters, (QStringList{wav("A"), wav("al")}));
    EXPECT_EQ(w.correctletter, 66);
    expectOnePair(w);
    // A click within the half second of a new question is not counted.
    clickLetter('B');
    EXPECT_EQ(shell::run().triescount, 1);
    // Half a second on, the guard is over and the same click is counted.
    clock.advanceMs(500);
    clickLetter('B');
    EXPECT_EQ(shell::run().triescount, 2);
}

TEST_F(CommonTest, EveryQuestionHoldsExactlyOnePairAndTheOddLetterIsAnother)
{
    auto &w = open();
    driver->click(QStringLiteral("Imgrandom"));
    // Stops at the first failure, so one bad deal does not flood the output. Each answer waits out
    // the half-second guard.
    for (int q = 0; q < 100 && !HasFailure(); ++q) {
        expectOnePair(w);
        EXPECT_NE(64 + w.oddletter, w.correctletter);
        EXPECT_LE(w.oddletter, 25);
        clickLetter(w.correctletter);
        clock.advanceMs(500);
    }
}

TEST_F(CommonTest, WrongClicksGetTheFeedbackExceptOnAaWhichOnlySaysUhOh)
{
    auto &w = open();
    clickLetter('Q');
    EXPECT_EQ(sound.played().filter(QStringLiteral("uhoh")).size(), 1);
    EXPECT_TRUE(agent.played().contains(QStringLiteral("thinking")));
    // "B" for the question, then a wrong "Aa".
    w.correctletter = 66;
    agent.clearCalls();
    sound.clear();
    clickLetter('A');
    EXPECT_EQ(sound.played().filter(QStringLiteral("uhoh")).size(), 1);
    EXPECT_FALSE(agent.played().contains(QStringLiteral("thinking")));
    // Both wrong clicks, Q and then A, are counted as tries.
    EXPECT_EQ(shell::run().triescount, 2);
    EXPECT_EQ(shell::run().hitscount, 0);
}

TEST_F(CommonTest, LetterClicksAreIgnoredDuringAHelpPause)
{
    auto &w = open();
    agent.fireClick();
    // The picture is hidden while the help pause lasts; 20 seconds later it is over.
    EXPECT_FALSE(w.control<Image>(QStringLiteral("Image1"))->visibleProperty());
    clickLetter('A');
    EXPECT_EQ(shell::run().triescount, 0);
    clock.advanceMs(20000);
    clickLetter('A');
    EXPECT_EQ(shell::run().triescount, 1);
}

// With no usable audio output the mascot's channel is never free; the
// pause must still end.
TEST_F(CommonTest, APauseEndsWithoutAUsableAudioOutput)
{
    auto &w = open();
    agent.setAudioStatus(1);
    agent.fireClick();
    // Sixty seconds of timers. The pause has to end by some way other than the channel coming
    // free.
    clock.advanceMs(60000);
    EXPECT_TRUE(w.control<Image>(QStringLiteral("Image1"))->visibleProperty());
    clickLetter('A');
    EXPECT_EQ(shell::run().triescount, 1);
}

TEST_F(CommonTest, SequentialKeepsTheQuestionRandomDealsOneAtOnce)
{
    auto &w = open();
    // The new-question guard is waited out first, so switching the order is the only thing that
    // happens.
    clock.advanceMs(500);
    const int before[3] = {w.showncard(1), w.showncard(2), w.showncard(3)};
    driver->click(QStringLiteral("Imgsequential"));
    EXPECT_EQ(w.showncard(1), before[0]);
    EXPECT_EQ(w.showncard(2), before[1]);
    EXPECT_EQ(w.showncard(3), before[2]);
    EXPECT_EQ(w.randomorder, vbFalse);
    driver->click(QStringLiteral("Imgrandom"));
    EXPECT_EQ(w.randomorder, vbTrue);
    expectOnePair(w);
    EXPECT_FALSE(w.control<Timer>(QStringLiteral("Tmrdontinterrupt"))->enabled());
}

TEST_F(CommonTest, MissingCardsAndRecordingsStillGiveAQuestionAndGoOn)
{
    // stderr is captured because the loader names the files it cannot find: A's card and the small
    // letter's recording.
    testing::internal::CaptureStderr();
    auto &w = open();
    clickLetter('A');
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("picwav\\A.bmp"), std::string::npos) << err;
    EXPECT_NE(err.find("picwav\\al.wav"), std::string::npos) << err;
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(w.control<Image>(QStringLiteral("Image%1").arg(i))->picture().isNull());
    EXPECT_EQ(w.correctletter, 66);
}

TEST_F(CommonTest, ARightThenAWrongClickGoIntoTheProgressLog)
{
    open();
    clickLetter('A');
    clock.advanceMs(500);
    clickLetter('Q'); // the question is B now
    // Each entry is the activity, the question, the letter clicked, and whether it was right.
    EXPECT_EQ(progress.answers,
              (QVector<Answer>{{QStringLiteral("common"), QStringLiteral("A"), QStringLiteral("A"), true},
                               {QStringLiteral("common"), QStringLiteral("B"), QStringLiteral("Q"), false}}));
    // The score counts the same answers.
    EXPECT_EQ(shell::run().triescount, 2);
    EXPECT_EQ(shell::run().hitscount, 1);
}

// Coming to the front from the hub, the mascot shows and shrinks, and what
// the hub stops on the way comes before, not over, the shrinking.
TEST_F(CommonTest, TheMascotShrinksWhenTheWindowComesToTheFront)
{
    openMainMenu();
    leaveMainMenuFor(shell::hubwindow);
    agent.clearCalls();
    driver->click(QStringLiteral("Imgcommon(0)"));
    FormDriver::settle();
    const QStringList &calls = agent.calls();
    // Show and the last Stop must both come before the shrink. After 350 ms the shrink is still
    // the request that is running.
    const int shrink = calls.indexOf(QStringLiteral("Play(shrink)"));
    ASSERT_GE(shrink, 0);
    EXPECT_LT(calls.indexOf(QStringLiteral("Show")), shrink);
    EXPECT_LT(calls.lastIndexOf(QStringLiteral("Stop")), shrink);
    clock.advanceMs(350);
    EXPECT_EQ(agent.runningRequest(), QStringLiteral("Play(shrink)"));
}
