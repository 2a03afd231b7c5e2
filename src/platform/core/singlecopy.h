#pragma once
// One copy of the program at a time for each user and display. The first
// copy holds a lock on a file in the user's runtime folder named after the
// display, with its process id in it; a copy started while it runs finds
// the lock taken, asks the running copy to come to the front (SIGUSR1 to
// the process in the file) and ends. The lock goes with the process that
// holds it, so a copy that crashed leaves nothing that stops the next start.

#include <QString>

#include <functional>

namespace platform {

class SingleCopy {
public:
    // `folder`: the user's runtime folder; `display`: the display the
    // program shows on (see displayName()).
    SingleCopy(const QString &folder, const QString &display);
    ~SingleCopy();
    SingleCopy(const SingleCopy &) = delete;
    SingleCopy &operator=(const SingleCopy &) = delete;

    // True when this copy runs: it holds the lock, or no lock could be made
    // at all (a copy never refuses to start over a folder it cannot use).
    bool first() const { return first_; }
    // The running copy's process id when this one is not first, else 0.
    qint64 runningPid() const { return runningPid_; }
    QString lockPath() const { return path_; }
    // Asks the running copy to bring its window to the front; false when
    // this copy is first or the running one cannot be reached.
    bool bringRunningToFront() const;

private:
    QString path_;
    int fd_ = -1;
    bool first_ = true;
    qint64 runningPid_ = 0;
};

// The display the program shows on, as a lock file's name tells it: the X
// display without its screen number (":0" and ":0.0" are one display),
// else the Wayland display, else empty.
QString displayName();

// `raise` runs on the user-interface thread whenever another copy asks this
// one to come to the front. Once, after the application object exists.
void onAskedToFront(std::function<void()> raise);

} // namespace platform
