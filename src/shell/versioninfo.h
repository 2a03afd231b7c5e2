#pragma once
// What the program says about itself: its name, version and maker.

#include <QString>

namespace versioninfo {

inline QString productName() { return QStringLiteral("Zorbelle\u2122"); }
inline QString shortTitle() { return QStringLiteral("Zorbelle"); }
inline QString companyName() { return QStringLiteral("Kestrune"); }
inline constexpr int major = ZORBELLE_VERSION_MAJOR;
inline constexpr int minor = ZORBELLE_VERSION_MINOR;
inline constexpr int revision = ZORBELLE_VERSION_PATCH;
// The maker's copyright and contact lines.
inline QString copyrightLines()
{
    return QStringLiteral("Copyright \u00a9 1999-2026 Kestrune\n"
                          "Made for children, their parents and their teachers\n"
                          "Kestrune Learning, hello@kestrune.example");
}

} // namespace versioninfo
