#include "platform/recognition/soundalikes.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>

namespace platform {

namespace {

bool oneApart(const QStringList &a, const QStringList &b)
{
    if (a.size() != b.size())
        return false;
    int differ = 0;
    for (qsizetype i = 0; i < a.size() && differ < 2; ++i)
        differ += a[i] == b[i] ? 0 : 1;
    return differ == 1;
}

QStringList phonesOf(const QString &pronunciation) { return pronunciation.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

} // namespace

QHash<QString, QStringList> soundAlikes(const QString &path, const QHash<QString, QStringList> &words,
                                        int fewestPhones)
{
    // The pronunciations long enough to compare, and the lengths they have.
    QHash<QString, QList<QStringList>> own;
    QSet<qsizetype> lengths;
    for (auto it = words.begin(); it != words.end(); ++it)
        for (const QString &p : it.value())
            if (const QStringList phones = phonesOf(p); phones.size() >= fewestPhones) {
                own[it.key()] << phones;
                lengths << phones.size();
            }
    QHash<QString, QSet<QString>> near;
    QSet<QString> same; // can sound like one of the words
    QFile file(path);
    if (own.isEmpty() || !file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression plain(QStringLiteral("^[a-z]+$"));
    static const QRegularExpression alternative(QStringLiteral("\\(\\d+\\)$"));
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).simplified();
        const qsizetype space = line.indexOf(QLatin1Char(' '));
        if (space <= 0 || !lengths.contains(line.count(QLatin1Char(' '))))
            continue;
        const QString word = line.left(space).remove(alternative);
        if (!plain.match(word).hasMatch() || words.contains(word))
            continue;
        const QStringList theirs = phonesOf(line.mid(space + 1));
        for (auto it = own.begin(); it != own.end(); ++it)
            for (const QStringList &mine : it.value()) {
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
