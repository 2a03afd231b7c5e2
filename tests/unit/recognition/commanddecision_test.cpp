#include "platform/recognition/commanddecision.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

QStringList words(const char *text) { return QString::fromLatin1(text).split(QLatin1Char(' '), Qt::SkipEmptyParts); }

CommandDecision listenWindow(CommandDecision::Settings settings = {})
{
    QVector<ParsedCommand> commands;
    for (const char *w : {"painting", "symbol", "you", "bingo"})
        commands.push_back({QString::fromLatin1(w), CommandGrammar::parse(QStringLiteral("...%1...").arg(QLatin1String(w)))});
    commands.push_back({QStringLiteral("thank you"), CommandGrammar::parse(QStringLiteral("thank you"))});
    QHash<QString, QStringList> alikes;
    alikes.insert(QStringLiteral("symbol"), {QStringLiteral("simple"), QStringLiteral("cymbal")});
    alikes.insert(QStringLiteral("bingo"), {QStringLiteral("bongo"), QStringLiteral("banjo")});
    return CommandDecision(commands, alikes, settings);
}

LaneHearing lane(double warp, const char *grammar, double fit, const char *model,
                 QHash<QString, double> posteriors = {})
{
    LaneHearing h;
    h.warp = warp;
    h.grammarWords = words(grammar);
    h.grammarScorePerFrame = fit;
    h.modelHeard = true;
    h.modelWords = words(model);
    h.wordPosteriors = posteriors;
    return h;
}

} // namespace

TEST(CommandDecision, OneLaneVerdicts)
{
    CommandDecision::Settings settings;
    settings.beliefNeeded = 0.3;
    settings.sentenceBeliefNeeded = 0.1;
    const CommandDecision d = listenWindow(settings);
    using V = CommandDecision::Verdict;
    struct Case {
        const char *grammar;
        const char *model;
        double posterior; // of every command word
        V verdict;
    } cases[] = {
        {"", "hello there", 0.9, V::NoCommand},              // no command from the grammar
        {"painting please", "painting please", 0.9, V::NoCommand}, // not a command's words exactly
        {"bingo", "i want bingo", 0.5, V::Confirmed},        // the sentence holds it
        {"bingo", "i want bingo", 0.05, V::Unsure},          // ... but the model barely believes it
        {"symbol", "simple", 0.9, V::Alike},                 // one phone away, whatever the posterior
        {"symbol", "the cymbal", 0.9, V::Alike},
        {"bingo", "being go", 0.35, V::Confirmed},           // not in the sentence, posterior enough
        {"bingo", "being go", 0.25, V::Unsure},
        {"thank you", "thank you", 0.5, V::Confirmed},       // a closed grammar of two words
        {"thank you", "and thank you", 0.9, V::Confirmed},   // posterior confirms a sentence that does not fit
    };
    for (const Case &c : cases) {
        QHash<QString, double> p;
        for (const char *w : {"painting", "symbol", "you", "bingo", "thank"})
            p.insert(QString::fromLatin1(w), c.posterior);
        EXPECT_EQ(d.verdict(lane(1, c.grammar, -100, c.model, p)), c.verdict) << c.grammar << " / " << c.model;
    }
}

