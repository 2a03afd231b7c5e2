/*
 * Loads a pronouncing dictionary into one compact text buffer, a table of Entry records holding
 * offsets and lengths into it, and an index sorted by base word. The constructor parses each line,
 * appends the word and its phones to text_, records an Entry, then builds and sorts byWord_. The
 * entry accessors return views into text_. pronunciations binary-searches byWord_ with the same
 * ordering that the sort used. text_ is not changed after construction, so the views stay valid
 * for the dictionary's lifetime.
 */
#include "platform/recognition/pronouncingdictionary.h"

#include <QFile>

#include <algorithm>
#include <cstring>

namespace platform {

namespace {

// Newline is not included, because lines are split on it beforehand.
bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v'; }

// The number of a "(n)" ending `word`, with the length of what stands
// before it; 1 and the whole length when it has none.
std::pair<std::uint32_t, qsizetype> alternativeOf(QByteArrayView word)
{
    // The shortest form with an alternative, "a(2)", has 4 characters.
    if (word.size() < 4 || word.back() != ')')
        return {1, word.size()};
    const qsizetype open = word.lastIndexOf('(');
    // open <= 0 means nothing stands before the parenthesis; open+2 >= size means there is no
    // digit inside it. For "taylor(2)", open is 6 and size is 9, giving {2, 6}.
    if (open <= 0 || open + 2 >= word.size())
        return {1, word.size()};
    std::uint32_t n = 0;
    for (qsizetype i = open + 1; i < word.size() - 1; ++i) {
        // Stopping once n passes 100000 prevents overflow; such a word then counts as having no
        // alternative.
        if (word[i] < '0' || word[i] > '9' || n > 100000)
            return {1, word.size()};
        n = n * 10 + std::uint32_t(word[i] - '0');
    }
    return {n, open};
}

} // namespace

PronouncingDictionary::PronouncingDictionary(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Offsets are kept in 32 bits; a dictionary is a few megabytes.
    if (file.size() >= qint64(0x7fffffff))
        return;
    // The size check above keeps every offset into text_ inside 32 bits, because text_ is never
    // longer than raw.
    const QByteArray raw = file.readAll();
    // The text kept: each word, a space, its phones one space apart, a space.
    text_.reserve(raw.size());
    const char *p = raw.constData();
    const char *const end = p + raw.size();
    while (p < end) {
        const char *lineEnd = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!lineEnd)
            lineEnd = end;
        const char *at = p;
        // p moves past the newline before parsing, so each continue goes on to the next line.
        p = lineEnd + 1;
        while (at < lineEnd && isSpace(*at))
            ++at;
        const char *wordStart = at;
        while (at < lineEnd && !isSpace(*at))
            ++at;
        const QByteArrayView word(wordStart, at - wordStart);
        Entry e;
        e.word = std::uint32_t(text_.size());
        e.wordLength = std::uint16_t(std::min<qsizetype>(word.size(), 0xffff));
        // A word longer than 0xffff is skipped, because its stored length would have been cut.
        if (word.isEmpty() || word.size() != e.wordLength)
            continue;
        const auto [alternative, baseLength] = alternativeOf(word);
        e.alternative = alternative;
        e.baseLength = std::uint16_t(baseLength);
        text_.append(word.data(), word.size());
        text_.append(' ');
        // The phones start right after the word and its space.
        e.phones = std::uint32_t(text_.size());
        while (at < lineEnd) {
            while (at < lineEnd && isSpace(*at))
                ++at;
            const char *phone = at;
            while (at < lineEnd && !isSpace(*at))
                ++at;
            if (at > phone) {
                // A space is added only between phones, never before the first one.
                if (text_.size() > qsizetype(e.phones))
                    text_.append(' ');
                text_.append(phone, at - phone);
            }
        }
        e.phonesLength = std::uint32_t(text_.size() - e.phones);
        if (e.phonesLength == 0) { // a word without phones: left out
            // Removes the word and its space that were already appended.
            text_.truncate(e.word);
            continue;
        }
        text_.append(' ');
        entries_.push_back(e);
    }
    // Frees the reserved capacity the text does not use; nothing is appended after this.
    text_.squeeze();
    byWord_.resize(entries_.size());
    for (std::uint32_t i = 0; i < byWord_.size(); ++i)
        byWord_[i] = i;
    // The stable sort keeps file order among entries whose base word and alternative are equal.
    std::stable_sort(byWord_.begin(), byWord_.end(), [this](std::uint32_t a, std::uint32_t b) {
        const QByteArrayView wa = entryBaseWord(a), wb = entryBaseWord(b);
        const int order = wa.compare(wb);
        // "taylor" (alternative 1) sorts before "taylor(2)".
        return order != 0 ? order < 0 : entries_[a].alternative < entries_[b].alternative;
    });
}

QByteArrayView PronouncingDictionary::entryWord(qsizetype i) const
{
    const Entry &e = entries_[size_t(i)];
    return QByteArrayView(text_.constData() + e.word, e.wordLength);
}

QByteArrayView PronouncingDictionary::entryBaseWord(qsizetype i) const
{
    const Entry &e = entries_[size_t(i)];
    return QByteArrayView(text_.constData() + e.word, e.baseLength);
}

QByteArrayView PronouncingDictionary::entryPhones(qsizetype i) const
{
    const Entry &e = entries_[size_t(i)];
    return QByteArrayView(text_.constData() + e.phones, qsizetype(e.phonesLength));
}

QStringList PronouncingDictionary::pronunciations(const QString &word) const
{
    const QByteArray key = word.toUtf8();
    const QByteArrayView wanted(key);
    // Finds the first index entry whose base word is not less than the key, using the sort's
    // comparison on base words.
    auto first = std::lower_bound(byWord_.begin(), byWord_.end(), wanted, [this](std::uint32_t e, QByteArrayView w) {
        return entryBaseWord(e).compare(w) < 0;
    });
    QStringList all;
    // Matching entries are contiguous, and they already stand in alternative order.
    for (auto it = first; it != byWord_.end() && entryBaseWord(*it) == wanted; ++it)
        all << QString::fromLatin1(entryPhones(*it).data(), entryPhones(*it).size());
    return all;
}

} // namespace platform
