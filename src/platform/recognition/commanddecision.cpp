#include "platform/recognition/commanddecision.h"

#include <algorithm>
#include <numeric>

namespace platform {

CommandDecision::CommandDecision(QVector<ParsedCommand> commands, QHash<QString, QStringList> alikes,
                                 Settings settings)
    : commands_(std::move(commands)), alikes_(std::move(alikes)), settings_(settings)
{
}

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
    for (const ParsedCommand &c : commands_)
        if (c.grammar.matches(heard))
            return c.name;
    return {};
}

double CommandDecision::belief(const QString &name, const QHash<QString, double> &wordPosteriors) const
{
    for (const ParsedCommand &c : commands_)
        if (c.name == name) {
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
    if (modelCommand(lane.modelWords, command) == command)
        return b >= inSentence ? Verdict::Confirmed : Verdict::Unsure;
    if (heardAnAlike(command, lane.modelWords))
        return Verdict::Alike;
    return b >= alone ? Verdict::Confirmed : Verdict::Unsure;
}

CommandDecision::Outcome CommandDecision::decide(const QVector<LaneHearing> &lanes) const
{
    Outcome out;
    if (lanes.isEmpty())
        return out;
    // Best fitting lane first; equal fits keep their order.
    QVector<int> order(lanes.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return lanes[a].grammarScorePerFrame > lanes[b].grammarScorePerFrame;
    });
    const double best = lanes[order.front()].grammarScorePerFrame;
    for (int i : order) {
        if (i != order.front() && lanes[i].grammarScorePerFrame < best - settings_.closeScorePerFrame)
            break;
        const Verdict v = verdict(lanes[i]);
        if (v == Verdict::Confirmed) {
            out.lane = i;
            out.belief = belief(grammarCommand(lanes[i].grammarWords), lanes[i].wordPosteriors);
            // A word one phone away from the command, heard by the model in
            // any lane, is a near word rather than the command: the warps
            // that suit the voice less still tell "simple" from "symbol".
            const QString command = grammarCommand(lanes[i].grammarWords);
            for (const LaneHearing &other : lanes)
                if (other.modelHeard && heardAnAlike(command, other.modelWords)) {
                    out.verdict = Verdict::Alike;
                    return out;
                }
            out.verdict = v;
            out.command = command;
            return out;
        }
    }
    out.lane = order.front();
    out.verdict = verdict(lanes[out.lane]);
    out.belief = belief(grammarCommand(lanes[out.lane].grammarWords), lanes[out.lane].wordPosteriors);
    return out;
}

} // namespace platform