TEST(CommandDecision, LanesWithTheChildrensModelHaveThresholdsOfTheirOwn)
{
    CommandDecision::Settings settings;
    settings.beliefNeeded = 0.3;
    settings.sentenceBeliefNeeded = 0.1;
    settings.childBeliefNeeded = 0.6;
    settings.childSentenceBeliefNeeded = 0.4;
    const CommandDecision d = listenWindow(settings);
    using V = CommandDecision::Verdict;
    struct Case {
        bool child;
        const char *model;
        double posterior;
        V verdict;
    } cases[] = {
        // The command in the model's sentence.
        {false, "i want bingo", 0.2, V::Confirmed},
        {true, "i want bingo", 0.2, V::Unsure},
        {true, "i want bingo", 0.4, V::Confirmed}, // the threshold itself is enough
        {false, "i want bingo", 0.05, V::Unsure},
        // Not in the sentence: the posterior alone.
        {false, "being go", 0.35, V::Confirmed},
        {true, "being go", 0.35, V::Unsure},
        {true, "being go", 0.6, V::Confirmed},
        // A near word is no command in either kind of lane.
        {true, "bongo", 0.9, V::Alike},
        {false, "bongo", 0.9, V::Alike},
    };
    for (const Case &c : cases) {
        LaneHearing h = lane(1, "bingo", -100, c.model, {{QStringLiteral("bingo"), c.posterior}});
        h.child = c.child;
        EXPECT_EQ(d.verdict(h), c.verdict) << c.child << " " << c.model << " " << c.posterior;
    }
    // Over lanes: a child lane short of its threshold leaves the decision
    // to the next close lane, which confirms by the adult thresholds.
    CommandDecision::Settings close = settings;
    close.closeScorePerFrame = 50;
    const CommandDecision dc = listenWindow(close);
    LaneHearing child = lane(1, "bingo", -30, "bingo", {{QStringLiteral("bingo"), 0.3}});
    child.child = true;
    const LaneHearing adult = lane(1, "bingo", -40, "bingo", {{QStringLiteral("bingo"), 0.3}});
    auto out = dc.decide({adult, child});
    EXPECT_EQ(out.command, QStringLiteral("bingo"));
    EXPECT_EQ(out.lane, 0);
    out = d.decide({adult, child}); // not close: the child lane alone decides
    EXPECT_EQ(out.command, QString());
    EXPECT_EQ(out.lane, 1);
    EXPECT_EQ(out.verdict, V::Unsure);
}

TEST(CommandDecision, BeliefIsTheLeastOfTheCommandsWords)
{
    const CommandDecision d = listenWindow();
    const QHash<QString, double> p = {{QStringLiteral("thank"), 0.8}, {QStringLiteral("you"), 0.4}};
    EXPECT_DOUBLE_EQ(d.belief(QStringLiteral("thank you"), p), 0.4);
    EXPECT_DOUBLE_EQ(d.belief(QStringLiteral("you"), p), 0.4);
    EXPECT_DOUBLE_EQ(d.belief(QStringLiteral("bingo"), p), 0.0);
    EXPECT_DOUBLE_EQ(d.belief(QStringLiteral("no such command"), p), 0.0);
}

TEST(CommandDecision, ModelCommandPrefersTheGrammarsOwn)
{
    const CommandDecision d = listenWindow();
    EXPECT_EQ(d.modelCommand(words("bingo for you"), QStringLiteral("you")), QStringLiteral("you"));
    EXPECT_EQ(d.modelCommand(words("bingo for you"), QStringLiteral("bingo")), QStringLiteral("bingo"));
    // Without a preference the list's order decides.
    EXPECT_EQ(d.modelCommand(words("bingo for you")), QStringLiteral("you"));
    EXPECT_EQ(d.modelCommand(words("a pointing")), QString());
}

TEST(CommandDecision, TheBestFittingLaneDecides)
{
    const QHash<QString, double> sure = {{QStringLiteral("bingo"), 0.9}, {QStringLiteral("symbol"), 0.9}};
    const QHash<QString, double> none;
    // A child's voice: the unwarped lane hears other speech, the warped lane
    // fits better and hears the command, which its model confirms.
    {
        const CommandDecision d = listenWindow();
        const auto out = d.decide({lane(1.0, "", -900, "being go", none), lane(1.2, "bingo", -700, "bingo", sure)});
        EXPECT_EQ(out.command, QStringLiteral("bingo"));
        EXPECT_EQ(out.lane, 1);
        EXPECT_EQ(out.verdict, CommandDecision::Verdict::Confirmed);
        EXPECT_DOUBLE_EQ(out.belief, 0.9);
    }
    // A worse fitting lane's command does not count when the lanes are not
    // close.
    {
        const CommandDecision d = listenWindow();
        const auto out = d.decide({lane(1.0, "", -700, "hello", none), lane(1.2, "bingo", -900, "bingo", sure)});
        EXPECT_EQ(out.command, QString());
        EXPECT_EQ(out.lane, 0);
        EXPECT_EQ(out.verdict, CommandDecision::Verdict::NoCommand);
    }
    // Close enough, it does; the best fitting lane's own confirmation comes
    // first.
    {
        CommandDecision::Settings s;
        s.closeScorePerFrame = 300;
        const CommandDecision d = listenWindow(s);
        auto out = d.decide({lane(1.0, "", -700, "hello", none), lane(1.2, "bingo", -900, "bingo", sure)});
        EXPECT_EQ(out.command, QStringLiteral("bingo"));
        EXPECT_EQ(out.lane, 1);
        out = d.decide({lane(1.0, "symbol", -800, "symbol", sure), lane(1.2, "bingo", -750, "bingo", sure)});
        EXPECT_EQ(out.command, QStringLiteral("bingo"));
        // A near word heard in the best lane is no command; a close lane
        // that confirms another still may.
        out = d.decide({lane(1.0, "symbol", -700, "simple", sure), lane(1.2, "", -750, "", none)});
        EXPECT_EQ(out.command, QString());
        EXPECT_EQ(out.verdict, CommandDecision::Verdict::Alike);
    }
    // A near word that the model heard in any lane, even one that fits
    // worse, is no command.
    {
        const CommandDecision d = listenWindow();
        const auto out = d.decide({lane(1.0, "symbol", -800, "simple", none), lane(1.3, "symbol", -700, "symbol", sure)});
        EXPECT_EQ(out.command, QString());
        EXPECT_EQ(out.verdict, CommandDecision::Verdict::Alike);
        EXPECT_EQ(out.lane, 1);
    }
    // No lanes, and lanes that heard nothing.
    const CommandDecision d = listenWindow();
    EXPECT_EQ(d.decide({}).lane, -1);
    LaneHearing empty;
    EXPECT_EQ(d.decide({empty, empty}).command, QString());
}

