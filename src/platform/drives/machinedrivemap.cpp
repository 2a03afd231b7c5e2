/*
 * Reads and writes the machine-wide drive map files. readMapFile turns one file into lower-case
 * names and values, entriesOf passes them to driveMapEntries and drops relative folders, and
 * entries() folds the files together with mergeDriveMaps so that an earlier file's letters win.
 * set rewrites a whole file from its current entries plus the new one.
 */
#include "platform/drives/machinedrivemap.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

#include <algorithm>

namespace platform {

namespace {

// One file's values by lower-case name, and the names in file order.
struct MapFile {
    QStringList names;
    QHash<QString, QString> values;
};

// A missing or unreadable file gives an empty map. A line with no '=' or with '=' first is
// skipped; a repeated name keeps its first place in names but takes the last value, so "d: = /a"
// then "D: = /b" gives the one name "d:" with "/b".
MapFile readMapFile(const QString &path)
{
    MapFile out;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return out;
    for (const QByteArray &raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        if (line.startsWith(QLatin1Char('#')) || eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        if (!out.values.contains(name))
            out.names << name;
        out.values.insert(name, line.mid(eq + 1).trimmed());
    }
    return out;
}

QVector<MappedDrive> entriesOf(const MapFile &file)
{
    // The lookup folds the name to lower case, matching the keys readMapFile stored.
    QVector<MappedDrive> out = driveMapEntries(file.names, [&file](const QString &name) -> std::optional<QString> {
        const auto it = file.values.constFind(name.toLower());
        return it == file.values.cend() ? std::nullopt : std::optional<QString>(*it);
    });
    // Every user reads this map, whatever their working folder.
    out.erase(std::remove_if(out.begin(), out.end(), [](const MappedDrive &m) { return QDir::isRelativePath(m.folder); }),
              out.end());
    return out;
}

} // namespace

MachineDriveMap::MachineDriveMap(QStringList files) : files_(std::move(files)) {}

QStringList MachineDriveMap::defaultFiles()
{
    // Empty and relative entries are dropped: "/etc/xdg:conf:/opt/x/" gives
    // "/etc/xdg/zorbelle/drives.conf" and "/opt/x/zorbelle/drives.conf" after cleanPath, and the
    // default folder is used only when nothing absolute is left.
    QStringList dirs = qEnvironmentVariable("XDG_CONFIG_DIRS").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    dirs.erase(std::remove_if(dirs.begin(), dirs.end(), [](const QString &d) { return QDir::isRelativePath(d); }),
               dirs.end());
    if (dirs.isEmpty())
        dirs << QStringLiteral("/etc/xdg");
    QStringList files;
    for (const QString &d : dirs)
        files << QDir::cleanPath(d + QStringLiteral("/zorbelle/drives.conf"));
    return files;
}

QVector<MappedDrive> MachineDriveMap::entries() const
{
    QVector<MappedDrive> out;
    // The map built so far goes in as the winning side, so a later file never replaces a letter
    // that an earlier file set.
    for (const QString &file : files_)
        out = mergeDriveMaps(out, entriesOf(readMapFile(file)));
    return out;
}

bool MachineDriveMap::set(const QString &file, QChar letter, const QString &folder, DriveType type)
{
    const QChar l = letter.toUpper();
    if (l < QLatin1Char('A') || l > QLatin1Char('Z') || QDir::isRelativePath(folder))
        return false;
    QVector<MappedDrive> drives = entriesOf(readMapFile(file));
    // The new entry goes in as the winning side, so it replaces any entry the file already had for
    // that letter.
    drives = mergeDriveMaps({{l, QDir::cleanPath(folder), type}}, drives);

    QByteArray text = "# Zorbelle's drives for every user of this machine; each user's own\n"
                      "# drive map (zorbelle-reg drive list) is read after this one and wins.\n";
    // The file is rebuilt from the parsed entries alone, so comments and lines that are not drive
    // values are not carried over.
    for (const MappedDrive &d : drives) {
        text += driveFolderValueName(d.letter).toUtf8() + " = " + d.folder.toUtf8() + '\n';
        text += driveTypeValueName(d.letter).toUtf8() + " = " + driveTypeName(d.type).toUtf8() + '\n';
    }
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        return false;
    // QSaveFile writes to a temporary file and replaces the target only on commit, so readers
    // never see a half-written map.
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(text);
    // Every user of the machine reads it, whatever the writer's umask.
    return out.commit() && QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                           QFile::ReadOther);
}

QVector<MappedDrive> mergeDriveMaps(const QVector<MappedDrive> &user, const QVector<MappedDrive> &machine)
{
    // Example: user D and F with machine C and D gives C (machine), D (user), F (user).
    QVector<MappedDrive> out = user;
    for (const MappedDrive &m : machine)
        if (std::none_of(user.cbegin(), user.cend(), [&m](const MappedDrive &u) { return u.letter == m.letter; }))
            out.push_back(m);
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.letter < b.letter; });
    return out;
}

} // namespace platform
