/*
 * Implements the conversions declared in vb.h: rounding, packing of BGR colours, palette lookup
 * and number text with a sign position.
 */
#include "platform/core/vb.h"

#include <cmath>

namespace platform {

int roundHalfEven(double v)
{
    // With ties-to-even rounding, 2.5 gives 2 and 3.5 gives 4.
    return int(std::nearbyint(v)); // default rounding mode: to nearest, ties to even
}

QColor vbColor(std::uint32_t bgr)
{
    // Red is the low byte: 0x00FF8000 gives red 0, green 128 and blue 255.
    return QColor(int(bgr & 0xff), int((bgr >> 8) & 0xff), int((bgr >> 16) & 0xff));
}

std::uint32_t toVbColor(const QColor &c) { return vbRgb(c.red(), c.green(), c.blue()); }

QColor paletteColour(int n)
{
    static const int rgb[16][3] = {
        {0, 0, 0},     {0, 0, 128},     {0, 128, 0},   {0, 128, 128},
        {128, 0, 0},   {128, 0, 128},   {128, 128, 0}, {192, 192, 192},
        {128, 128, 128}, {0, 0, 255},   {0, 255, 0},   {0, 255, 255},
        {255, 0, 0},   {255, 0, 255},   {255, 255, 0}, {255, 255, 255}};
    // Masking keeps every index inside the table: 17 gives 1 and -1 gives 15.
    n &= 15;
    return QColor(rgb[n][0], rgb[n][1], rgb[n][2]);
}

QString vbStr(double value, bool singlePrecision)
{
    // Narrowing to float first prints what a single holds; with 7 digits, 0.1f prints as "0.1".
    if (singlePrecision)
        value = double(float(value));
    QString digits = QString::number(std::fabs(value), 'g', singlePrecision ? 7 : 15);
    // Turns "0.5" into ".5"; the sign is added afterwards because of fabs.
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    return (value < 0 ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString vbStr(long long value)
{
    return value < 0 ? QString::number(value) : QLatin1Char(' ') + QString::number(value);
}

} // namespace platform
