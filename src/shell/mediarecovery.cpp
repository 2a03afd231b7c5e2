/*
 * Rebuilds the drive map after it has been lost. Candidate folders come from the XDG data
 * variables, and each is checked for the marker file without regard to letter case. The first
 * folder that holds the marker is mapped as a CD-ROM drive on a free letter. Nothing changes
 * unless the settings store and the drives service both exist and the store's drive map is empty.
 */
#include "shell/mediarecovery.h"

#include "shell/medianames.h"

#include "platform/core/services.h"
#include "platform/drives/drives.h"
#include "platform/drives/hostpaths.h"

#include <QDir>

#include <algorithm>
#include <cstdio>

namespace {

// An environment list of absolute folders; relative entries are ignored,
// as XDG data folder lists are read everywhere.
QStringList absoluteFolders(const char *variable, const QStringList &otherwise)
{
    QStringList out;
    // Entries are split at colons and empty ones are dropped, so "rel:/opt/share" yields only
    // "/opt/share". A variable that is unset, or that holds only relative entries, yields
    // `otherwise`.
    for (const QString &f : qEnvironmentVariable(variable).split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(f))
            out << f;
    return out.isEmpty() ? otherwise : out;
}

QChar freeletter(const platform::Drives &drives)
{
    const auto taken = drives.list();
    // Letters D to Z are tried in order; when all 23 are taken, a null QChar is returned and
    // recovery gives up.
    for (char c = 'D'; c <= 'Z'; ++c)
        if (std::none_of(taken.cbegin(), taken.cend(), [c](const auto &d) { return d.letter == QLatin1Char(c); }))
            return QLatin1Char(c);
    return QChar();
}

} // namespace

QStringList defaultmediafolders()
{
    QStringList bases = absoluteFolders("XDG_DATA_HOME", {QDir::homePath() + QStringLiteral("/.local/share")}).mid(0, 1);
    bases += absoluteFolders("XDG_DATA_DIRS", {QStringLiteral("/usr/local/share"), QStringLiteral("/usr/share")});
    QStringList out;
    for (const QString &b : bases)
        out << QDir(b).filePath(QStringLiteral("zorbelle/cd"));
    return out;
}

bool recovermediadrive(const QStringList &folders)
{
    const auto &services = platform::services();
    if (!services.store || !services.drives)
        return false;
    platform::DriveMap map(*services.store);
    if (!map.entries().isEmpty())
        return false;
    const platform::CaseInsensitivePaths paths;
    const auto holder = std::find_if(folders.cbegin(), folders.cend(), [&](const QString &f) {
        return paths.fileExists(f, media::markerFile());
    });
    const QChar letter = freeletter(*services.drives);
    if (holder == folders.cend() || letter.isNull() || !map.set(letter, *holder, platform::DriveType::CdRom))
        return false;
    std::fprintf(stderr, "zorbelle: the drive map was empty; the media tree in %s is CD-ROM drive %c: again\n",
                 qPrintable(QDir::toNativeSeparators(*holder)), char(letter.unicode()));
    std::fflush(stderr);
    return true;
}
