/*
 * Maps the font names the program asks for onto installed families through a fixed lower-case
 * table, and converts point sizes to pixels at a fixed 96 dpi. programFont combines the two in
 * turn, so a font's pixel size never depends on the host's resolution. screenfonts lists the
 * families the screen offers.
 */
#include "platform/forms/fonts.h"

#include <QFontDatabase>

#include <QHash>

#include <cmath>

namespace platform {

namespace {

struct Substitution {
    const char *requested;
    const char *installed;
};

// "VICTORIAN" was an ornamental face; Lobster Two (fonts-lobstertwo) keeps
// the flourish while every letter stays easy for a child to tell apart.
constexpr Substitution kSubstitutions[] = {
    {"arial", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"tahoma", "Liberation Sans"},
    {"times new roman", "Liberation Serif"},
    {"courier new", "Liberation Mono"},
    {"terminal", "Liberation Mono"},
    {"victorian", "Lobster Two"},
};

} // namespace

QString substituteFontFamily(const QString &requested)
{
    // Matching ignores case and surrounding blanks, so " ARIAL " finds Liberation Sans.
    const QString key = requested.trimmed().toLower();
    for (const auto &s : kSubstitutions)
        if (key == QLatin1String(s.requested))
            return QString::fromLatin1(s.installed);
    // An unmatched name comes back trimmed, with its case kept.
    return requested.trimmed();
}

int pointsToPixels(double points)
{
    // Example: 9 pt gives 12 px and 0.5 pt rounds 0.667 up to 1; zero or negative sizes are
    // clamped to 1 below.
    const int px = int(std::lround(points * 4.0 / 3.0));
    return px < 1 ? 1 : px;
}

QFont programFont(const QString &name, double points, bool bold, bool italic)
{
    QFont f(substituteFontFamily(name));
    f.setPixelSize(pointsToPixels(points));
    f.setBold(bold);
    f.setItalic(italic);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

} // namespace platform

namespace platform {

QStringList screenfonts()
{
    QStringList out;
    // A name is kept only the first time it appears.
    for (const QString &family : QFontDatabase::families())
        if (!family.trimmed().isEmpty() && !out.contains(family))
            out << family;
    out.sort(Qt::CaseInsensitive);
    return out;
}

} // namespace platform
