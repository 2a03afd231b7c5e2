#pragma once
// Value conventions of the program: Integer booleans, twips, BGR colours,
// the 16-colour palette and number-to-text with a sign position.

#include <QColor>
#include <QString>

#include <cstdint>

namespace platform {

using VbInt = std::int16_t; // the program's 16-bit Integer
inline constexpr VbInt vbTrue = -1;
inline constexpr VbInt vbFalse = 0;
inline constexpr VbInt vbBool(bool b) { return b ? vbTrue : vbFalse; }

inline constexpr int kTwipsPerPixel = 15;

// Round to the nearest whole number, halves to the even one.
int roundHalfEven(double v);
// Twips to screen pixels: divide by 15 and round, halves to even.
inline int twipsToPixels(double twips) { return roundHalfEven(twips / kTwipsPerPixel); }
inline int pixelsToTwips(int pixels) { return pixels * kTwipsPerPixel; }

// &H00BBGGRR& colour value to a QColor, and back.
QColor vbColor(std::uint32_t bgr);
std::uint32_t toVbColor(const QColor &c);
inline constexpr std::uint32_t vbRgb(int r, int g, int b)
{
    return std::uint32_t(r & 0xff) | (std::uint32_t(g & 0xff) << 8) | (std::uint32_t(b & 0xff) << 16);
}

// Colour n (0..15) of the fixed palette that all letter colours use.
QColor paletteColour(int n);

// Number to text with a sign position: a blank before zero and positive
// numbers, "-" before negative ones; no leading zero before the decimal
// point (" .5"); singles keep 7 significant digits, doubles 15.
QString vbStr(double value, bool singlePrecision = false);
QString vbStr(long long value);
inline QString vbStr(int value) { return vbStr(static_cast<long long>(value)); }

} // namespace platform
