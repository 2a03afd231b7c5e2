#pragma once
// Drive letters, as the program expects to find them: from mounted optical
// media (iso9660 and udf mounts: CD-ROM drives) and from a drive map kept in
// the settings store (letter -> folder and type), the way Wine does it.
// Program paths ("D:\oxel files\picwav\A.bmp") resolve to host paths with
// each component matched without regard to letter case.

#include <QChar>
#include <QString>
#include <QVector>

namespace platform {

class SettingsStore;

// The platform's drive type numbers.
enum class DriveType : int { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct DriveInfo {
    QChar letter;      // 'A'..'Z'
    DriveType type = DriveType::Unknown;
    QString hostRoot;  // host folder that is the drive's root
};

// The drive map in the store: which letter maps to which folder.
struct MappedDrive {
    QChar letter;
    QString folder;
    DriveType type = DriveType::CdRom;
};

class DriveMap {
public:
    explicit DriveMap(SettingsStore &store);
    QVector<MappedDrive> entries() const;
    bool set(QChar letter, const QString &folder, DriveType type);
    bool remove(QChar letter);

private:
    SettingsStore &store_;
};

class Drives {
public:
    virtual ~Drives() = default;
    // Every drive that exists, by letter, "A" first.
    virtual QVector<DriveInfo> list() const = 0;
    // The type of the drive whose root is "X:\" (NoRootDir when there is none).
    virtual DriveType driveType(QChar letter) const = 0;
    // The host path of a program path, or empty when its drive is unknown.
    // Components that exist are matched case-insensitively; the rest are
    // appended as given.
    virtual QString hostPath(const QString &programPath) const = 0;
    // Whether a program path names an existing regular file.
    virtual bool fileExists(const QString &programPath) const = 0;
};

} // namespace platform
