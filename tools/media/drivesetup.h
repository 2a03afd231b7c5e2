#pragma once
// Registers a built tree as a CD-ROM drive in the platform's drive map, and
// tells whether a registered drive holds the tree.

#include <QChar>
#include <QString>

namespace mediatool {

// Exit codes of the subcommands.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;

int installDrive(const QString &treeFolder, QChar letter);
// kExitOk when a registered CD-ROM drive holds the marker file.
int checkInstalled();

// The host file for a program path below `root`, each component matched
// without regard to case; empty when a component is missing.
QString resolveCaseInsensitive(const QString &root, const QString &programPath);

} // namespace mediatool
