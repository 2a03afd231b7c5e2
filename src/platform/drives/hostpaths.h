#pragma once
// Program paths below a host folder, the way a disc's file system that
// ignores letter case answers them: each existing component matched without
// regard to case, "." and ".." kept inside the folder.

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

namespace platform {

// The components of a program path below a root: backslashes and slashes
// separate them, "." is dropped and ".." removes the one before it, never
// leading above the root.
QStringList programPathParts(const QString &relative);

class CaseInsensitivePaths {
public:
    // The host path of `relative` below `hostRoot`: components that exist
    // take their spelling on disk; from the first that does not, the rest
    // is appended as given.
    QString resolve(const QString &hostRoot, const QString &relative) const;
    // Whether `relative` below `hostRoot` names an existing regular file.
    bool fileExists(const QString &hostRoot, const QString &relative) const;

private:
    QString matchName(const QString &folder, const QString &name) const;

    // Folder listings by folded name, trusted while the folder's
    // modification time stays the same.
    struct Listing {
        QDateTime modified;
        QDateTime listedAt;
        QHash<QString, QString> byFold;
    };
    mutable QHash<QString, Listing> listings_;
};

} // namespace platform
