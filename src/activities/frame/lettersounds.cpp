/*
 * Looks up a capital's two spoken lines in a fixed table, one row per letter from A to Z.
 */
#include "activities/frame/lettersounds.h"

namespace activities {

QStringList lettersounds(const QString &letter)
{
    static const char *const lines[26][2] = {
        {"ay", "ape"},       {"bee", "bee"},          {"c", "celery"},     {"d", "dinosaur"},
        {"e", "eagle"},      {"f", "fish"},           {"g", "giraffe"},    {"h", "hippopotamus"},
        {"i", "ice cream"},  {"j", "jellyfish"},      {"k", "kangaroo"},   {"l", "lion"},
        {"m", "mouse"},      {"n", "nine"},           {"o", "orange"},     {"p", "peacock"},
        {"q", "queen"},      {"r", "rhinoceros"},     {"s", "smile"},      {"t", "tom aatoe"},
        {"u", "unicoern"},   {"v", "vo lcaynoe"},     {"w", "world"},      {"x", "x ray"},
        {"Y", "yacht"},      {"zed", "zoo"},
    };
    // Anything but exactly one character from A to Z gives an empty list, so small letters and
    // empty strings are refused.
    if (letter.size() != 1 || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('Z'))
        return {};
    // The row is the distance from A: "C" gives row 2.
    const int i = letter.at(0).unicode() - 'A';
    return {QString::fromLatin1(lines[i][0]), QString::fromLatin1(lines[i][1])};
}

} // namespace activities
