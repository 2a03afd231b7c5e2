#pragma once
// How the run ends when the world outside ends it: SIGTERM, SIGHUP or SIGINT
// (at logout, from a terminal, from a service manager) and the display going
// away (the X server ending at logout). The audio thread and the workers of
// speech and recognition stop first, then the settings store is closed, one
// line on stderr says why, and the process ends with status 0 after a signal
// and 1 after a lost display. The toolkit's own teardown is not run: it would
// still talk to the display that is gone while the audio thread feeds the
// sound server.

#include <QString>

#include <functional>

namespace platform {

// Steps run in this order.
enum class EndStage { Audio, Workers, Store };

// A step of the end, registered while the object lives.
class EndStep {
public:
    EndStep(EndStage stage, std::function<void()> step);
    ~EndStep();
    EndStep(const EndStep &) = delete;
    EndStep &operator=(const EndStep &) = delete;

private:
    quint64 id_;
};

// Registers a step for the rest of the run (for objects that live until the
// process ends).
void addEndStep(EndStage stage, std::function<void()> step);

// Catches the signals and the display's loss; once, after the application
// object exists, on the user-interface thread.
void installRunEnd();

// Runs the steps once, in stage order, says `why` on stderr and ends the
// process with `status`.
[[noreturn]] void endRun(int status, const QString &why);

} // namespace platform
