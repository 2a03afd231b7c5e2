// zorbelle-reg: reads and changes Zorbelle's settings store and drive map.
#include "regcommands.h"

#include "platform/store/sqlitesettingsstore.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        err << regtool::usage();
        return regtool::Usage;
    }
    if (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h") ||
        args.first() == QLatin1String("help")) {
        out << regtool::usage();
        return regtool::Ok;
    }
    // Trouble with the store is reported by the command, in its own words.
    const QString path = platform::SqliteSettingsStore::defaultPath();
    platform::SqliteSettingsStore store(path, platform::SqliteSettingsStore::TroubleWarning::Quiet);
    return regtool::run(args, store, QStringLiteral("/proc/self/mounts"), out, err, path);
}
