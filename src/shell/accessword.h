#pragma once
// The word that opens the teachers' window. The settings store keeps only
// a salted, iterated SHA-256 digest of it ("v1$<rounds>$<salt>$<digest>",
// hex), never the word. The first-run values put the default word's digest
// there; `zorbelle --set-access-word` replaces it.

#include <QString>

// Where the digest is kept (under HKEY_LOCAL_MACHINE).
inline constexpr char kTeachersKey[] = "SOFTWARE\\Kestrune\\Oxel\\teachers";
inline constexpr char kAccessWordValue[] = "accessword";

namespace shell {

// Whether `typed` (any letter case) is the access word; never when no
// usable digest is stored.
bool isaccessword(const QString &typed);
// Stores the digest of a new word (lower case, trimmed) with a fresh salt.
// An empty word is refused: returns false and keeps the old one.
bool setaccessword(const QString &word);
// The stored form of `word` under `salt` (for tests and the setter).
QString accessdigest(const QString &word, const QByteArray &salt, int rounds);

} // namespace shell
