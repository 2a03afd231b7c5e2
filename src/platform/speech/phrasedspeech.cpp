#include "platform/speech/phrasedspeech.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace platform {

namespace {

// The first phrase holds at most this many words: made in a few tens of
// milliseconds even on a busy machine.
constexpr int kMaxFirstWords = 6;
// A line without a phrase start is cut after this many words when it has
// more than kLongLineWords.
constexpr int kPlainFirstWords = 4;
constexpr int kLongLineWords = 8;

// Silence kept before the first sound: flite starts each utterance with
// about 0.2 s of it, which only delays the voice.
constexpr double kLeadInSec = 0.05;
// At a comma or sentence end the join keeps a pause of about what flite
// makes there inside one utterance (half from each side); between two words
// only a breath of it, enough to hold the last sound's fading.
constexpr double kClauseHalfPauseSec = 0.1;
constexpr double kWordHalfPauseSec = 0.015;
// A cut inside the speech (where a word made only to carry the phrase on
// is cut off) fades out over this long.
constexpr double kCutFadeSec = 0.008;
// What the phrase after such a cut keeps of its leading pause: only enough
// to start inside the quiet.
constexpr double kCarriedLeadInSec = 0.004;

bool isPause(const PhoneTiming &p) { return p.phone == QLatin1String("pau") || p.phone == QLatin1String("h#"); }

bool endsClause(const QString &word)
{
    static const QRegularExpression clauseEnd(QStringLiteral("[,;:.!?]['\"\\)]*$"));
    return clauseEnd.match(word).hasMatch();
}

bool startsPhrase(const QString &word)
{
    static const QSet<QString> starts = {
        "and", "or", "but", "so", "then", "if", "when", "while", "because", "until", "where", "that",
        "which", "who", "on", "in", "at", "to", "into", "onto", "of", "for", "with", "from", "by", "under",
        "over", "after", "before", "like"};
    QString w = word.toLower();
    w.remove(QRegularExpression(QStringLiteral("[^a-z]")));
    return starts.contains(w);
}

// The end of the word before the last one: where a carried word begins;
// 0 when the carried word is the only one (nothing else to say).
double lastWordEnd(const QVector<PhoneTiming> &phones)
{
    int ends = 0;
    for (auto p = phones.rbegin(); p != phones.rend(); ++p)
        if (p->endsWord && ++ends == 2)
            return p->endSec;
    return 0;
}

} // namespace

PhraseSplit splitFirstPhrase(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QVector<QRegularExpressionMatch> words;
    for (auto it = word.globalMatch(text); it.hasNext();)
        words.push_back(it.next());
    const int n = int(words.size());
    const auto cutAfter = [&](int k, bool punctuation) {
        const qsizetype end = words[k - 1].capturedEnd();
        return PhraseSplit{text.left(end).trimmed(), text.mid(end).trimmed(), punctuation};
    };
    // The last phrase needs a word of its own; a first phrase of one word
    // only at a comma ("Hello, ...").
    const int maxK = std::min(kMaxFirstWords, n - 1);
    for (int k = 1; k <= maxK; ++k)
        if (endsClause(words[k - 1].captured()))
            return cutAfter(k, true);
    for (int k = 2; k <= maxK && k + 1 < n; ++k)
        if (startsPhrase(words[k].captured()))
            return cutAfter(k, false);
    if (n > kLongLineWords)
        return cutAfter(kPlainFirstWords, false);
    return {text, {}, false};
}

SpeechSplicer::SpeechSplicer(int sampleRate, int channels) : rate_(sampleRate), channels_(std::max(1, channels)) {}

QVector<PhoneTiming> SpeechSplicer::beginPart(const QVector<PhoneTiming> &phones, double keepBeforeSec,
                                              double keepAfterSec, double cutAtSec)
{
    partFrames_ = 0;
    cutStart_ = 0;
    cutEnd_ = -1;
    fadeFrames_ = 0;
    if (phones.isEmpty())
        return {};
    const auto frameAt = [this](double sec) { return qint64(std::llround(sec * rate_)); };
    // The speech proper: from the end of the leading pauses to the end of
    // the last sounding phone (a part of pauses only is kept whole).
    const auto sounding = std::find_if_not(phones.begin(), phones.end(), isPause);
    const auto lastSounding = std::find_if_not(phones.rbegin(), phones.rend(), isPause);
    if (sounding != phones.end()) {
        if (sounding != phones.begin())
            cutStart_ = std::max<qint64>(0, frameAt(std::prev(sounding)->endSec - keepBeforeSec));
        if (keepAfterSec >= 0 && lastSounding != phones.rbegin())
            cutEnd_ = frameAt(lastSounding->endSec + keepAfterSec);
    }
    if (cutAtSec >= 0) {
        cutEnd_ = std::max(cutStart_, frameAt(cutAtSec));
        fadeFrames_ = std::min(cutEnd_ - cutStart_, frameAt(kCutFadeSec));
    }
    // Part time t plays at joined time offset + t - cutStart.
    const double shift = double(framesOut_ - cutStart_) / rate_;
    const double end = cutEnd_ < 0 ? -1 : double(cutEnd_) / rate_;
    QVector<PhoneTiming> joined;
    double begin = 0;
    for (const PhoneTiming &p : phones) {
        if (end >= 0 && begin >= end)
            break; // wholly in the cut-off pause
        joined.push_back({p.phone, (end >= 0 ? std::min(p.endSec, end) : p.endSec) + shift});
        begin = p.endSec;
    }
    return joined;
}

