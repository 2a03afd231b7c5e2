#include "shell/accessword.h"

#include "shell/modsecurity.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace shell {

namespace {

constexpr char kTeachersKey[] = "SOFTWARE\\Kestrune\\Oxel\\teachers";
constexpr char kAccessValue[] = "accessword";
constexpr int kRounds = 20000;
// The default word's digest; the word itself is in the README, not here.
constexpr char kDefaultDigest[] =
    "v1$20000$5a0f3c9e81b24d7765e1a0c3f29b8d14$6ac91e04772daf5bd5f1cf98b42e580bed7e1639a0ab73a41d87f1abf2e04167";

QByteArray digestbytes(const QString &word, const QByteArray &salt, int rounds)
{
    QByteArray h = QCryptographicHash::hash(salt + word.toLower().toUtf8(), QCryptographicHash::Sha256);
    for (int i = 1; i < rounds; ++i)
        h = QCryptographicHash::hash(h + salt, QCryptographicHash::Sha256);
    return h;
}

// Equal lengths compared without an early exit.
bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (int i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString storeddigest()
{
    const std::optional<QString> stored =
        readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kTeachersKey), QLatin1String(kAccessValue));
    if (stored && !stored->isEmpty())
        return *stored;
    const QString fallback = QString::fromLatin1(kDefaultDigest);
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kTeachersKey), QLatin1String(kAccessValue), fallback);
    return fallback;
}

} // namespace

QString accessdigest(const QString &word, const QByteArray &salt, int rounds)
{
    return QStringLiteral("v1$%1$%2$%3")
        .arg(rounds)
        .arg(QString::fromLatin1(salt.toHex()), QString::fromLatin1(digestbytes(word, salt, rounds).toHex()));
}

bool isaccessword(const QString &typed)
{
    // A stored value not of this form (damaged by hand) falls back to the default word.
    QStringList parts = storeddigest().split(QLatin1Char('$'));
    bool ok = false;
    if (parts.size() != 4 || parts[0] != QLatin1String("v1") || parts[1].toInt(&ok) <= 0 || !ok)
        parts = QString::fromLatin1(kDefaultDigest).split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray want = QByteArray::fromHex(parts[3].toLatin1());
    return sameBytes(digestbytes(typed, salt, parts[1].toInt()), want);
}

bool setaccessword(const QString &word)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return false;
    QByteArray salt(16, '\0');
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kTeachersKey), QLatin1String(kAccessValue),
                  accessdigest(w, salt, kRounds));
    return true;
}

} // namespace shell
