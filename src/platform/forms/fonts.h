#pragma once
// Fonts as the program names them. The program asks for fonts of the
// desktop it was written for ("Arial", "MS Sans Serif", "VICTORIAN", ...);
// one table maps each to a font that Debian installs, and point sizes become
// pixels at the 96 dpi of that desktop, whatever the host's resolution, so
// that text fills its boxes as designed.

#include <QFont>
#include <QString>
#include <QStringList>

namespace platform {

// The installed family that stands in for `requested` (unknown names pass
// through unchanged, so an installed family can be named directly).
QString substituteFontFamily(const QString &requested);

// Point size to pixel size at 96 dpi (px = pt * 4 / 3), at least 1.
int pointsToPixels(double points);

// Every font family the screen offers, sorted, without empty or repeated
// names.
QStringList screenfonts();

// A font for the program's name, size in points and weight.
QFont programFont(const QString &name, double points, bool bold = false, bool italic = false);

} // namespace platform
