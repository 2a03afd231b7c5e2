#pragma once
// The desktop's "ANSI" code page (Windows-1252) for the bytes of string
// values: the program's registry routines read and write text this way,
// one byte a character.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace platform {

// Text to Windows-1252 bytes; a character the code page lacks becomes '?'.
QByteArray toAnsi(QStringView text);
// Windows-1252 bytes to text (every byte maps to a character).
QString fromAnsi(QByteArrayView bytes);
// Whether every character of the text has a Windows-1252 byte.
bool isAnsiText(QStringView text);
// String value bytes whose writer is unknown: UTF-8 when they are valid
// UTF-8 (plain ASCII is both), otherwise Windows-1252.
QString decodeStoredText(QByteArrayView bytes);
// The bytes of a string value that decodeStoredText reads back as the same
// text: Windows-1252 where the code page holds the text and its bytes are
// not also valid UTF-8 of some other text, otherwise UTF-8.
QByteArray encodeStoredText(QStringView text);

} // namespace platform
