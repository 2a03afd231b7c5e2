// install / installed over the platform's drive map in the settings store.
#include "drivesetup.h"

#include "shell/medianames.h"

#include "platform/drives/drives.h"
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
    return std::make_unique<platform::SqliteSettingsStore>(platform::SqliteSettingsStore::defaultPath());
}

} // namespace

int installDrive(const QString &treeFolder, QChar letter)
{
    const QChar l = letter.toUpper();
    if (l < QLatin1Char('A') || l > QLatin1Char('Z')) {
        std::fprintf(stderr, "zorbelle-media: install: a drive letter is A to Z\n");
        return kExitFailed;
    }
    const QString root = QFileInfo(treeFolder).absoluteFilePath();
    if (!platform::CaseInsensitivePaths().fileExists(root, media::markerFile())) {
        std::fprintf(stderr, "zorbelle-media: install: %s holds no media tree (build it first)\n",
                     qPrintable(root));
        return kExitFailed;
    }
    auto store = openStore();
    platform::DriveMap map(*store);
    if (!map.set(l, root, platform::DriveType::CdRom)) {
        std::fprintf(stderr, "zorbelle-media: install: cannot write the drive map\n");
        return kExitFailed;
    }
    std::printf("%c: is the media CD-ROM drive (%s)\n", char(l.unicode()), qPrintable(root));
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
