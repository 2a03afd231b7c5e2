// Build a Sentence, driven like a child would: words dragged onto the
// second row, the green head, the eye, the picture dropped where words go,
// on virtual time.
#include "activities/sentence/sentence.h"

#include "../activityfixture.h"

#include "platform/core/services.h"
#include "platform/forms/controls.h"
#include "platform/forms/timer.h"
#include "shell/runstate.h"
#include "support/fakes.h"

using namespace activities;

using namespace testing_support;
using namespace platform;

namespace {

// Fixture for Build a Sentence. The helpers reach the dealt words, the five target cells and the
// answer row by their control names.
class SentenceTest : public ActivityFixture {
protected:
    // Opens the window from the hub, then clears the agent calls and sounds so each test sees only
    // its own.
    void open()
    {
        openMainMenu();
        openFromStandInHub(frmsentenceForm::windowid);
        agent.clearCalls();
        sound.clear();
    }
    Label *label(const QString &name) const { return frmsentence().control<Label>(name); }
    // Dealt words are the control array Label1(1..5). Targets are separate labels Label2 to Label6
    // for positions 1 to 5. The answer row is Label7(1..5).
    Label *word(int i) const { return label(QStringLiteral("Label1(%1)").arg(i)); }
    Label *target(int position) const { return label(QStringLiteral("Label%1").arg(position + 1)); }
    Label *answer(int i) const { return label(QStringLiteral("Label7(%1)").arg(i)); }
    Image *img(const char *name) const { return frmsentence().control<Image>(QLatin1String(name)); }
    // Collects the captions of cells 1 to 5, in that order, through the given accessor.
    template <class Cell> static QStringList row(Cell cell)
    {
        QStringList r;
        for (int i = 1; i <= 5; ++i)
            r << cell(i)->caption();
        return r;
    }
    QStringList targets() const { return row([this](int i) { return target(i); }); }
    QStringList words() const { return row([this](int i) { return word(i); }); }
    QStringList answers() const { return row([this](int i) { return answer(i); }); }
    // Drags the word label showing `text` onto the target of `position`.
    void place(const QString &text, int position)
    {
        // Drags the first dealt word whose caption matches. If no word has that text, the test is
        // marked failed.
        for (int i = 1; i <= 5; ++i)
            if (word(i)->caption() == text) {
                driver->drag(word(i), target(position));
                return;
            }
        ADD_FAILURE() << "no word " << text.toStdString();
    }
    // Places "ants on the apple" in positions 1 to 4, which is the right sentence for A.
    void buildA()
    {
        const QStringList words{"ants", "on", "the", "apple"};
        for (int p = 0; p < words.size(); ++p)
            place(words[p], p + 1);
    }
};

// The answer for A: four words and an empty fifth cell.
const QStringList kAnts{"ants", "on", "the", "apple", ""};

} // namespace

TEST_F(SentenceTest, OpensOnAsSentenceShuffledWithTheAnswerShown)
{
    open();
    EXPECT_EQ(frmsentence().caption(), QStringLiteral("  Build a Sentence"));
    // The letter label shows the lower-case letter.
    EXPECT_EQ(label(QStringLiteral("Lblletter"))->caption(), QStringLiteral("a"));
    EXPECT_EQ(answers(), kAnts);
    EXPECT_TRUE(answer(1)->visibleProperty());
    EXPECT_EQ(img("Imgeye")->toolTip(), QStringLiteral("hide answer"));
    QStringList dealt = words();
    // The dealt words must not be in the answer's order, yet they must hold the same words, as the
    // sorted comparison checks.
    EXPECT_NE(dealt, kAnts);
    dealt.sort();
    QStringList sorted = kAnts;
    sorted.sort();
    EXPECT_EQ(dealt, sorted);
    // All five targets start empty.
    EXPECT_EQ(targets(), QStringList(5, QString()));
}

