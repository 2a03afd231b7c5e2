#pragma once
// Drive letters, as the program expects to find them: from mounted optical
// media (iso9660 and udf mounts: CD-ROM drives) and from a drive map kept in
// the settings store (letter -> folder and type), the way Wine does it.
// Program paths ("D:\oxel files\picwav\A.bmp") resolve to host paths with
// each component matched without regard to letter case.

#include <QChar>
#include <QString>
#include <QVector>

#include <functional>
#include <optional>

namespace platform {

class SettingsStore;

// The platform's drive type numbers.
enum class DriveType : int { Unknown = 0, NoRootDir = 1, Removable = 2, Fixed = 3, Remote = 4, CdRom = 5, RamDisk = 6 };

struct DriveInfo {
    QChar letter;      // 'A'..'Z'
    DriveType type = DriveType::Unknown;
    QString hostRoot;  // host folder that is the drive's root
};

// Type words of the drive map and the settings tool: "cdrom", "fixed",
// "removable", "remote", "ramdisk", "unknown"; reading also accepts Wine's
// "hd", "floppy" and "network".
QString driveTypeName(DriveType type);
std::optional<DriveType> driveTypeFromName(const QString &name);

// The drive map in the store: which letter maps to which folder. Kept under
// the machine key platformKey("Drives"), as Wine keeps its drives: the value
// "d:" holds the host folder of drive D and "d:type" its type word (absent:
// a fixed disk).
struct MappedDrive {
    QChar letter;
    QString folder;
    DriveType type = DriveType::CdRom;
};

// A drive map's value names: "d:" holds drive D's folder, "d:type" its
// type word.
QString driveFolderValueName(QChar letter);
QString driveTypeValueName(QChar letter);
// The entries of a map kept as such values, "A" first: `names` lists the
// value names, `read` gives a value by name (nothing when absent). A letter
// without a folder is left out; a type that is absent reads as fixed.
QVector<MappedDrive> driveMapEntries(const QStringList &names,
                                     const std::function<std::optional<QString>(const QString &)> &read);

class DriveMap {
public:
    explicit DriveMap(SettingsStore &store);
    // Every mapped letter, "A" first (folders as stored, whether or not they exist).
    QVector<MappedDrive> entries() const;
    // Maps the letter (A..Z, either case) to the folder, kept as an absolute
    // path; false for a bad letter, an empty folder or a refused write.
    bool set(QChar letter, const QString &folder, DriveType type);
    // False when the letter was not mapped or the store refuses.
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
