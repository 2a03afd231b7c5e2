/*
 * Tests alpha's choice of the next letter. Each case builds a fresh alpha, may set a mode, sets
 * the current letter and reads newletter(). SetUp installs a fake message box and a seeded random
 * source into the platform services, so refusals land in box.shown and the random draws repeat
 * from run to run. TearDown installs empty services. Modes 0 and 1 step in order, modes 2 and 3
 * draw at random without repeating the current letter, and any other mode reports an error.
 */
#include "activities/frame/alpha.h"
#include "platform/core/services.h"
#include "support/fakes.h"

#include <gtest/gtest.h>

#include <set>

using namespace testing_support;

namespace {

class AlphaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::Services s;
        s.messageBox = &box;
        s.random = &random;
        platform::installServices(s);
    }
    void TearDown() override { platform::installServices({}); }

    QString next(int mode, const QString &current, bool setMode = true)
    {
        // A fresh object per call means no mode or letter carries over between cases.
        alpha a;
        if (setMode)
            a.setMode(mode);
        a.setCurrentletter(current);
        return a.newletter();
    }

    FakeMessageBox box;
    // The fixed seed makes the 2000 and 4000 draw coverage counts deterministic.
    platform::SeededRandom random{7};
};

constexpr char kLetterMessage[] = "letter must be between A and Z";

} // namespace

TEST_F(AlphaTest, InOrderModes)
{
    struct Case { int mode; const char *current; const char *next; };
    // Mode 0 reads only the first character ("Ab" gives B). Mode 1 wraps Z to a and z to A, and a
    // non-letter steps by code ("?" gives "@").
    const Case cases[] = {
        {0, "Y", "Z"}, {0, "Z", "A"}, {0, "Ab", "B"},
        {1, "Z", "a"}, {1, "z", "A"}, {1, "m", "n"}, {1, "A", "B"}, {1, "?", "@"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(next(c.mode, QString::fromLatin1(c.current)), QString::fromLatin1(c.next))
            << "mode " << c.mode << " from " << c.current;
    EXPECT_TRUE(box.shown.isEmpty());
}

TEST_F(AlphaTest, ModeNeverSetCountsAsZero)
{
    EXPECT_EQ(next(0, QStringLiteral("Y"), false), QStringLiteral("Z"));
    // Mode 0 refuses a lower-case letter: the result is empty and one message is shown.
    EXPECT_EQ(next(0, QStringLiteral("a"), false), QString());
    ASSERT_EQ(box.shown.size(), 1);
}

TEST_F(AlphaTest, CapitalOnlyModesRefuseOtherLetters)
{
    for (int mode : {0, 2}) {
        box.shown.clear();
        EXPECT_EQ(next(mode, QStringLiteral("q")), QString()) << mode;
        ASSERT_EQ(box.shown.size(), 1) << mode;
        EXPECT_EQ(box.shown[0].text, QLatin1String(kLetterMessage));
        EXPECT_EQ(box.shown[0].buttons, platform::MsgButtons::Ok);
    }
}

TEST_F(AlphaTest, RandomCapitalNeverRepeatsAndCoversTheRest)
{
    std::set<QChar> seen;
    for (int i = 0; i < 2000; ++i) {
        const QString n = next(2, QStringLiteral("Q"));
        ASSERT_EQ(n.size(), 1);
        ASSERT_NE(n, QStringLiteral("Q"));
        ASSERT_TRUE(n[0] >= QLatin1Char('A') && n[0] <= QLatin1Char('Z'));
        seen.insert(n[0]);
    }
    // 25 is the 26 capitals less Q, the current letter.
    EXPECT_EQ(seen.size(), 25u);
}

TEST_F(AlphaTest, RandomOfFiftyTwoNeverRepeatsButMayGiveTheOtherCase)
{
    std::set<QChar> seen;
    for (int i = 0; i < 4000; ++i) {
        const QString n = next(3, QStringLiteral("q"));
        ASSERT_NE(n, QStringLiteral("q"));
        ASSERT_TRUE(n[0].isLetter() && n[0].unicode() < 128);
        seen.insert(n[0]);
    }
    // 51 is the 52 letters less q, and capital Q can still come.
    EXPECT_EQ(seen.size(), 51u);
    EXPECT_TRUE(seen.count(QLatin1Char('Q')));
    EXPECT_TRUE(box.shown.isEmpty());
}

TEST_F(AlphaTest, RandomDrawMapsOntoLetters)
{
    // r = 0 gives the first letter, r just below 1 the last; a draw that
    // hits the current letter is thrown away.
    ScriptedRandom scripted({0.0, 0.0, 0.99});
    platform::services().random = &scripted;
    // The two 0.0 draws give A, which is the current letter, so both are thrown away; 0.99 gives
    // z.
    EXPECT_EQ(next(3, QStringLiteral("A")), QStringLiteral("z"));
    ScriptedRandom second({26.0 / 52.0});
    platform::services().random = &second;
    // 26/52 gives a, so the capitals take the first 26 places and the lower-case letters follow.
    EXPECT_EQ(next(3, QStringLiteral("B")), QStringLiteral("a"));
}

TEST_F(AlphaTest, UnknownModeSaysIncorrectValue)
{
    const QString r = next(4, QStringLiteral("A"));
    ASSERT_EQ(r.size(), 1);
    // An unknown mode returns a single NUL character instead of an empty string.
    EXPECT_EQ(r[0].unicode(), 0);
    ASSERT_EQ(box.shown.size(), 1);
    EXPECT_EQ(box.shown[0].text, QStringLiteral("incorrect value"));
}
