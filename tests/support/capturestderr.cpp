/*
 * Redirects descriptor 2 into a temporary file while work runs, then restores it and returns the
 * text written. If the file cannot open, work runs uncaptured and an empty string is returned.
 */
#include "support/capturestderr.h"

#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace testing_support {

QString captureStderr(const std::function<void()> &work)
{
    QTemporaryFile sink;
    if (!sink.open()) {
        work();
        return QString();
    }
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(sink.handle(), 2);
    work();
    std::fflush(stderr);
    dup2(saved, 2);
    close(saved);
    sink.seek(0);
    return QString::fromLocal8Bit(sink.readAll());
}

} // namespace testing_support
