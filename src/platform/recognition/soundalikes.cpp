/*
 * Finds, for each given word, dictionary words with the same number of phones that differ from one
 * of its pronunciations in exactly one phone. The given pronunciations are copied to Latin-1 in
 * spelt and split into phone views. Every plain dictionary word whose phone count is among those
 * lengths is compared with each kept pronunciation. Exact matches gather in same, which is
 * subtracted from every word's list at the end. The remaining lists come back sorted.
 */
#include "platform/recognition/soundalikes.h"

#include <QSet>

#include <vector>

namespace platform {

namespace {

// Counting stops at two differences, since any count above one already fails.
bool oneApart(const QList<QByteArrayView> &a, const QList<QByteArrayView> &b)
{
    if (a.size() != b.size())
        return false;
    int differ = 0;
    for (qsizetype i = 0; i < a.size() && differ < 2; ++i)
        differ += a[i] == b[i] ? 0 : 1;
    return differ == 1;
}

QList<QByteArrayView> phonesOf(QByteArrayView pronunciation)
{
    QList<QByteArrayView> phones;
    qsizetype start = 0;
    // i runs up to the size so the last phone is taken; repeated spaces yield no empty phone.
    for (qsizetype i = 0; i <= pronunciation.size(); ++i)
        if (i == pronunciation.size() || pronunciation[i] == ' ') {
            if (i > start)
                phones << pronunciation.sliced(start, i - start);
            start = i + 1;
        }
    return phones;
}

bool plainWord(QByteArrayView word)
{
    if (word.isEmpty())
        return false;
    for (char c : word)
        if (c < 'a' || c > 'z')
            return false;
    return true;
}

} // namespace

QHash<QString, QStringList> soundAlikes(const PronouncingDictionary &dictionary, const QHash<QString, QStringList> &words,
                                        int fewestPhones)
{
    // The pronunciations long enough to compare, and the lengths they have.
    // (`spelt` holds the text the phones' views look at.)
    std::vector<QByteArray> spelt;
    // spelt is filled completely before any views into it are taken, and it outlives own.
    for (auto it = words.begin(); it != words.end(); ++it)
        for (const QString &p : it.value())
            spelt.push_back(p.simplified().toLatin1());
    QHash<QString, QList<QList<QByteArrayView>>> own;
    QSet<qsizetype> lengths;
    // The hash is not changed between the two loops, so they visit it in the same order and next
    // stays in step with it.
    auto next = spelt.cbegin();
    for (auto it = words.begin(); it != words.end(); ++it)
        for (qsizetype n = 0; n < it.value().size(); ++n, ++next)
            if (const QList<QByteArrayView> phones = phonesOf(*next); phones.size() >= fewestPhones) {
                own[it.key()] << phones;
                lengths << phones.size();
            }
    if (own.isEmpty() || dictionary.isEmpty())
        return {};
    QHash<QString, QSet<QString>> near;
    QSet<QString> same; // can sound like one of the words
    for (qsizetype i = 0; i < dictionary.size(); ++i) {
        const QByteArrayView pronunciation = dictionary.entryPhones(i);
        // Counting spaces plus one gives the phone count, because the dictionary stores phones one
        // space apart; lengths not in the set are skipped before splitting.
        if (!lengths.contains(pronunciation.count(' ') + 1))
            continue;
        const QByteArrayView base = dictionary.entryBaseWord(i);
        // Only base words of a to z pass; for example, a word containing an apostrophe is skipped.
        if (!plainWord(base))
            continue;
        const QString word = QString::fromLatin1(base.data(), base.size());
        // The given words themselves are never listed.
        if (words.contains(word))
            continue;
        const QList<QByteArrayView> theirs = phonesOf(pronunciation);
        for (auto it = own.begin(); it != own.end(); ++it)
            for (const QList<QByteArrayView> &mine : it.value()) {
                // same is shared by all words: a word that matches any given word exactly is
                // dropped from every list.
                if (theirs == mine)
                    same << word;
                else if (oneApart(theirs, mine))
                    near[it.key()] << word;
            }
    }
    QHash<QString, QStringList> alike;
    for (auto it = near.begin(); it != near.end(); ++it) {
        QStringList list = (it.value() - same).values();
        list.sort();
        if (!list.isEmpty())
            alike.insert(it.key(), list);
    }
    return alike;
}

} // namespace platform
