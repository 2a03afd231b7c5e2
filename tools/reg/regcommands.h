#pragma once
// The commands of zorbelle-reg, run against any settings store so that they
// can be tried on a store in memory.

#include <QStringList>
#include <QTextStream>

namespace platform {
class SettingsStore;
}

namespace regtool {

enum Exit { Ok = 0, NotFound = 1, Usage = 2, Refused = 3, Busy = 4 };

QString usage();
// Runs one command line (without the program name); prints results to
// `out` and problems to `err`; returns the exit code. `storeName` names the
// store in messages about its trouble (busy, cannot be used).
int run(const QStringList &args, platform::SettingsStore &store, const QString &mountTable, QTextStream &out,
        QTextStream &err, const QString &storeName = QStringLiteral("the settings store"));

} // namespace regtool
