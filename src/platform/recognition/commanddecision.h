#pragma once
// Which command, if any, an utterance holds, from what the decoders heard
// in it. No decoder here: the recogniser hands over the words and figures
// of each hearing, so the rules can be tried on their own.
//
// An utterance is heard through one or more front ends ("lanes"), each with
// its own frequency warp: a child's shorter vocal tract puts the formants
// higher than in the adult voices the acoustic model learnt, and warping
// the frequency axis brings them back. In each lane a grammar of the
// commands, whose other-speech loop stands for anything else, names a
// command or none; a general language model hears the same sound and
// confirms the command when its sentence holds it, or when it gives the
// command's words a fair posterior, unless it heard a word one phone away
// in its place ("simple" for "symbol"). The lane whose grammar pass fits
// the sound best per frame (the warp that suits the speaker) decides, unless
// the model heard a near word in the command's place in any lane.

#include "platform/recognition/commandgrammar.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

#include <limits>

namespace platform {

struct ParsedCommand {
    QString name;
    CommandGrammar grammar;
};

// One hearing of the utterance through one front end.
struct LaneHearing {
    double warp = 1;
    // Heard with the model adapted to children's voices.
    bool child = false;
    // The grammar pass's words, other speech left out, and its path score
    // per frame (log base 1.0001, higher is a better fit).
    QStringList grammarWords;
    double grammarScorePerFrame = -std::numeric_limits<double>::infinity();
    // The language model's words, and its posterior (0-1) of each command
    // word anywhere in the utterance; not there when the model pass did not
    // run.
    bool modelHeard = false;
    QStringList modelWords;
    QHash<QString, double> wordPosteriors;
};

class CommandDecision {
public:
    struct Settings {
        // A command the grammar hears but the model's sentence lacks is still
        // taken when the model's posterior of its words reaches this.
        double beliefNeeded = 0.3;
        // ... and when the model's sentence holds the command, its posterior
        // must reach this (a sentence bent onto a favoured word by a poor
        // acoustic fit is no confirmation).
        double sentenceBeliefNeeded = 0.0;
        // The same two for lanes that hear with the model adapted to
        // children: that model fits near words ("simple", "bing bong") more
        // closely to a command, and so may need more belief.
        double childBeliefNeeded = 0.3;
        double childSentenceBeliefNeeded = 0.0;
        // Lanes whose grammar score per frame is within this of the best
        // lane's count as fitting as well; among them a confirmed command
        // wins over an unconfirmed one.
        double closeScorePerFrame = 0;
        // The lanes of the children's model fit the sound on a scale of their
        // own (another model's means and variances): one that fits within
        // this of a better fitting adult lane is asked too, after the lanes
        // above, and confirms a command only when the model's sentence holds
        // it. Negative: never.
        double childCloseScorePerFrame = -1;
    };

    enum class Verdict { Confirmed, Alike, Unsure, NoCommand };

    struct Outcome {
        QString command;   // empty: none
        int lane = -1;     // the lane that decided, -1 when none was heard
        Verdict verdict = Verdict::NoCommand;
        double belief = 0; // the model's posterior of the command's words there
    };

    CommandDecision() = default;
    // `alikes`: for each command word, the dictionary's words one phone away
    // from it (soundalikes.h).
    CommandDecision(QVector<ParsedCommand> commands, QHash<QString, QStringList> alikes, Settings settings);

    const QVector<ParsedCommand> &commands() const { return commands_; }
    const Settings &settings() const { return settings_; }

    // The command whose words the grammar pass heard, exactly.
    QString grammarCommand(const QStringList &grammarWords) const;
    // The command the model's sentence fits: `preferred` when it fits, as it
    // may fit others too ("bingo three you").
    QString modelCommand(const QStringList &heard, const QString &preferred = QString()) const;
    // The least posterior over the words of command `name`.
    double belief(const QString &name, const QHash<QString, double> &wordPosteriors) const;
    // Whether the model heard, instead of a word of command `name`, a word
    // sounding like it but for one phone.
    bool heardAnAlike(const QString &name, const QStringList &heard) const;

    // The verdict of one lane on its own grammar command.
    Verdict verdict(const LaneHearing &lane) const;
    // The decision over all lanes of one utterance.
    Outcome decide(const QVector<LaneHearing> &lanes) const;
    // The lanes whose verdicts decide() may ask for, best fitting first: by
    // the grammar passes alone (their fits and words), those that may decide
    // and whose grammar heard a command. When there are none, the language
    // model's hearings cannot change the decision (no command) and need not
    // be waited for.
    QVector<int> lanesToConfirm(const QVector<LaneHearing> &lanes) const;

private:
    // The lanes that may decide, in the order they are asked; `sentenceOnly`
    // gets, for each, whether it confirms only a command in the model's
    // sentence.
    QVector<int> candidates(const QVector<LaneHearing> &lanes, QVector<bool> *sentenceOnly = nullptr) const;

    QVector<ParsedCommand> commands_;
    QHash<QString, QStringList> alikes_;
    Settings settings_;
};

} // namespace platform