TEST_F(SentenceTest, AShuffleNeverLeavesTheWordsInTheirOrder)
{
    struct Case {
        const char *what;
        QStringList cells;
        std::deque<double> draws;
        QVector<int> order;
    };
    // Draws 0.0, 0.2, … 0.8 pick cells 0 to 4 in turn, as the third case's expected order shows.
    const std::deque<double> inOrder{0.0, 0.2, 0.4, 0.6, 0.8};
    std::deque<double> inOrderThenReversed = inOrder;
    for (double r : {0.8, 0.6, 0.4, 0.2, 0.0})
        inOrderThenReversed.push_back(r);
    // Case one: the first five draws give the original order, so the shuffle draws again and gets
    // 4 to 0. Case two: the repeated 0.8 is skipped. Case three: cells that are all alike are
    // accepted in any order. Case four: empty cells count as equal words, so an order that leaves
    // the words unchanged is drawn again.
    const Case cases[] = {
        {"in order is drawn again", kAnts, inOrderThenReversed, {4, 3, 2, 1, 0}},
        {"a cell drawn twice is drawn again", kAnts, {0.8, 0.8, 0.6, 0.4, 0.2, 0.0}, {4, 3, 2, 1, 0}},
        {"only one kind of word: any order", QStringList(5, QString()), inOrder, {0, 1, 2, 3, 4}},
        {"two empty cells are two same words", {"umbrellas", "up", "", "", ""}, inOrderThenReversed, {4, 3, 2, 1, 0}},
    };
    for (const Case &c : cases) {
        ScriptedRandom scripted(c.draws);
        // shuffleorder reads its numbers from the ScriptedRandom given to it.
        EXPECT_EQ(frmsentenceForm::shuffleorder(c.cells, scripted), c.order) << c.what;
    }
}

TEST_F(SentenceTest, ARightSentencePlaysAndTheNextComesThreeSecondsLater)
{
    open();
    buildA();
    EXPECT_EQ(targets(), kAnts);
    // Clicking Image2 tests the sentence built in the targets.
    driver->click(img("Image2"));
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 1);
    // The right sentence plays the letter's sentence recording, "As.wav", and the mascot thinks.
    EXPECT_EQ(soundsPlayed().last(), onDrive(QStringLiteral("oxel files\\picwav\\As.wav")));
    EXPECT_EQ(agent.played().last(), QStringLiteral("thinking"));
    // At 2.9 s the built sentence is still there. By 3.1 s it has moved on to B, with its
    // lower-case letter, its answer words and colour 4.
    driver->advanceMs(2900);
    EXPECT_EQ(targets(), kAnts) << "the built sentence stays until the next";
    driver->advanceMs(200);
    EXPECT_EQ(frmsentence().sentenceletter, QStringLiteral("B"));
    EXPECT_EQ(label(QStringLiteral("Lblletter"))->caption(), QStringLiteral("b"));
    EXPECT_EQ(answers(), (QStringList{"balls", "are", "bouncing", "", ""}));
    EXPECT_EQ(frmsentence().sentencecolour, 4);
    // The answer words take palette colour 4, converted to the window's colour value.
    EXPECT_EQ(answer(1)->foreColor(), toVbColor(paletteColour(4)));
}

TEST_F(SentenceTest, AWrongSentenceGetsTheFeedbackAndTheWordsAgain)
{
    open();
    // "on ants" is wrong: one try and no hit, uhoh plays, the targets are emptied and the same
    // five words are dealt again.
    place(QStringLiteral("on"), 1);
    place(QStringLiteral("ants"), 2);
    driver->click(img("Image2"));
    EXPECT_EQ(shell::run().triescount, 1);
    EXPECT_EQ(shell::run().hitscount, 0);
    EXPECT_TRUE(soundsPlayed().contains(onDrive(QStringLiteral("oxel files\\shared\\uhoh.wav"))));
    EXPECT_EQ(targets(), QStringList(5, QString()));
    QStringList dealt = words();
    dealt.sort();
    EXPECT_EQ(dealt, (QStringList{"", "ants", "apple", "on", "the"}));
}

// The wrong-answer feedback brings its own thought: the window adds none.
TEST_F(SentenceTest, EveryTestIsThoughtOverOnce)
{
    // Each case runs on the same sentence of A. The right case runs after the wrong one has dealt
    // the words again.
    struct Case {
        const char *what;
        QStringList placed;
    };
    // Both on the sentence of "A": a wrong test deals its words again.
    const Case cases[] = {
        {"wrong", {"on", "ants"}},
        {"right", {"ants", "on", "the", "apple"}},
    };
    open();
    for (const Case &c : cases) {
        for (int p = 0; p < c.placed.size(); ++p)
            place(c.placed[p], p + 1);
        agent.clearCalls();
        driver->click(img("Image2"));
        // Exactly one thinking animation for each test, whether it was right or wrong.
        EXPECT_EQ(agent.played().count(QStringLiteral("thinking")), 1) << c.what;
    }
}

