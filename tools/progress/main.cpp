// zorbelle-progress: the grown-ups' progress report from the answers the
// program keeps on this machine.
//
//   zorbelle-progress [-o FILE] [--since DATE]    the page (standard output without -o)
//   zorbelle-progress --csv [-o FILE] [--since DATE]
//   zorbelle-progress --open [--since DATE]       the page into the data folder, shown by the browser
//   zorbelle-progress --clear                     forgets every answer, after asking

#include "report.h"

#include "platform/store/progresslog.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStringList>

#include <cstdio>
#include <iostream>
#include <string>

using namespace platform;

namespace {

// Prints the three forms of the command line to standard error and returns 2, the exit code for
// bad arguments; -h and --help also print it but then exit with 0.
int usage()
{
    std::fprintf(stderr, "usage: zorbelle-progress [-o FILE] [--csv] [--since YYYY-MM-DD]\n"
                         "       zorbelle-progress --open [--since YYYY-MM-DD]\n"
                         "       zorbelle-progress --clear\n");
    return 2;
}

// An empty name or "-" sends the text to standard output, and that counts as success only if every
// byte is written and the flush succeeds. A file name goes through QSaveFile, so the old file is
// replaced only when commit() succeeds after a complete write. Only the file case prints a message
// when it fails.
bool writeout(const QString &file, const QString &text)
{
    const QByteArray bytes = text.toUtf8();
    if (file.isEmpty() || file == QLatin1String("-")) {
        return std::fwrite(bytes.constData(), 1, size_t(bytes.size()), stdout) == size_t(bytes.size()) &&
               std::fflush(stdout) == 0;
    }
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        std::fprintf(stderr, "zorbelle-progress: cannot write %s\n", qPrintable(file));
        return false;
    }
    return true;
}

// Counts the kept rows before asking, so an empty or unopened log ends at once with 0 and no
// question. The prompt goes to standard error. Anything other than "y" or "yes" (trimmed, any
// case) keeps the rows and returns 1; an empty line or end of input also keeps them. A failed
// clear() returns 3.
int clearlog()
{
    const QString path = SqliteProgressLog::defaultPath();
    SqliteProgressLog log(path, SqliteProgressLog::Mode::Read);
    const qsizetype count = log.rows().size();
    if (!log.isOpen() || count == 0) {
        std::printf("No answers are kept in %s.\n", qPrintable(path));
        return 0;
    }
    std::fprintf(stderr, "Forget all %lld answers kept in %s? [y/N] ", static_cast<long long>(count), qPrintable(path));
    std::string line;
    std::getline(std::cin, line);
    const QString answer = QString::fromStdString(line).trimmed().toLower();
    if (answer != QLatin1String("y") && answer != QLatin1String("yes")) {
        std::fprintf(stderr, "Nothing was removed.\n");
        return 1;
    }
    if (!log.clear())
        return 3;
    std::fprintf(stderr, "All answers were removed.\n");
    return 0;
}

} // namespace

// Exit codes: 0 for success, 2 for bad arguments or a bad date, 3 when the page or CSV cannot be
// written or the browser cannot be started.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments().mid(1);
    QString out;
    bool csv = false, clear = false, open = false;
    qint64 since = 0;
    // "-o" and "--since" take the next argument. If either is the last argument, the test fails,
    // the chain reaches the final else, and the run ends in usage().
    for (int i = 0; i < args.size(); ++i) {
        const QString &a = args[i];
        if ((a == QLatin1String("-o") || a == QLatin1String("--output")) && i + 1 < args.size()) {
            out = args[++i];
        } else if (a == QLatin1String("--csv")) {
            csv = true;
        } else if (a == QLatin1String("--clear")) {
            clear = true;
        } else if (a == QLatin1String("--open")) {
            open = true;
        } else if (a == QLatin1String("--since") && i + 1 < args.size()) {
            // The date is read as ISO YYYY-MM-DD, and its local midnight becomes the lower bound
            // passed to rows(). Without --since the value stays 0.
            const QDate day = QDate::fromString(args[++i], Qt::ISODate);
            if (!day.isValid()) {
                std::fprintf(stderr, "zorbelle-progress: not a date (YYYY-MM-DD): %s\n", qPrintable(args[i]));
                return 2;
            }
            since = day.startOfDay().toMSecsSinceEpoch();
        } else if (a == QLatin1String("-h") || a == QLatin1String("--help")) {
            usage();
            return 0;
        } else {
            return usage();
        }
    }
    // --clear takes no output options. --open picks its own file, so it cannot be combined with
    // --csv or -o.
    if (clear)
        return (csv || open || !out.isEmpty()) ? usage() : clearlog();
    if (open && (csv || !out.isEmpty()))
        return usage();

    const QString path = SqliteProgressLog::defaultPath();
    const SqliteProgressLog log(path, SqliteProgressLog::Mode::Read);
    const QVector<LoggedAnswer> rows = log.rows(since);
    if (csv)
        return writeout(out, progressreport::reportcsv(rows)) ? 0 : 3;
    // --open writes progress.html next to the log file and creates that folder first if needed.
    if (open) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        out = QFileInfo(path).absolutePath() + QStringLiteral("/progress.html");
    }
    if (!writeout(out, progressreport::reportpage(rows, QDateTime::currentMSecsSinceEpoch())))
        return 3;
    // The browser is started detached, so the tool exits without waiting for it. On failure the
    // page is already written, and its path is printed.
    if (open && !QProcess::startDetached(QStringLiteral("xdg-open"), {out})) {
        std::fprintf(stderr, "zorbelle-progress: the page is %s; xdg-open could not be started\n", qPrintable(out));
        return 3;
    }
    return 0;
}
