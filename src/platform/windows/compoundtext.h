#pragma once
// X11 compound text (the COMPOUND_TEXT type of older programs' window
// titles, ISO 2022 with the X conventions) to Unicode: Latin-1 in the right
// half at the start, the ISO 8859 sets, the Chinese, Japanese and Korean
// double-byte sets, UTF-8 segments and named extended segments. Bytes of a
// set it does not know come out as U+FFFD.

#include <QByteArray>
#include <QString>

namespace platform {

QString decodeCompoundText(const QByteArray &bytes);

} // namespace platform
