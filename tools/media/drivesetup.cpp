// install / installed over the platform's drive map in the settings store.
#include "drivesetup.h"

#include "shell/medianames.h"

#include "platform/drives/drives.h"
#include "platform/drives/machinedrivemap.h"
#include "platform/drives/hostpaths.h"
#include "platform/drives/systemdrives.h"
#include "platform/store/settingsstore.h"
#include "platform/store/sqlitesettingsstore.h"

#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <memory>

namespace mediatool {

namespace {

// The machine's settings store, where the platform keeps its drive map.
std::unique_ptr<platform::SettingsStore> openStore()
{
    // Each call opens a new store at the default path, and the caller's unique_ptr closes it when
    // the subcommand returns.
    return std::make_unique<platform::SqliteSettingsStore>(platform::SqliteSettingsStore::defaultPath());
}

} // namespace

int installDrive(const QString &treeFolder, QChar letter, DriveScope scope)
{
    // A lower-case letter is upper-cased first, so 'd' and 'D' name the same drive. Anything
    // outside A to Z, such as '1', fails with kExitFailed.
    const QChar l = letter.toUpper();
    if (l < QLatin1Char('A') || l > QLatin1Char('Z')) {
        std::fprintf(stderr, "zorbelle-media: install: a drive letter is A to Z\n");
        return kExitFailed;
    }
    // The map receives an absolute path, so a relative folder given on the command line still
    // points to the same place later.
    const QString root = QFileInfo(treeFolder).absoluteFilePath();
    // The marker file is looked up case-insensitively, and a folder without it is refused before
    // anything is written.
    if (!platform::CaseInsensitivePaths().fileExists(root, media::markerFile())) {
        std::fprintf(stderr, "zorbelle-media: install: %s holds no media tree (build it first)\n",
                     qPrintable(root));
        return kExitFailed;
    }
    bool written = false;
    QString where;
    // Machine scope writes the first of the machine map's default files, and user scope writes the
    // drive map in the settings store. Both register the folder as a CD-ROM drive.
    if (scope == DriveScope::Machine) {
        where = platform::MachineDriveMap::defaultFiles().first();
        written = platform::MachineDriveMap::set(where, l, root, platform::DriveType::CdRom);
    } else {
        auto store = openStore();
        written = platform::DriveMap(*store).set(l, root, platform::DriveType::CdRom);
        where = QStringLiteral("the drive map");
    }
    if (!written) {
        std::fprintf(stderr, "zorbelle-media: install: cannot write %s\n", qPrintable(where));
        return kExitFailed;
    }
    std::printf("%c: is the media CD-ROM drive (%s)%s\n", char(l.unicode()), qPrintable(root),
                scope == DriveScope::Machine ? " for every user" : "");
    return kExitOk;
}

int checkInstalled()
{
    auto store = openStore();
    const platform::SystemDrives drives(*store);
    for (const platform::DriveInfo &d : drives.list())
        if (d.type == platform::DriveType::CdRom &&
            drives.fileExists(QString(d.letter) + QStringLiteral(":\\") + media::markerFile())) {
            std::printf("%c: %s\n", char(d.letter.unicode()), qPrintable(d.hostRoot));
            return kExitOk;
        }
    return kExitFailed;
}

} // namespace mediatool