QByteArray SpeechSplicer::take(const QByteArray &samples)
{
    const int frameBytes = 2 * channels_;
    const qint64 frames = samples.size() / frameBytes;
    const qint64 from = std::max<qint64>(partFrames_, cutStart_);
    const qint64 to = cutEnd_ < 0 ? partFrames_ + frames : std::min(partFrames_ + frames, cutEnd_);
    QByteArray kept;
    if (to > from) {
        kept = samples.mid((from - partFrames_) * frameBytes, (to - from) * frameBytes);
        // A cut inside the speech fades out, so that it does not click.
        auto *s = reinterpret_cast<qint16 *>(kept.data());
        for (qint64 f = std::max(from, cutEnd_ - fadeFrames_); fadeFrames_ > 0 && f < to; ++f)
            for (int c = 0; c < channels_; ++c) {
                qint16 &v = s[(f - from) * channels_ + c];
                v = qint16(v * double(cutEnd_ - f) / double(fadeFrames_ + 1));
            }
    }
    partFrames_ += frames;
    framesOut_ += kept.size() / frameBytes;
    return kept;
}

bool SpeechSplicer::partDone() const { return cutEnd_ >= 0 && partFrames_ >= cutEnd_; }

SpeechResult speakInPhrases(const QString &text, const SpeechParams &params,
                            const std::function<bool(const SpeechPiece &)> &piece)
{
    const PhraseSplit split = splitFirstPhrase(text);
    QStringList parts = split.rest.isEmpty() ? QStringList{text} : QStringList{split.first, split.rest};
    double halfPause = split.atPunctuation ? kClauseHalfPauseSec : kWordHalfPauseSec;
    // Inside a sentence the first phrase is made with the next word, which
    // is cut off at the end of the word before it; a plain word only, so
    // that it is one word for the synthesiser too.
    static const QRegularExpression plainWord(QStringLiteral("^[A-Za-z]+"));
    const QString next = split.rest.section(QLatin1Char(' '), 0, 0);
    const bool carried = !split.atPunctuation && !split.rest.isEmpty() && plainWord.match(next).capturedLength() == next.size();
    if (carried) {
        parts[0] += QLatin1Char(' ') + next;
        halfPause = kCarriedLeadInSec; // the first phrase fades out right into the next word
    }
    SpeechResult whole;
    std::unique_ptr<SpeechSplicer> splicer;
    bool refused = false;
    for (int i = 0; i < parts.size() && !refused; ++i) {
        const double before = i == 0 ? kLeadInSec : halfPause;
        const double after = i + 1 == parts.size() ? -1.0 : halfPause;
        bool begun = false;
        Synthesizer::speak(parts[i], params, [&](const SpeechPiece &p) {
            if (!splicer) {
                splicer = std::make_unique<SpeechSplicer>(p.pcm.sampleRate, p.pcm.channels);
                whole.pcm.sampleRate = p.pcm.sampleRate;
                whole.pcm.channels = p.pcm.channels;
            }
            SpeechPiece out;
            out.pcm.sampleRate = p.pcm.sampleRate;
            out.pcm.channels = p.pcm.channels;
            if (!std::exchange(begun, true))
                out.phones = splicer->beginPart(p.phones, before, after, i == 0 && carried ? lastWordEnd(p.phones) : -1);
            out.pcm.samples = splicer->take(p.pcm.samples);
            whole.pcm.samples += out.pcm.samples;
            whole.phones += out.phones;
            if ((!out.pcm.samples.isEmpty() || !out.phones.isEmpty()) && piece && !piece(out)) {
                refused = true;
                return false;
            }
            return !splicer->partDone(); // the trailing pause need not be made
        });
    }
    whole.ok = !whole.pcm.samples.isEmpty();
    return whole;
}

} // namespace platform
