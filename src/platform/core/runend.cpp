/*
 * Keeps a locked list of end steps, each with an id so that an EndStep's destructor removes only
 * its own step. installRunEnd routes three signals through a pipe to a notifier on the
 * user-interface thread. It also wraps the message handler to catch the broken display connection.
 * Both paths call endRun. endRun sorts a copy of the steps stably by stage, runs them, prints the
 * reason and calls _exit.
 */
#include "platform/core/runend.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

struct Step {
    quint64 id;
    EndStage stage;
    std::function<void()> run;
};

std::mutex g_mutex;
std::vector<Step> g_steps;
quint64 g_nextId = 1;
int g_signalPipe[2] = {-1, -1};
QtMessageHandler g_previousHandler = nullptr;
// Set by the first endRun; it also silences the message handler from then on.
std::atomic<bool> g_ending{false};

quint64 add(EndStage stage, std::function<void()> step)
{
    std::lock_guard lock(g_mutex);
    const quint64 id = g_nextId++;
    g_steps.push_back({id, stage, std::move(step)});
    return id;
}

void onSignal(int signal)
{
    // Only what is safe in a signal handler: the user-interface thread reads it.
    const char byte = char(signal);
    // The pipe is nonblocking, so a full pipe drops the byte instead of blocking the handler.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

const char *signalName(int signal)
{
    switch (signal) {
    case SIGTERM: return "SIGTERM";
    case SIGHUP: return "SIGHUP";
    case SIGINT: return "SIGINT";
    default: return "a signal";
    }
}

// The toolkit says that the display's connection broke, then calls exit():
// the end is taken here, before exit() tears anything down.
void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (g_ending)
        return; // the steps' complaints about the dying display or server: only the reason is said
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke")))
        endRun(1, QStringLiteral("the display has gone away"));
    if (g_previousHandler)
        g_previousHandler(type, context, text);
}

} // namespace

EndStep::EndStep(EndStage stage, std::function<void()> step) : id_(add(stage, std::move(step))) {}

EndStep::~EndStep()
{
    std::lock_guard lock(g_mutex);
    g_steps.erase(std::remove_if(g_steps.begin(), g_steps.end(), [this](const Step &s) { return s.id == id_; }),
                  g_steps.end());
}

void addEndStep(EndStage stage, std::function<void()> step) { add(stage, std::move(step)); }

void installRunEnd()
{
    // A second call finds the pipe open and returns.
    if (g_signalPipe[0] >= 0)
        return;
    // If the pipe cannot be made, nothing is installed and the signals keep their default action.
    if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        if (::read(g_signalPipe[0], &byte, 1) == 1)
            endRun(0, QStringLiteral("ended by %1").arg(QLatin1String(signalName(byte))));
    });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // System calls interrupted by the handler are restarted instead of failing.
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        sigaction(signal, &action, nullptr);
    g_previousHandler = qInstallMessageHandler(onMessage);
}

void endRun(int status, const QString &why)
{
    // A re-entry, for example from a step, leaves at once with its own status.
    if (g_ending.exchange(true))
        ::_exit(status); // a step itself ended up here
    std::vector<Step> steps;
    {
        std::lock_guard lock(g_mutex);
        // The copy lets the steps run without the mutex, so a step that destroys an EndStep does
        // not block on g_mutex.
        steps = g_steps;
    }
    // The sort is stable, so steps of the same stage run in the order they were added.
    std::stable_sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.stage < b.stage; });
    for (const Step &s : steps)
        s.run();
    std::fprintf(stderr, "zorbelle: %s\n", qPrintable(why));
    std::fflush(nullptr);
    ::_exit(status);
}

} // namespace platform
