/*
 * Picks the command of an utterance from its lane hearings: candidates() ranks lanes by grammar
 * fit per frame, verdict() weighs each lane's grammar command against the model's sentence,
 * posteriors and soundalikes, and decide() takes the first confirmed lane, else reports the best
 * fitting lane's verdict.
 */
#include "platform/recognition/commanddecision.h"

#include <algorithm>
#include <numeric>

namespace platform {

CommandDecision::CommandDecision(QVector<ParsedCommand> commands, QHash<QString, QStringList> alikes,
                                 Settings settings)
    : commands_(std::move(commands)), alikes_(std::move(alikes)), settings_(settings)
{
}

// An exact, ordered comparison in which open slots play no part; of two commands with the same
// words, the earlier one wins.
QString CommandDecision::grammarCommand(const QStringList &grammarWords) const
{
    for (const ParsedCommand &c : commands_)
        if (c.grammar.words() == grammarWords)
            return c.name;
    return {};
}

QString CommandDecision::modelCommand(const QStringList &heard, const QString &preferred) const
{
    for (const ParsedCommand &c : commands_)
        if (c.name == preferred && c.grammar.matches(heard))
            return c.name;
    // Only when the preferred command does not fit does the first fitting command in list order
    // answer; empty when none fits.
    for (const ParsedCommand &c : commands_)
        if (c.grammar.matches(heard))
            return c.name;
    return {};
}

double CommandDecision::belief(const QString &name, const QHash<QString, double> &wordPosteriors) const
{
    for (const ParsedCommand &c : commands_)
        if (c.name == name) {
            // A word missing from the posteriors counts as 0, so the weakest word decides: {bingo:
            // 0.8, three: 0.4} gives 0.4 for "bingo three"; a command with no words keeps 1, and
            // an unknown name gives 0.
            double least = 1;
            for (const QString &w : c.grammar.words())
                least = std::min(least, wordPosteriors.value(w, 0.0));
            return least;
        }
    return 0;
}

bool CommandDecision::heardAnAlike(const QString &name, const QStringList &heard) const
{
    for (const ParsedCommand &c : commands_)
        if (c.name == name)
            for (const QString &w : c.grammar.words())
                if (!heard.contains(w))
                    for (const QString &alike : alikes_.value(w))
                        if (heard.contains(alike))
                            return true;
    return false;
}

CommandDecision::Verdict CommandDecision::verdict(const LaneHearing &lane) const
{
    const QString command = grammarCommand(lane.grammarWords);
    if (command.isEmpty())
        return Verdict::NoCommand;
    if (!lane.modelHeard)
        return Verdict::Confirmed; // no second opinion to ask
    const double b = belief(command, lane.wordPosteriors);
    const double inSentence = lane.child ? settings_.childSentenceBeliefNeeded : settings_.sentenceBeliefNeeded;
    const double alone = lane.child ? settings_.childBeliefNeeded : settings_.beliefNeeded;
    // A sentence holding the command needs only the sentence threshold; otherwise a soundalike in
    // its place rules the command out before the posterior is weighed.
    if (modelCommand(lane.modelWords, command) == command)
        return b >= inSentence ? Verdict::Confirmed : Verdict::Unsure;
    if (heardAnAlike(command, lane.modelWords))
        return Verdict::Alike;
    return b >= alone ? Verdict::Confirmed : Verdict::Unsure;
}

QVector<int> CommandDecision::candidates(const QVector<LaneHearing> &lanes, QVector<bool> *sentenceOnly) const
{
    QVector<int> out;
    if (lanes.isEmpty())
        return out;
    // Best fitting lane first; equal fits keep their order.
    QVector<int> order(lanes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return lanes[a].grammarScorePerFrame > lanes[b].grammarScorePerFrame;
    });
    // With a best of -50 and closeScorePerFrame 5, a lane at -54 is kept and one at -56 is not;
    // the best lane is always kept, so out is never empty here.
    const double best = lanes[order.front()].grammarScorePerFrame;
    for (int i : order)
        if (i == order.front() || lanes[i].grammarScorePerFrame >= best - settings_.closeScorePerFrame)
            out.push_back(i);
    // Runs parallel to out: false for each lane so far, then true for each children's lane
    // appended below.
    QVector<bool> only(out.size(), false);
    // A children's lane a little behind an adult lane: its fit is not on
    // the same scale.
    if (settings_.childCloseScorePerFrame >= 0 && !lanes[order.front()].child)
        for (int i : order)
            if (lanes[i].child && !out.contains(i)
                && lanes[i].grammarScorePerFrame >= best - settings_.childCloseScorePerFrame) {
                out.push_back(i);
                only.push_back(true);
            }
    if (sentenceOnly)
        *sentenceOnly = only;
    return out;
}

QVector<int> CommandDecision::lanesToConfirm(const QVector<LaneHearing> &lanes) const
{
    QVector<int> out;
    // The same candidates decide() asks, so a lane left out here could never decide.
    for (int i : candidates(lanes))
        if (!grammarCommand(lanes[i].grammarWords).isEmpty())
            out.push_back(i);
    return out;
}

CommandDecision::Outcome CommandDecision::decide(const QVector<LaneHearing> &lanes) const
{
    Outcome out;
    if (lanes.isEmpty())
        return out;
    QVector<bool> sentenceOnly;
    const QVector<int> asked = candidates(lanes, &sentenceOnly);
    for (int n = 0; n < asked.size(); ++n) {
        const int i = asked[n];
        const QString command = grammarCommand(lanes[i].grammarWords);
        Verdict v = verdict(lanes[i]);
        // A children's lane asked only for its near fit confirms solely when the model's sentence
        // holds the command; a posterior alone is not enough.
        if (v == Verdict::Confirmed && sentenceOnly[n] && modelCommand(lanes[i].modelWords, command) != command)
            v = Verdict::Unsure;
        if (v == Verdict::Confirmed) {
            out.lane = i;
            out.belief = belief(command, lanes[i].wordPosteriors);
            // A word one phone away from the command, heard by the model in
            // any lane, is a near word rather than the command: the warps
            // that suit the voice less still tell "simple" from "symbol".
            for (const LaneHearing &other : lanes)
                if (other.modelHeard && heardAnAlike(command, other.modelWords)) {
                    // The lane and belief stay set but the command stays empty, so no command is
                    // taken.
                    out.verdict = Verdict::Alike;
                    return out;
                }
            out.verdict = v;
            out.command = command;
            return out;
        }
    }
    // No lane confirmed: the best fitting lane reports its own verdict and belief, still without a
    // command.
    out.lane = asked.front();
    out.verdict = verdict(lanes[out.lane]);
    out.belief = belief(grammarCommand(lanes[out.lane].grammarWords), lanes[out.lane].wordPosteriors);
    return out;
}

} // namespace platform
