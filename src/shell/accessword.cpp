/*
 * Keeps the teachers' access word as a digest in the registry and checks typed words against it.
 * setaccessword trims the word, draws a fresh salt and writes the text accessdigest builds.
 * isaccessword splits the stored text on '$', refuses any malformed value, then rehashes the typed
 * word with the stored salt and rounds and compares the bytes. Case is folded inside digestbytes,
 * so setting and checking agree.
 */
#include "shell/accessword.h"

#include "shell/modsecurity.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace shell {

namespace {

// Used only when a word is set; a check uses the count stored beside the digest, so changing this
// keeps old digests valid.
constexpr int kRounds = 20000;
// A damaged value must not keep a key press busy for long.
constexpr int kMostRounds = 1000000;

QByteArray digestbytes(const QString &word, const QByteArray &salt, int rounds)
{
    // Round 1 hashes the salt plus the lower-cased UTF-8 word, and each later round rehashes the
    // previous 32 bytes with the salt appended; rounds = 1 is a single hash.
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
    return registrytext(readregistry(HKEY_LOCAL_MACHINE, QLatin1String(kTeachersKey), QLatin1String(kAccessWordValue)));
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
    // No stored digest, or one damaged by hand: no word opens the window
    // until a teacher sets one.
    const QStringList parts = storeddigest().split(QLatin1Char('$'));
    bool ok = false;
    // A value that does not split into exactly four parts leaves ok false and is refused.
    const int rounds = parts.size() == 4 ? parts[1].toInt(&ok) : 0;
    if (!ok || parts[0] != QLatin1String("v1") || rounds <= 0 || rounds > kMostRounds)
        return false;
    const QByteArray salt = QByteArray::fromHex(parts[2].toLatin1());
    const QByteArray want = QByteArray::fromHex(parts[3].toLatin1());
    return !want.isEmpty() && sameBytes(digestbytes(typed, salt, rounds), want);
}

bool setaccessword(const QString &word)
{
    const QString w = word.trimmed();
    if (w.isEmpty())
        return false;
    QByteArray salt(16, '\0');
    // Fills 16 / 4 = 4 random 32-bit words, which covers all 16 salt bytes (32 hex digits once
    // stored).
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()), salt.size() / 4);
    writeregistry(HKEY_LOCAL_MACHINE, QLatin1String(kTeachersKey), QLatin1String(kAccessWordValue),
                  accessdigest(w, salt, kRounds));
    return true;
}

} // namespace shell
