#pragma once
// Voice commands with PocketSphinx and its US English model.
//
// Each utterance is decoded twice. First with a grammar of the commands in
// which a loop of phones stands for "other words" (in the "..." places, and
// as the whole utterance for speech that holds no command). Then with the
// general language model, which knows the command words as common words. A
// command is taken when the grammar hears it and the language model agrees:
// its best sentence fits the command's grammar, or it still gives the
// command's words a fair posterior probability, unless in their place it
// heard a word one phone away ("simple" for "symbol"). A grammar alone maps
// most speech onto one of its words; the language model alone is easily led
// astray by short words and by near-homophones.
//
// Loading the models takes a second or two: build one recogniser and keep
// it. recognize() takes a few hundred milliseconds; begin() decodes while
// the utterance is spoken, leaving only its tail for the end. When the
// grammar hears a command that the language model does not confirm, the
// model hears the utterance again as if from an adult speaking at an
// adult's pace (Options::retryFrontEnds), which costs one more decoding of
// it. Calls are serialised, so they may come from a worker thread.

#include "platform/listening/recognizer.h"

#include <QString>
#include <QStringList>

#include <memory>

namespace platform {

class SphinxRecognizer final : public CommandRecognizer {
public:
    struct Options {
        QString modelDir = QStringLiteral("/usr/share/pocketsphinx/model/en-us");
        // Decode with the language model too and take a command only when
        // both passes agree.
        bool confirmWithLanguageModel = true;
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
        // Skips the language model pass's rescoring passes.
        bool fastModelPass = false;
        // When the grammar hears a command that the language model does not
        // confirm, the model hears the utterance again through each of these
        // front ends in turn, made for voices unlike the adults it learnt
        // from, until one confirms the command. `frameRate`: frames a
        // second (the model's own is 100; fewer take slow speech as if said
        // at an adult's pace). `warp`: above 1 maps the formants of a short
        // vocal tract, a child's, onto those of a longer one.
        struct FrontEnd {
            double frameRate = 100;
            double warp = 1;
        };
        QVector<FrontEnd> retryFrontEnds = {{80, 1.2}};
        // What the model's posterior of the command's words must reach on
        // such a second hearing, whose sentence must also hold the command.
        double retryBeliefNeeded = 0.5;
        // Runs the second pass even when the first heard no command (for
        // tools that show both).
        bool alwaysDecodeTwice = false;
        // Loudest 10 ms frame, in sample units, below which the utterance is
        // taken as silence without decoding.
        int silenceLevel = 120;
    };

    // What the last recognize() heard, for tools and tuning.
    struct Trace {
        QStringList grammarWords;  // the grammar pass, "..." parts left out
        QStringList modelWords;    // the language model pass
        QString grammarCommand;
        QString modelCommand;
        double modelBelief = 0; // the model's posterior of the grammar's command words, last hearing
        // The model's words through each retry front end tried, in turn.
        QVector<QStringList> retryWords;
        bool silent = false;
    };

    SphinxRecognizer();
    explicit SphinxRecognizer(const Options &options);
    ~SphinxRecognizer() override;
    SphinxRecognizer(const SphinxRecognizer &) = delete;
    SphinxRecognizer &operator=(const SphinxRecognizer &) = delete;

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

    Trace lastTrace() const;

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
};

} // namespace platform
