#pragma once
// Registers a built tree as a CD-ROM drive in the platform's drive map, and
// tells whether a registered drive holds the tree.

#include <QChar>
#include <QString>

namespace mediatool {

// Exit codes of the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;

// Refuses a folder in which the program would not find the tree.
// Where a tree is registered: in the user's drive map, or in the
// machine-wide one that every user reads (MachineDriveMap).
enum class DriveScope { User, Machine };

int installDrive(const QString &treeFolder, QChar letter, DriveScope scope);
// kExitOk when a CD-ROM drive of either map, or a mounted disc, holds the
// marker file: the program would find its media.
int checkInstalled();

} // namespace mediatool
