/*
 * Turns a command's written grammar into lower-case words plus one open-or-closed slot per gap,
 * and matches heard word lists against it by backtracking.
 */
#include "platform/recognition/commandgrammar.h"

#include <QRegularExpression>

namespace platform {

QStringList grammarWords(const QString &text)
{
    QStringList out;
    static const QRegularExpression word(QStringLiteral("[\\p{L}\\p{N}]+(?:'[\\p{L}\\p{N}]+)*"));
    auto it = word.globalMatch(text.toLower());
    while (it.hasNext())
        out << it.next().captured();
    return out;
}

CommandGrammar CommandGrammar::parse(const QString &text)
{
    CommandGrammar g;
    // Slot 0, before any word; each word then adds the slot after it, keeping open_ one longer
    // than words_.
    g.open_.push_back(false);
    // Walk the text piece by piece: "..." opens the slot at the current
    // position, anything else contributes words.
    const QString t = text.toLower();
    int pos = 0;
    while (pos < t.size()) {
        const int dots = t.indexOf(QLatin1String("..."), pos);
        const QString chunk = t.mid(pos, dots < 0 ? -1 : dots - pos);
        for (const QString &w : grammarWords(chunk)) {
            g.words_ << w;
            g.open_.push_back(false);
        }
        if (dots < 0)
            break;
        // "...painting..." gives words [painting] and open_ [true, true]: the first "..." opens
        // slot 0, the second the slot after "painting".
        g.open_.last() = true;
        pos = dots + 3;
    }
    return g;
}

namespace {

// Matches words_[wi..] against heard[hi..]; slots marked open may swallow
// any number of heard words.
bool matchFrom(const QStringList &words, const QVector<bool> &open, const QStringList &heard, int wi,
               int hi)
{
    if (wi == words.size()) {
        // Heard words left over are accepted only when the slot after the last word is open.
        return hi == heard.size() || open.value(wi, false);
    }
    if (open.value(wi, false)) {
        // An open slot tries every later place the word occurs, starting with none skipped, and
        // backtracks when the rest fails.
        for (int skip = hi; skip < heard.size(); ++skip)
            if (heard[skip] == words[wi] && matchFrom(words, open, heard, wi + 1, skip + 1))
                return true;
        return false;
    }
    return hi < heard.size() && heard[hi] == words[wi] && matchFrom(words, open, heard, wi + 1, hi + 1);
}

} // namespace

bool CommandGrammar::matches(const QStringList &heard) const
{
    if (words_.isEmpty())
        return false;
    return matchFrom(words_, open_, heard, 0, 0);
}

} // namespace platform
