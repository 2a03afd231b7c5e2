#pragma once
// The machine-wide drive map: drives an administrator or a package sets up
// for every user of the machine. It is read before each user's own map in
// the settings store, whose letters win, so a drive a user has registered
// keeps working.
//
// One text file in each machine configuration folder, where freedesktop
// keeps machine-wide settings: $XDG_CONFIG_DIRS/zorbelle/drives.conf
// (default /etc/xdg/zorbelle/drives.conf); the first folder's letters win
// over later ones. Each line is a value of the store's map:
//     d: = /var/lib/zorbelle/cd
//     d:type = cdrom
// '#' starts a comment; a folder must be an absolute path.

#include "platform/drives/drives.h"

#include <QStringList>
#include <QVector>

namespace platform {

class MachineDriveMap {
public:
    // The map's files, most important first.
    explicit MachineDriveMap(QStringList files = defaultFiles());
    static QStringList defaultFiles();

    // Every mapped letter, "A" first.
    QVector<MappedDrive> entries() const;

    // Sets the letter's entry in `file` (the file and its folder are made
    // when missing; its other entries are kept). False for a bad letter, a
    // folder that is not absolute, or a file that cannot be written.
    static bool set(const QString &file, QChar letter, const QString &folder, DriveType type);

private:
    QStringList files_;
};

// The drives of both maps: the user's entries, then the machine's for the
// letters the user's map leaves free, "A" first.
QVector<MappedDrive> mergeDriveMaps(const QVector<MappedDrive> &user, const QVector<MappedDrive> &machine);

} // namespace platform