TEST_F(SentenceTest, AWordDroppedOnAFullTargetReplacesIt)
{
    open();
    place(QStringLiteral("ants"), 1);
    // Dropping "on" on a target that holds "ants" replaces it. "ants" is then in neither row.
    place(QStringLiteral("on"), 1);
    EXPECT_EQ(target(1)->caption(), QStringLiteral("on"));
    EXPECT_FALSE(words().contains(QStringLiteral("ants")));
    EXPECT_FALSE(targets().contains(QStringLiteral("ants")));
}

TEST_F(SentenceTest, ThePictureDroppedOnATargetChangesNothing)
{
    open();
    place(QStringLiteral("ants"), 1);
    const QStringList before = words();
    // Dragging the picture onto every target leaves both rows as they were. The sentence can still
    // be finished and counts as a hit.
    for (int p = 1; p <= 5; ++p)
        driver->drag(img("Image1"), target(p));
    EXPECT_EQ(targets(), (QStringList{"ants", "", "", "", ""}));
    EXPECT_EQ(words(), before);
    place(QStringLiteral("on"), 2);
    place(QStringLiteral("the"), 3);
    place(QStringLiteral("apple"), 4);
    driver->click(img("Image2"));
    EXPECT_EQ(shell::run().hitscount, 1);
}

TEST_F(SentenceTest, TheEyeHidesAndShowsTheAnswer)
{
    open();
    // Each click on the eye toggles the whole answer row, and its tooltip switches between "see
    // answer" and "hide answer".
    driver->click(img("Imgeye"));
    EXPECT_FALSE(answer(1)->visibleProperty());
    EXPECT_FALSE(answer(5)->visibleProperty());
    EXPECT_EQ(img("Imgeye")->toolTip(), QStringLiteral("see answer"));
    driver->click(img("Imgeye"));
    EXPECT_TRUE(answer(3)->visibleProperty());
    EXPECT_EQ(img("Imgeye")->toolTip(), QStringLiteral("hide answer"));
}

TEST_F(SentenceTest, NoHelpInTheFourSecondsAfterATest)
{
    open();
    // Tests an empty sentence, then right-clicks three pictures and calls help(). None of this
    // plays anything within the 4 s after a test.
    driver->click(img("Image2"));
    agent.clearCalls();
    for (const char *picture : {"Image3", "Imgeye", "Imgback"})
        driver->click(img(picture), Qt::RightButton);
    frmsentence().help();
    EXPECT_TRUE(agent.played().isEmpty()) << agent.played().join(' ').toStdString();
    // Once 4 s have passed, a right click on Image3 plays its own animation again.
    driver->advanceMs(4000);
    driver->click(img("Image3"), Qt::RightButton);
    EXPECT_EQ(agent.played(), QStringList{QStringLiteral("yellow")});
}

TEST_F(SentenceTest, AMissingPictureLeavesTheWindowGoingAndIsNamed)
{
    // A missing sentence picture is reported on stderr by its path. The window still works: a
    // right sentence still scores a hit.
    testing::internal::CaptureStderr();
    open();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("oxel files\\picwav\\sentence\\a.bmp"), std::string::npos);
    buildA();
    driver->click(img("Image2"));
    EXPECT_EQ(shell::run().hitscount, 1);
}

TEST_F(SentenceTest, AWrongThenARightSentenceGoIntoTheProgressLog)
{
    open();
    place(QStringLiteral("on"), 1);
    place(QStringLiteral("ants"), 2);
    driver->click(img("Image2"));
    // Waits out the 4 s quiet time after the wrong test before building the right sentence.
    driver->advanceMs(4000);
    buildA();
    driver->click(img("Image2"));
    const QString asked = QStringLiteral("ants on the apple");
    // Each test is logged as activity "sentence", the asked sentence and the words given joined by
    // spaces, with whether it was right.
    EXPECT_EQ(progress.answers, (QVector<Answer>{{QStringLiteral("sentence"), asked, QStringLiteral("on ants"), false},
                                                 {QStringLiteral("sentence"), asked, asked, true}}));
    EXPECT_EQ(shell::run().hitscount, 1);
}
