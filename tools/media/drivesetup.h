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
int installDrive(const QString &treeFolder, QChar letter);
// kExitOk when a CD-ROM drive of the program (the drive map or a mounted
// disc) holds the marker file.
int checkInstalled();

} // namespace mediatool
