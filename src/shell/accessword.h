#pragma once
// The word that opens the teachers' window. The settings store keeps only
// a salted, iterated SHA-256 digest of it ("v1$<rounds>$<salt>$<digest>",
// hex), never the word; until a teacher sets another, the digest of the
// program's default word is written there on first use.

#include <QString>

namespace shell {

// Whether `typed` (any letter case) is the access word.
bool isaccessword(const QString &typed);
// Stores the digest of a new word (lower case, trimmed) with a fresh salt.
// An empty word is refused: returns false and keeps the old one.
bool setaccessword(const QString &word);
// The stored form of `word` under `salt` (for tests and the setter).
QString accessdigest(const QString &word, const QByteArray &salt, int rounds);

} // namespace shell
