// zorbelle-media: makes the program's media tree.
//
//   zorbelle-media build DIR [--recordings FOLDER] [--jobs N] [--quiet]
//   zorbelle-media install DIR [--drive D] [--machine]
//   zorbelle-media installed
//   zorbelle-media iso DIR FILE
//   zorbelle-media icon SIZE FILE
#include "appicon.h"
#include "drivesetup.h"
#include "isoimage.h"
#include "recipes.h"
#include "treebuilder.h"

#include "app/programcontent.h"
#include "shell/medianames.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QStringList>

#include <cstdio>

namespace {

// Returns 2, and every caller passes that value straight back as the exit code. A misused command
// line therefore exits with 2, while a failed action exits with 1.
int usage()
{
    std::fprintf(stderr,
                 "usage: zorbelle-media build DIR [--recordings FOLDER] [--jobs N] [--quiet]\n"
                 "       zorbelle-media install DIR [--drive D] [--machine]\n"
                 "       zorbelle-media installed\n"
                 "       zorbelle-media iso DIR FILE\n"
                 "       zorbelle-media icon SIZE FILE\n");
    return 2;
}

// The value after `name` in `args`, removing both; empty when absent.
QString takeOption(QStringList &args, const QString &name, bool *missingValue)
{
    // indexOf finds only the first occurrence. A repeated option stays in the list and later
    // counts as an extra positional argument.
    const int i = int(args.indexOf(name));
    if (i < 0)
        return {};
    // A trailing option with no value is removed on its own and flagged. The flag is only ever
    // set, never cleared, so callers can share one flag over several options. For example, ["out",
    // "--jobs"] leaves ["out"] and sets the flag.
    if (i + 1 >= args.size()) {
        *missingValue = true;
        args.removeAt(i);
        return {};
    }
    const QString v = args.at(i + 1);
    args.remove(i, 2);
    return v;
}

int build(QStringList args)
{
    bool missing = false;
    const QString recordings = takeOption(args, QStringLiteral("--recordings"), &missing);
    const QString jobs = takeOption(args, QStringLiteral("--jobs"), &missing);
    const bool quiet = args.removeAll(QStringLiteral("--quiet")) > 0;
    // Every option is removed first, so exactly one argument, the target folder, must remain. For
    // example, "out --jobs 4 --quiet" leaves ["out"].
    if (missing || args.size() != 1)
        return usage();

    mediatool::RecordingOverrides overrides;
    // The own recordings must be loaded before planning, because planning looks up each recording
    // path in them.
    if (!recordings.isEmpty()) {
        const QString err = overrides.load(recordings);
        if (!err.isEmpty()) {
            std::fprintf(stderr, "zorbelle-media: %s\n", qPrintable(err));
            return 1;
        }
    }
    QStringList unknown;
    const auto recipes = mediatool::planRecipes(app::mediatree(), overrides, &unknown);
    // Paths with no recipe are reported but do not stop the build. They only turn the final exit
    // code to 1.
    for (const QString &u : unknown)
        std::fprintf(stderr, "zorbelle-media: no recipe for %s\n", qPrintable(u));

    mediatool::TreeBuilder builder(args.first());
    builder.setProgress(!quiet);
    // An absent or non-numeric --jobs value reaches the builder as 0.
    builder.setThreads(jobs.toInt());
    QElapsedTimer clock;
    clock.start();
    const mediatool::BuildReport report = builder.build(recipes);
    // A build-wide error stops before any report is printed. Failures of single files still let
    // the summary below print.
    if (!report.error.isEmpty()) {
        std::fprintf(stderr, "zorbelle-media: %s\n", qPrintable(report.error));
        return 1;
    }
    for (const QString &f : report.failed) {
        const QString why = report.reasons.value(f);
        std::fprintf(stderr, "zorbelle-media: could not make %s%s\n", qPrintable(f),
                     qPrintable(why.isEmpty() ? QString() : QStringLiteral(" from ") + why));
    }
    std::printf("media tree: %d made, %d up to date, %d failed, %d own recordings, %.1f s\n", report.made,
                report.upToDate, int(report.failed.size()), overrides.count(), clock.elapsed() / 1000.0);
    // Exits with 0 only when every file was made or up to date and every path in the table had a
    // recipe.
    return report.ok() && unknown.isEmpty() ? 0 : 1;
}

int install(QStringList args)
{
    bool missing = false;
    const QString drive = takeOption(args, QStringLiteral("--drive"), &missing);
    const bool machine = args.removeAll(QStringLiteral("--machine")) > 0;
    if (missing || args.size() != 1 || drive.size() > 1)
        return usage();
    // The drive letter must be one character, and it defaults to D when the option is absent.
    return mediatool::installDrive(args.first(), drive.isEmpty() ? QLatin1Char('D') : drive.at(0),
                                   machine ? mediatool::DriveScope::Machine : mediatool::DriveScope::User);
}

// The desktop menu's icon as a PNG file of SIZE x SIZE pixels.
int icon(const QStringList &args)
{
    bool ok = false;
    // With any argument count other than two, `ok` stays false, and that alone leads to usage.
    const int size = args.size() == 2 ? args.at(0).toInt(&ok) : 0;
    if (!ok || size < 16 || size > 1024)
        return usage();
    if (!mediatool::drawAppIcon(size).save(args.at(1), "PNG")) {
        std::fprintf(stderr, "zorbelle-media: cannot write %s\n", qPrintable(args.at(1)));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // Drawing text needs a GUI application; no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object must exist before any command uses fonts or painters.
    QGuiApplication app(argc, argv);
    // mid(1) drops the program's own name.
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    if (command == QLatin1String("build"))
        return build(args);
    if (command == QLatin1String("install"))
        return install(args);
    // The "installed" command takes no further arguments.
    if (command == QLatin1String("installed"))
        return args.isEmpty() ? mediatool::checkInstalled() : usage();
    if (command == QLatin1String("icon"))
        return icon(args);
    if (command == QLatin1String("iso")) {
        if (args.size() != 2)
            return usage();
        const QString err = mediatool::writeIsoImage(args.at(0), args.at(1));
        if (!err.isEmpty()) {
            std::fprintf(stderr, "zorbelle-media: %s\n", qPrintable(err));
            return 1;
        }
        return 0;
    }
    return usage();
}
