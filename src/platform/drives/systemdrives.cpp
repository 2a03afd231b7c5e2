/*
 * Builds the drive list from the two drive maps and the optical mounts in the mount table, caches
 * it, and answers letter lookups and program paths from that cache, rescanning when a letter is
 * not found. The rest of a program path is resolved below the drive's host root by
 * CaseInsensitivePaths, whose folder listings persist across calls.
 */
#include "platform/drives/systemdrives.h"

#include "platform/store/settingsstore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace platform {

namespace {

// The mount table escapes blanks, tabs, newlines and backslashes as \ooo.
QString unescapeMountField(const QByteArray &field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        // i + 3 must still be inside the field for three digits to follow. "\040" becomes a blank,
        // while a backslash without three octal digits below 256 after it is copied as it is.
        if (field[i] == '\\' && i + 3 < field.size()) {
            bool ok = false;
            const int v = field.mid(i + 1, 3).toInt(&ok, 8);
            if (ok && v < 256) {
                out.append(char(v));
                i += 3;
                continue;
            }
        }
        out.append(field[i]);
    }
    return QFile::decodeName(out);
}

// Mount points of optical media, in the order of the table, each once.
QStringList opticalMounts(const QString &mountTable)
{
    QFile f(mountTable);
    QStringList out;
    if (!f.open(QIODevice::ReadOnly))
        return out;
    // /proc files report no size: read until the end.
    const QByteArray text = f.readAll();
    for (const QByteArray &line : text.split('\n')) {
        // The fields are device, mount point and file system type; simplified() collapses runs of
        // blanks, so the split puts them at indexes 0 to 2.
        const QList<QByteArray> fields = line.simplified().split(' ');
        if (fields.size() < 3)
            continue;
        const QByteArray fs = fields[2].toLower();
        if (fs != "iso9660" && fs != "udf")
            continue;
        const QString point = unescapeMountField(fields[1]);
        // A point mounted twice yields only one drive.
        if (!out.contains(point))
            out << point;
    }
    return out;
}

bool isDriveLetter(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }

} // namespace

SystemDrives::SystemDrives(SettingsStore &store, QString mountTable, MachineDriveMap machineMap)
    : store_(store), mountTable_(std::move(mountTable)), machineMap_(std::move(machineMap))
{
}

QVector<DriveInfo> SystemDrives::scan() const
{
    QVector<DriveInfo> out;
    QString taken;
    for (const MappedDrive &m : mergeDriveMaps(DriveMap(store_).entries(), machineMap_.entries())) {
        // The letter is taken even when the folder is gone, so a disc never lands on a mapped
        // letter.
        taken += m.letter;
        if (QFileInfo(m.folder).isDir())
            out.push_back({m.letter, m.type, QDir::cleanPath(m.folder)});
    }
    QChar next = QLatin1Char('D');
    for (const QString &point : opticalMounts(mountTable_)) {
        // Example: with maps on D and E and two discs mounted, the discs get F and G; once past Z,
        // further discs get no letter.
        while (isDriveLetter(next) && taken.contains(next))
            next = QChar(next.unicode() + 1);
        if (!isDriveLetter(next))
            break;
        out.push_back({next, DriveType::CdRom, QDir::cleanPath(point)});
        taken += next;
    }
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.letter < b.letter; });
    return out;
}

QVector<DriveInfo> SystemDrives::list() const
{
    drives_ = scan();
    scanned_ = true;
    return drives_;
}

const DriveInfo *SystemDrives::drive(QChar letter) const
{
    letter = letter.toUpper();
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 uses the cached list when there is one; pass 1 always rescans. The returned
        // pointer points into drives_ and holds only until the next list().
        if (!scanned_ || pass == 1)
            list(); // a letter not seen yet may be a disc inserted since
        for (const DriveInfo &d : drives_)
            if (d.letter == letter)
                return &d;
    }
    return nullptr;
}

DriveType SystemDrives::driveType(QChar letter) const
{
    const DriveInfo *d = drive(letter);
    return d ? d->type : DriveType::NoRootDir;
}

QString SystemDrives::hostPath(const QString &programPath) const
{
    if (programPath.size() < 2 || programPath[1] != QLatin1Char(':'))
        return QString();
    const DriveInfo *d = drive(programPath[0]);
    // Example: "d:\Music\a.mid" looks up D and resolves "\Music\a.mid" below its root; a path
    // whose second character is not ':' gives an empty string.
    return d ? paths_.resolve(d->hostRoot, programPath.mid(2)) : QString();
}

bool SystemDrives::fileExists(const QString &programPath) const
{
    const QString host = hostPath(programPath);
    return !host.isEmpty() && QFileInfo(host).isFile();
}

} // namespace platform
