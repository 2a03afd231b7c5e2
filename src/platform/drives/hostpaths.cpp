/*
 * Resolves program paths under a host root, matching each existing component without regard to
 * case. programPathParts splits on either slash and collapses dot parts. resolve walks those parts
 * through matchName. matchName caches each folder's listing by folded name in listings_, which the
 * const methods update. A folder is listed again when its modification time changes or when its
 * listing is too fresh to trust.
 */
#include "platform/drives/hostpaths.h"

#include "platform/store/settingsstore.h"

#include <QDir>
#include <QFileInfo>

namespace platform {

// "a\b/../c/./d" gives [a, c, d]; a ".." with nothing before it is dropped, so no path climbs
// above the root.
QStringList programPathParts(const QString &relative)
{
    QStringList parts;
    for (const QString &chunk : relative.split(QLatin1Char('\\'))) {
        for (const QString &part : chunk.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            if (part == QLatin1String("."))
                continue;
            if (part == QLatin1String("..")) {
                if (!parts.isEmpty())
                    parts.removeLast();
                continue;
            }
            parts << part;
        }
    }
    return parts;
}

QString CaseInsensitivePaths::matchName(const QString &folder, const QString &name) const
{
    // The exact spelling is tried first, without listing the folder.
    const QString exact = folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(exact))
        return name;
    const QFileInfo info(folder);
    // A missing folder yields empty, which resolve takes as no match.
    if (!info.isDir())
        return QString();
    Listing &listing = listings_[folder];
    const QDateTime modified = info.lastModified();
    // A folder changed moments before it was listed may change again within
    // the same clock tick, unseen: such a listing is not trusted.
    const bool racy = !listing.listedAt.isValid() || listing.modified.msecsTo(listing.listedAt) < 2000;
    if (racy || listing.modified != modified) {
        listing.modified = modified;
        listing.listedAt = QDateTime::currentDateTimeUtc();
        listing.byFold.clear();
        const QStringList entries =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                   QDir::Name);
        for (const QString &e : entries)
            listing.byFold.insert(foldName(e), e); // later (by name) spellings lose
    }
    return listing.byFold.value(foldName(name));
}

QString CaseInsensitivePaths::resolve(const QString &hostRoot, const QString &relative) const
{
    QString path = hostRoot;
    bool matching = true;
    for (const QString &part : programPathParts(relative)) {
        // Once a part does not exist, nothing below it can, so later parts are not looked up.
        QString actual = matching ? matchName(path, part) : QString();
        if (actual.isEmpty()) {
            matching = false; // the rest cannot exist: keep it as given
            actual = part;
        }
        // Avoids a double slash when the root ends in one: "/" and "a" give "/a".
        path += (path.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/")) + actual;
    }
    return path;
}

bool CaseInsensitivePaths::fileExists(const QString &hostRoot, const QString &relative) const
{
    return QFileInfo(resolve(hostRoot, relative)).isFile();
}

} // namespace platform
