/*
 * Keeps one running copy per lock file and lets later copies wake it. The constructor takes a
 * non-blocking exclusive flock on a per-display file and, when it wins, writes the process id.
 * When it loses, it polls the file for the winner's id. A SIGUSR1 handler only writes a byte into
 * a non-blocking pipe. onAskedToFront watches that pipe's read end with a socket notifier, so
 * `raise` runs in the event loop rather than inside the handler. The pipe is created once and
 * shared by both the constructor and onAskedToFront.
 */
#include "platform/core/singlecopy.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Write end used by the signal handler, read end by the notifier; -1 until the first
// catchFrontSignal creates the pair.
int g_frontPipe[2] = {-1, -1};

void onFrontSignal(int)
{
    // A write inside a handler may change errno under the interrupted code, so it is put back.
    const int saved = errno;
    const char byte = 1;
    // The pipe is non-blocking, so a full pipe makes this write fail instead of hanging the
    // handler; the bytes already waiting still wake the notifier.
    [[maybe_unused]] const ssize_t written = ::write(g_frontPipe[1], &byte, 1);
    errno = saved;
}

// Before the process id is written: a copy that reads it may signal at once,
// and SIGUSR1 left at its default would end the running copy.
bool catchFrontSignal()
{
    if (g_frontPipe[0] < 0 && ::pipe2(g_frontPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = onFrontSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls the signal interrupts resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGUSR1, &action, nullptr) == 0;
}

// Keeps ASCII letters, digits, ':', '.' and '-' and turns everything else, '/' included, into '_',
// so the display name cannot add path parts: "host/x:0" gives "host_x:0".
QString fileSafe(const QString &text)
{
    QString out;
    for (QChar c : text)
        out += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char(':') || c == QLatin1Char('.') ||
                       c == QLatin1Char('-')
                   ? c
                   : QLatin1Char('_');
    return out;
}

qint64 readPid(int fd)
{
    char buf[32] = {};
    // Reading at offset 0 makes the result independent of the file position; at most 31 bytes go
    // into the zeroed buffer, so it stays terminated.
    const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
    if (n <= 0)
        return 0;
    bool ok = false;
    const qint64 pid = QByteArray(buf, int(n)).trimmed().toLongLong(&ok);
    // 0 stands for no usable id, such as a file the holder has not written yet.
    return ok && pid > 0 ? pid : 0;
}

} // namespace

SingleCopy::SingleCopy(const QString &folder, const QString &display)
{
    // Without a folder no lock is tried and first_ stays true, so this copy runs.
    if (folder.isEmpty())
        return;
    path_ = folder + QStringLiteral("/zorbelle-") +
            fileSafe(display.isEmpty() ? QStringLiteral("nodisplay") : display) + QStringLiteral(".lock");
    const QByteArray name = path_.toLocal8Bit();
    fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0)
        return;
    if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) {
        catchFrontSignal();
        const QByteArray pid = QByteArray::number(qint64(::getpid())) + '\n';
        // Truncating first stops a shorter id from leaving digits of a longer old one: "99\n" over
        // "123456\n" would read "99\n456", which fails to parse.
        if (::ftruncate(fd_, 0) == 0)
            [[maybe_unused]] const ssize_t written = ::pwrite(fd_, pid.constData(), size_t(pid.size()), 0);
        return;
    }
    if (errno != EWOULDBLOCK) // a file system without locks: run
        return;
    first_ = false;
    // The running copy writes its id right after it takes the lock.
    for (int i = 0; i < 40 && runningPid_ == 0; ++i) {
        runningPid_ = readPid(fd_);
        if (runningPid_ == 0)
            QThread::msleep(25);
    }
}

SingleCopy::~SingleCopy()
{
    // Closing the descriptor drops the flock; the file itself stays.
    if (fd_ >= 0)
        ::close(fd_);
}

bool SingleCopy::bringRunningToFront() const
{
    if (first_ || runningPid_ <= 0)
        return false;
    return ::kill(pid_t(runningPid_), SIGUSR1) == 0;
}

QString displayName()
{
    QString x = qEnvironmentVariable("DISPLAY");
    if (!x.isEmpty()) {
        const qsizetype colon = x.lastIndexOf(QLatin1Char(':'));
        // The dot is looked for only after the last colon: "host:0.1" becomes "host:0", while
        // "a.b:0" has no dot after its colon and stays whole.
        const qsizetype dot = x.indexOf(QLatin1Char('.'), colon < 0 ? 0 : colon);
        if (colon >= 0 && dot > colon)
            x.truncate(dot);
        return x;
    }
    return qEnvironmentVariable("WAYLAND_DISPLAY");
}

void onAskedToFront(std::function<void()> raise)
{
    if (!catchFrontSignal())
        return;
    // Parented to the application object, so the notifier lives until that object goes; it must
    // already exist.
    auto *notifier = new QSocketNotifier(g_frontPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [raise = std::move(raise)] {
        char bytes[16];
        bool asked = false;
        // All waiting bytes are drained, so several signals give one raise and old bytes do not
        // fire the notifier again.
        while (::read(g_frontPipe[0], bytes, sizeof bytes) > 0)
            asked = true;
        if (asked && raise)
            raise();
    });
}

} // namespace platform
