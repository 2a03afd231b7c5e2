#pragma once
// Voice commands with PocketSphinx and its US English model.
//
// The utterance is heard through several front ends side by side, one a
// lane, each warping the frequency axis by its own factor: the acoustic
// model learnt from adults, and a child's shorter vocal tract puts the
// formants higher; warped, a child's voice comes closer to an adult's. In
// each lane two decoders hear the sound: a grammar of the commands in which
// a loop of phones stands for "other words" (in the "..." places, and as
// the whole utterance for speech that holds no command), and the general
// language model, which knows the command words as common words. The
// decision (commanddecision.h) takes the lane whose warp fits the voice
// best, and there a command the grammar hears and the language model
// confirms.
//
// Beside the adult model's lanes, lanes may hear with the model adapted to
// children's voices (childModelDir: its means, variances and mixture
// weights, made by tools/childmodel from child-like speech): a child's
// voice differs from an adult's in more than its formants' place.
//
// Loading the models takes a second or two of processor time: build one
// recogniser and keep it. recognize() decodes a whole utterance; begin() decodes while the
// utterance is spoken, leaving only its tail for the end. Calls are
// serialised, so they may come from a worker thread.

#include "platform/listening/recognizer.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class StepWork;

class SphinxRecognizer final : public CommandRecognizer {
public:
    struct Options {
        QString modelDir = QStringLiteral("/usr/share/pocketsphinx/model/en-us");
        // Decode with the language model too and take a command only when
        // both passes agree.
        bool confirmWithLanguageModel = true;
        // Frequency warps of the lanes (1: as the model learnt; above 1 maps
        // the formants of a shorter vocal tract onto those of a longer one).
        // (Beside the children's model's lane, the lane warped by 1.3 changed
        // no decision on the bench's set, but a slow, very high voice with
        // hiss is heard only there.)
        QVector<double> warps = {1.0, 1.3};
        // The folder of the model adapted to children (empty: the installed
        // one, see installedChildModel()), and the warps of the lanes that
        // hear with it. A folder without the model leaves the adult lanes
        // only, with a line on stderr.
        QString childModelDir;
        QVector<double> childWarps = {1.0};
        // How a lane warps: false, the front end's inverse linear warp, which
        // keeps the filter bank's outer edges and so moves its filters only a
        // few percent; true, every frequency divided by the warp, the front
        // end told a lower sample rate. Measured on synthetic speech, lanes
        // 1.0 and 1.15 divided heard more child-like commands (grammar alone:
        // 52 of 80 against 43) but fewer adult ones: off until it hears both.
        bool warpBySampleRate = false;
        // Weight, against one command, of the grammar's "no command here"
        // alternative (other speech as a loop of phones).
        double otherSpeechWeight = 1.0;
        // Word insertion penalty of the grammar pass: each phone of other
        // speech counts as a word there, so a lower value makes other speech
        // dearer than a command word.
        double grammarWordPenalty = 0.003;
        // Weight of the language model against the sound in the second pass.
        double modelWeight = 6.5;
        // How much likelier than an average word the language model takes
        // each command word to be.
        double commandBoost = 30000.0;
        // A command the grammar hears but the model's best sentence lacks is
        // still taken when the model's posterior of its words reaches this.
        double modelBeliefNeeded = 0.3;
        // The posterior the command's words need even when the model's
        // sentence holds them.
        double sentenceBeliefNeeded = 0.0;
        // Both for the lanes with the children's model. Calibrated on the
        // negatives of the bench's tuning half of child-like speech: no
        // threshold there took fewer commands than it gave up (0.2 in the
        // sentence: 3 commands of 80 lost for 1 false accept of 46 saved;
        // false accepts reach 5 % only at 0.6, with 27 commands lost), so
        // they ask what the adult lanes ask.
        double childBeliefNeeded = 0.3;
        double childSentenceBeliefNeeded = 0.0;
        // Lanes whose grammar pass fits within this (log score per frame) of
        // the best lane's may confirm a command too.
        double closeFit = 0.0;
        // Skips the language model pass's rescoring passes.
        bool fastModelPass = false;
        // The language model pass's search, which runs while the key is held
        // and is most of the work: at most this many HMMs and word ends a
        // frame (-1: no limit; 3000 more than halved the work on noisy
        // child-like speech, where the search spreads), and its second,
        // flat-lexicon pass over the whole utterance, which can only start
        // at the release and so adds to the wait (a quarter of all the work).
        int modelMaxHmmsPerFrame = 3000;
        int modelMaxWordsPerFrame = -1;
        bool modelFlatPass = false;
        // A lane with the children's model that fits within this of a better
        // fitting adult lane is asked too, and confirms a command the model's
        // sentence holds (CommandDecision::Settings::childCloseScorePerFrame).
        // Measured on the bench: children's commands heard 44 of 80 against
        // 39 (held-out half), adults' 52 of 54 against 51, false accepts as
        // without (children 3 of 46, adults 4 of 60); 8 took one more.
        double childCloseFit = 4.0;
        // Further PocketSphinx settings of the language model pass, as name
        // and value in turn ("-maxhmmpf", "3000"), for tuning tools.
        QStringList modelPassSettings;
        // Runs the second pass even when the first heard no command (for
        // tools that show both).
        bool alwaysDecodeTwice = false;
        // Decoding while the key is held waits for this much of the
        // utterance and normalises the sound with its cepstral mean (an
        // utterance shorter than that is decoded whole at the end). 0: with
        // the mean earlier utterances left. Measured on synthetic speech, 600
        // ms heard more child-like commands (54 of 160 against 48) but fewer
        // adult ones (42 of 54 against 51): off until it hears both.
        int cmnOpeningMs = 0;
        // Loudest 10 ms frame, in sample units, below which the utterance is
        // taken as silence without decoding.
        int silenceLevel = 120;
    };

