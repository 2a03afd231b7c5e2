#pragma once
// The machine's drives: the letters of the drive map, plus mounted optical
// media (iso9660 and udf mounts) as CD-ROM drives on the first letters from
// D that the map leaves free.

#include "platform/drives/drives.h"
#include "platform/drives/hostpaths.h"

namespace platform {

class SystemDrives final : public Drives {
public:
    explicit SystemDrives(SettingsStore &store, QString mountTable = QStringLiteral("/proc/self/mounts"));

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
    mutable QVector<DriveInfo> drives_;
    mutable bool scanned_ = false;
    CaseInsensitivePaths paths_;
};

} // namespace platform
