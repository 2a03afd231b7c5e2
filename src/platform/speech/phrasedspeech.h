#pragma once
// Speech that starts at once: flite prepares a whole utterance (text
// analysis, phrasing, every unit) before its first sample, which for a long
// line takes longer than a child waits. So the line's first phrase is made
// on its own and starts playing while the rest is made, and the two
// utterances are spliced inside their pauses so that they sound as one
// line, with the phone timings on the joined time line.

#include "platform/speech/synthesizer.h"

#include <QByteArray>
#include <QString>
#include <QVector>

#include <functional>

namespace platform {

struct PhraseSplit {
    QString first;
    QString rest;               // empty: the line is made in one go
    bool atPunctuation = false; // a comma or a sentence end: the join keeps a pause
};

// The first phrase: up to a clause's punctuation within the first few
// words, else up to a word that starts a phrase (a preposition, a
// conjunction), else the first few words of a long line. Without
// punctuation the first phrase is made with the next word after it (which
// is then cut off), so that it does not sound like the end of a sentence.
PhraseSplit splitFirstPhrase(const QString &text);

// Joins utterances made one after another into one stream. Each part is
// trimmed inside its leading and trailing pauses (flite's "pau" phones),
// which are quiet, so a cut there neither clicks nor drops a sound.
class SpeechSplicer {
public:
    SpeechSplicer(int sampleRate, int channels);

    // The next part begins. `phones` are on the part's own time line;
    // `keepBeforeSec` of its leading pause is kept, `keepAfterSec` of its
    // trailing one (negative: all of it). `cutAtSec` (when not negative)
    // ends the part there instead, inside the speech, fading out briefly.
    // Returns the phones on the joined time line.
    QVector<PhoneTiming> beginPart(const QVector<PhoneTiming> &phones, double keepBeforeSec, double keepAfterSec,
                                   double cutAtSec = -1);
    // The part's next samples, in order; returns those that are kept.
    QByteArray take(const QByteArray &samples);
    // Past the part's end cut: the rest of it is not needed.
    bool partDone() const;
    qint64 framesOut() const { return framesOut_; }

private:
    const int rate_, channels_;
    qint64 framesOut_ = 0;  // joined so far
    qint64 partFrames_ = 0; // of the current part seen so far
    qint64 cutStart_ = 0, cutEnd_ = -1; // the current part's kept frames; -1: to its end
    qint64 fadeFrames_ = 0;             // faded out before cutEnd_
};

// Speaks `text` as Synthesizer::speak does, handing the joined speech to
// `piece` bit by bit; a piece carries the phones that start with it, on the
// joined time line. `piece` returning false stops everything: no later
// phrase is made.
SpeechResult speakInPhrases(const QString &text, const SpeechParams &params,
                            const std::function<bool(const SpeechPiece &)> &piece);

} // namespace platform