TEST(CommandDecision, WithoutALanguageModelTheGrammarDecides)
{
    const CommandDecision d = listenWindow();
    LaneHearing h;
    h.grammarWords = words("you");
    h.grammarScorePerFrame = -500;
    EXPECT_EQ(d.decide({h}).command, QStringLiteral("you"));
    h.grammarWords = words("you you");
    EXPECT_EQ(d.decide({h}).command, QString());
}

TEST(CommandDecision, OnlyTheLanesThatMayDecideWaitForTheLanguageModel)
{
    // By the grammar passes alone: fits and words, no model hearing yet.
    const auto grammarOnly = [](double warp, bool child, const char *grammar, double fit) {
        LaneHearing h;
        h.warp = warp;
        h.child = child;
        h.grammarWords = words(grammar);
        h.grammarScorePerFrame = fit;
        return h;
    };
    CommandDecision::Settings close;
    close.closeScorePerFrame = 5;
    CommandDecision::Settings apart;
    apart.childCloseScorePerFrame = 4;
    struct Case {
        const char *what;
        CommandDecision::Settings settings;
        QVector<LaneHearing> lanes;
        QVector<int> confirm;
    } cases[] = {
        {"the best fitting lane heard no command: no lane", {},
         {grammarOnly(1.0, false, "", -38), grammarOnly(1.0, true, "symbol", -40)}, {}},
        {"the best fitting lane heard one: that lane only", {},
         {grammarOnly(1.0, false, "bingo", -45), grammarOnly(1.3, false, "bingo", -48),
          grammarOnly(1.0, true, "bingo", -41)},
         {2}},
        {"a close lane too, best first", close,
         {grammarOnly(1.0, false, "you", -44), grammarOnly(1.3, false, "painting", -40),
          grammarOnly(1.0, true, "bingo", -46)},
         {1, 0}},
        {"close lanes without a command are left out", close,
         {grammarOnly(1.0, false, "", -40), grammarOnly(1.3, false, "you", -42)}, {1}},
        {"a children's lane a little behind the best adult lane", apart,
         {grammarOnly(1.0, false, "", -38), grammarOnly(1.0, true, "symbol", -41)}, {1}},
        {"... after the adult lane", apart,
         {grammarOnly(1.0, false, "you", -38), grammarOnly(1.0, true, "symbol", -42)}, {0, 1}},
        {"... but not far behind", apart,
         {grammarOnly(1.0, false, "", -38), grammarOnly(1.0, true, "symbol", -42.5)}, {}},
        {"an adult lane behind a children's lane is not asked", apart,
         {grammarOnly(1.0, true, "", -38), grammarOnly(1.0, false, "symbol", -39)}, {}},
        {"no lanes", {}, {}, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(listenWindow(c.settings).lanesToConfirm(c.lanes), c.confirm) << c.what;
}

TEST(CommandDecision, AChildrensLaneBehindAnAdultLaneConfirmsOnlyACommandInTheSentence)
{
    // "um, symbol" in a child's voice: the adult lane fits a little better
    // and hears other speech; the children's lane hears the command.
    CommandDecision::Settings settings;
    settings.childCloseScorePerFrame = 4;
    const CommandDecision d = listenWindow(settings);
    const QHash<QString, double> some = {{QStringLiteral("symbol"), 0.6}};
    const QHash<QString, double> none;
    const auto child = [](LaneHearing h) {
        h.child = true;
        return h;
    };
    struct Case {
        const char *what;
        QVector<LaneHearing> lanes;
        const char *command;
        int lane;
    } cases[] = {
        {"in the sentence", {lane(1.0, "", -38, "or a girl", none), child(lane(1.0, "symbol", -40, "or symbol", some))},
         "symbol", 1},
        {"a posterior alone does not do",
         {lane(1.0, "", -38, "or a girl", none), child(lane(1.0, "symbol", -40, "or some bull", some))}, "", 0},
        {"too far behind", {lane(1.0, "", -38, "or a girl", none), child(lane(1.0, "symbol", -43, "or symbol", some))},
         "", 0},
        {"a near word in the adult lane still counts",
         {lane(1.0, "", -38, "simple", none), child(lane(1.0, "symbol", -40, "or symbol", some))}, "", 1},
        {"the adult lane's own command first",
         {lane(1.0, "you", -38, "and you", {{QStringLiteral("you"), 0.8}}),
          child(lane(1.0, "symbol", -40, "or symbol", some))},
         "you", 0},
    };
    for (const Case &c : cases) {
        const CommandDecision::Outcome out = d.decide(c.lanes);
        EXPECT_EQ(out.command, QString::fromLatin1(c.command)) << c.what;
        EXPECT_EQ(out.lane, c.lane) << c.what;
    }
    // Not asked at all without the setting.
    EXPECT_EQ(listenWindow().decide(cases[0].lanes).command, QString());
}

TEST(CommandDecision, WithNoLaneToConfirmTheLanguageModelChangesNothing)
{
    // Whatever the language model heard, when no lane is to be confirmed the
    // decision is the one without its hearings: no command.
    const QHash<QString, double> sure = {{QStringLiteral("bingo"), 0.9}, {QStringLiteral("symbol"), 0.9}};
    CommandDecision::Settings apart;
    apart.childCloseScorePerFrame = 4;
    const QVector<std::pair<CommandDecision::Settings, QVector<LaneHearing>>> cases = {
        {{}, {lane(1.0, "", -38, "or a girl", sure), lane(1.0, "symbol", -40, "or symbol", sure)}},
        {{}, {lane(1.0, "you you", -38, "you", sure), lane(1.3, "bingo", -40, "bingo", sure)}},
        {apart, {lane(1.0, "", -38, "bingo", sure), lane(1.3, "bingo", -39, "bingo", sure),
                 lane(1.0, "symbol", -45, "symbol", sure)}},
        // ... and with one, a lane to confirm is named.
        {{}, {lane(1.0, "bingo", -38, "bingo", sure), lane(1.3, "", -40, "bongo", sure)}},
        {apart, {lane(1.0, "", -38, "or a girl", sure), lane(1.0, "symbol", -40, "or symbol", sure)}},
    };
    int named = 0;
    for (auto [settings, lanes] : cases) {
        lanes.back().child = true;
        const CommandDecision d = listenWindow(settings);
        const QVector<int> asked = d.lanesToConfirm(lanes);
        const CommandDecision::Outcome withModel = d.decide(lanes);
        if (!asked.isEmpty()) {
            ++named;
            continue;
        }
        QVector<LaneHearing> grammarOnly = lanes;
        for (LaneHearing &h : grammarOnly) {
            h.modelHeard = false;
            h.modelWords.clear();
            h.wordPosteriors.clear();
        }
        EXPECT_EQ(withModel.command, QString());
        EXPECT_EQ(d.decide(grammarOnly).command, QString());
        EXPECT_EQ(d.decide(grammarOnly).lane, withModel.lane);
    }
    EXPECT_EQ(named, 2);
}
