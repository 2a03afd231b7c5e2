/*
 * Converts text to and from the single-byte Windows-1252 code page and picks the bytes for stored
 * string values. ansiByte maps one code point to its byte or -1, and forEachCodePoint joins
 * surrogate pairs so that a character outside the 16-bit range is judged once. toAnsi, fromAnsi
 * and isAnsiText are built on these two. decodeStoredText tries UTF-8 and falls back to
 * Windows-1252, and encodeStoredText picks Windows-1252 only when decodeStoredText reads those
 * bytes back as the same text.
 */
#include "platform/store/ansi.h"

#include <QStringDecoder>

#include <array>

namespace platform {

namespace {

// Bytes 0x80..0x9F; the five bytes the code page leaves undefined map to the
// C1 controls of the same number, as the desktop's own conversion does.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Code points below 0x80 and from 0xA0 to 0xFF are their own byte. Any other code point is looked
// up in the table, where index i stands for byte 0x80 + i; a code point not found gives -1.
int ansiByte(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return int(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return int(0x80 + i);
    return -1;
}

template<typename F>
void forEachCodePoint(QStringView text, F f)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A lone surrogate, or a high surrogate at the very end, is passed on as its own 16-bit
        // value, and ansiByte then finds no byte for it.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            f(QChar::surrogateToUcs4(c, text[i + 1]));
            ++i;
        } else {
            f(char32_t(c.unicode()));
        }
    }
}

} // namespace

QByteArray toAnsi(QStringView text)
{
    QByteArray out;
    out.reserve(text.size());
    forEachCodePoint(text, [&](char32_t c) {
        const int b = ansiByte(c);
        // A surrogate pair reaches the lambda as one code point, so a character the code page
        // lacks becomes one '?' and not two.
        out.append(b < 0 ? '?' : char(b));
    });
    return out;
}

QString fromAnsi(QByteArrayView bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // Only bytes 0x80 to 0x9F go through the table; every other byte becomes the code point of
        // the same number, so no input makes this fail.
        out.append(b >= 0x80 && b < 0xA0 ? QChar(kHighControls[b - 0x80]) : QChar(b));
    }
    return out;
}

bool isAnsiText(QStringView text)
{
    bool ok = true;
    // Once ok is false it stays false, but the walk still runs to the end of the text.
    forEachCodePoint(text, [&](char32_t c) { ok = ok && ansiByte(c) >= 0; });
    return ok;
}

QString decodeStoredText(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8.decode(bytes);
    // If the UTF-8 decoder meets any invalid sequence, the whole value is read again as
    // Windows-1252, so a value is never decoded partly one way and partly the other.
    return utf8.hasError() ? fromAnsi(bytes) : text;
}

QByteArray encodeStoredText(QStringView text)
{
    if (isAnsiText(text)) {
        QByteArray ansi = toAnsi(text);
        // The bytes are kept only if they read back as the same text. For example, "Ã©" gives the
        // bytes C3 A9, which are also valid UTF-8 for "é", so it falls through to UTF-8. A lone
        // "é" gives E9, which is invalid UTF-8, so it reads back through Windows-1252 and the
        // single byte is kept.
        if (decodeStoredText(ansi) == text)
            return ansi;
    }
    return text.toUtf8();
}

} // namespace platform
