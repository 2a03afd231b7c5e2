#pragma once
// The machine's drives: the letters of the user's drive map and of the
// machine-wide one (the user's win), plus mounted optical media (iso9660
// and udf mounts) as CD-ROM drives on the first letters from D that the
// maps leave free.

#include "platform/drives/drives.h"
#include "platform/drives/machinedrivemap.h"

#include <QDateTime>
#include <QHash>
#include "platform/drives/hostpaths.h"

namespace platform {

class SystemDrives final : public Drives {
public:
    explicit SystemDrives(SettingsStore &store, QString mountTable = QStringLiteral("/proc/self/mounts"),
                          MachineDriveMap machineMap = MachineDriveMap());

    // Rescans the map and the mount table. A mapped folder that is gone is
    // left out (its letter stays reserved): the drive does not exist now.
    QVector<DriveInfo> list() const override;
    DriveType driveType(QChar letter) const override;
    // Backslashes and slashes separate components; "." and ".." never lead
    // out of the drive's root.
    QString hostPath(const QString &programPath) const override;
    bool fileExists(const QString &programPath) const override;

private:
    QVector<DriveInfo> scan() const;
    const DriveInfo *drive(QChar letter) const;

    SettingsStore &store_;
    QString mountTable_;
    MachineDriveMap machineMap_;
    mutable QVector<DriveInfo> drives_;
    mutable bool scanned_ = false;
    CaseInsensitivePaths paths_;
};

} // namespace platform
