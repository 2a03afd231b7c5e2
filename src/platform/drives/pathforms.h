#pragma once
// The two forms of a file name the program may hold: a program path on a
// drive ("D:\oxel files\music\tune.mid") and a full host path
// ("/home/ann/Music/tune.mp3", what the host's file dialog returns).

#include <QString>

namespace platform {

bool isDrivePath(const QString &path);
bool isHostPath(const QString &path);

// The host file either form names: a host path as it is, a program path
// through the installed drives (empty when no drive holds it). Anything
// else is relative to no known folder: empty. With no drives installed
// (tools, tests) every path is taken as a host path.
QString hostFileOf(const QString &path);

} // namespace platform