    // What the last recognition heard, for tools, tuning and a teacher's
    // debug line.
    struct Lane {
        double warp = 1;
        bool child = false;       // heard with the model adapted to children
        QStringList grammarWords; // "..." parts left out
        double fit = 0;           // the grammar pass's log score per frame
        QStringList modelWords;
        double belief = 0; // the model's posterior of the grammar's command words
        // The model's posterior of each command word, and the commands one
        // of whose words the model heard a near word of ("simple": symbol).
        QHash<QString, double> posteriors;
        QStringList nearWordsOf;
    };
    struct Trace {
        QStringList grammarWords; // the deciding lane's
        QStringList modelWords;
        QString grammarCommand;
        QString modelCommand;
        double modelBelief = 0; // the confidence: the model's posterior of the command's words
        double warp = 1;        // of the deciding lane
        bool child = false;     // the deciding lane heard with the children's model
        QVector<Lane> lanes;
        bool silent = false;
        // One line: the words heard, the confidence and the warp.
        QString summary() const;
    };

    SphinxRecognizer();
    // Loads the models: each decoder a step of `work`, which other threads
    // may help with or call off (not ready then); without `work`, on this
    // thread and one more.
    explicit SphinxRecognizer(const Options &options, StepWork *work = nullptr);
    ~SphinxRecognizer() override;
    SphinxRecognizer(const SphinxRecognizer &) = delete;
    SphinxRecognizer &operator=(const SphinxRecognizer &) = delete;

    // The children's model beside the installed program, or in the source
    // tree for a program run from its build folder; empty when neither has
    // it.
    static QString installedChildModel();
    // Whether lanes with the children's model were started.
    bool hearsChildren() const;

    // False when the model could not be loaded; recognize() then hears
    // nothing.
    bool isReady() const;
    QString errorString() const;

    // Rebuilds only the grammar search; words missing from the dictionary
    // are added with phones from flite's letter-to-sound rules. Commands
    // whose words cannot be pronounced are left out.
    void setCommands(const QVector<VoiceCommand> &commands) override;
    QString recognize(const PcmBuffer &utterance) override;
    // Decodes the utterance as it comes in; recognising anything else
    // meanwhile, or other commands, decodes it anew at the end.
    std::unique_ptr<Utterance> begin(const QVector<VoiceCommand> &commands) override;
    QString lastHeard() const override;

    Trace lastTrace() const;
    // The commands the grammar holds now: those given, less those a word of
    // which cannot be pronounced.
    QStringList commands() const;
    // Every pronunciation the grammar's decoders know for `word`, first one
    // first; empty when a lane's decoders lack it or know it otherwise.
    QStringList pronunciationsOf(const QString &word) const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

} // namespace platform
