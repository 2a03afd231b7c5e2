/*
 * Holds the state the fuzz targets share for the whole process and the helpers each input calls.
 * start must run first: it installs the quiet message handler, creates the application object and
 * makes the scratch folder that scratchDir, scratchFile and clearScratch then reach through one
 * static pointer. Trouble making or writing that folder ends the process with code 2, while a
 * failed check aborts after handing its text to the sanitizer's report hook when one is linked in.
 */
#include "fuzzsupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <memory>

// With libFuzzer, the sanitizers' report: it reaches the log even when
// the target's own output is closed (-close_fd_mask).
extern "C" void __sanitizer_report_error_summary(const char *summary) __attribute__((weak));

namespace fuzzsupport {

namespace {

// A function-local static, so the folder outlives every input and is reset only by the exit
// handler that start registers.
std::unique_ptr<QTemporaryDir> &scratch()
{
    static std::unique_ptr<QTemporaryDir> dir;
    return dir;
}

void quietMessages(QtMsgType type, const QMessageLogContext &, const QString &text)
{
    // The readers' warnings about damaged files are expected by the thousand;
    // only fatal messages matter (they end the run).
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "fatal: %s\n", qUtf8Printable(text));
        std::abort();
    }
}

} // namespace

void start(App app)
{
    static bool started = false;
    // Later calls return at once, so only the first call's App counts: start(Gui) followed by
    // start(Widgets) keeps the QGuiApplication.
    if (started)
        return;
    started = true;
    qInstallMessageHandler(quietMessages);
    // Static because a Qt application object keeps referring to argc and argv for as long as it
    // lives.
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    if (app != App::Core)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application object lives until the process ends.
    if (app == App::Widgets) {
        new QApplication(argc, argv);
    } else if (app == App::Gui) {
        new QGuiApplication(argc, argv);
    } else {
        new QCoreApplication(argc, argv);
    }
    // /dev/shm when there is one: the targets write a file per input.
    const QString base = QDir(QStringLiteral("/dev/shm")).exists() && qEnvironmentVariableIsEmpty("TMPDIR")
                             ? QStringLiteral("/dev/shm/zorbelle-fuzz-XXXXXX")
                             : QDir::tempPath() + QStringLiteral("/zorbelle-fuzz-XXXXXX");
    scratch() = std::make_unique<QTemporaryDir>(base);
    if (!scratch()->isValid()) {
        std::fprintf(stderr, "fuzz: cannot make a scratch folder at %s\n", qUtf8Printable(base));
        std::exit(2);
    }
    // Resetting the pointer at normal exit lets QTemporaryDir delete the folder; an abort skips
    // this and leaves the folder behind.
    std::atexit([] { scratch().reset(); });
}

QByteArray bytesOf(const std::uint8_t *data, std::size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

QString scratchDir() { return scratch()->path(); }

QString scratchFile(const QString &name, const QByteArray &bytes)
{
    const QString path = scratchDir() + QLatin1Char('/') + name;
    QFile f(path);
    // A short write counts as a failure, the same as a failed open.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "fuzz: cannot write %s\n", qUtf8Printable(path));
        std::exit(2);
    }
    return path;
}

void clearScratch()
{
    QDir dir(scratchDir());
    // Hidden and System bring in dotfiles and other special entries as well, while NoDotAndDotDot
    // keeps the folder and its parent out of the list.
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        const QString path = dir.filePath(entry);
        // A link to a folder is removed as a link and never followed, so nothing outside the
        // scratch folder is deleted.
        if (QFileInfo(path).isDir() && !QFileInfo(path).isSymLink())
            QDir(path).removeRecursively();
        else
            QFile::remove(path);
    }
}

void checkFailed(const char *what, const char *file, int line)
{
    char text[512];
    // snprintf cuts the message to 511 characters plus the terminating NUL.
    std::snprintf(text, sizeof text, "fuzz: check failed at %s:%d: %s", file, line, what);
    std::fprintf(stderr, "%s\n", text);
    // The weak declaration leaves this null when no sanitizer runtime defines it.
    if (__sanitizer_report_error_summary)
        __sanitizer_report_error_summary(text);
    std::abort();
}

} // namespace fuzzsupport
