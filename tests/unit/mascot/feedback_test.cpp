// Answer feedback: the wrong-answer sound and animation, and the counters
// at the edge of their 16-bit range.
#include "mascot/feedback.h"

#include "shell/mediaroot.h"
#include "shell/runstate.h"
#include "support/appfixture.h"
#include "support/fakeagent.h"
#include "support/fakesound.h"

using namespace testing_support;

namespace {

class FeedbackTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        platform::services().agent = &agent;
        platform::services().sound = &sound;
        shell::run().mediaroot = QStringLiteral("D:\\");
    }
    FakeAgent agent{clock};
    FakeSoundService sound{&clock};
};

TEST_F(FeedbackTest, WrongAnswerPlaysUhOhThenThinkingAndCountsNothing)
{
    shell::run().triescount = 3;
    shell::run().hitscount = 1;
    wronganswer();
    ASSERT_EQ(sound.calls().size(), 1);
    EXPECT_EQ(sound.calls()[0].path, QStringLiteral("D:\\oxel files\\shared\\uhoh.wav"));
    EXPECT_EQ(sound.calls()[0].flags, platform::SND_ASYNC);
    EXPECT_EQ(agent.calls(), QStringList{QStringLiteral("Play(thinking)")});
    EXPECT_EQ(shell::run().triescount, 3);
    EXPECT_EQ(shell::run().hitscount, 1);
}

TEST_F(FeedbackTest, WrongAnswerWithAMissingSoundStillThinks)
{
    sound.setMissing(QStringLiteral("D:\\oxel files\\shared\\uhoh.wav"));
    wronganswer();
    EXPECT_TRUE(sound.played().isEmpty());
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("thinking")});
}

TEST(Counters, CountTriesAndHitsWithoutEverWrapping)
{
    struct Case {
        int tries, hits;   // before
        const char *steps; // t = addtry, h = addhit
        int wantTries, wantHits;
    };
    const Case cases[] = {
        {0, 0, "th", 1, 1},
        {0, 0, "tthth", 3, 2},
        {0, 0, "h", 0, 0},              // a hit without its try is not counted
        {5, 5, "h", 5, 5},
        {32766, 100, "th", 32767, 101}, // the last try that fits, with its hit
        {32767, 100, "th", 32767, 100}, // full: the answer counts not at all
        {32767, 100, "thththt", 32767, 100},
        {32766, 32766, "thth", 32767, 32767},
        {32767, 32767, "th", 32767, 32767},
    };
    for (const Case &c : cases) {
        shell::run().triescount = platform::VbInt(c.tries);
        shell::run().hitscount = platform::VbInt(c.hits);
        for (const char *s = c.steps; *s; ++s)
            *s == 't' ? addtry({}) : addhit();
        EXPECT_EQ(shell::run().triescount, c.wantTries) << c.tries << "," << c.hits << " " << c.steps;
        EXPECT_EQ(shell::run().hitscount, c.wantHits) << c.tries << "," << c.hits << " " << c.steps;
        EXPECT_LE(shell::run().hitscount, shell::run().triescount);
    }
}

TEST(Counters, ClearingStartsTheCountAgain)
{
    shell::run().triescount = 40;
    shell::run().hitscount = 30;
    addtry({});
    shell::run().triescount = 0; // the score window's clear
    shell::run().hitscount = 0;
    addhit();       // the hit of a try from before the clear
    EXPECT_EQ(shell::run().hitscount, 0);
    addtry({});
    addhit();
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 1);
}

} // namespace
