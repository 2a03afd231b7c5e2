/*
 * Splits a command line with shell-style quoting and starts its first word as a detached program,
 * with the remaining words as its arguments.
 */
#include "platform/core/launch.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

namespace platform {

bool startprogram(const QString &commandLine)
{
    QStringList parts = QProcess::splitCommand(commandLine);
    // A blank command line yields no parts.
    if (parts.isEmpty())
        return false;
    const QString program = parts.takeFirst();
    return QProcess::startDetached(program, parts);
}

bool hostfileexists(const QString &path) { return QFileInfo(path).isFile(); }

} // namespace platform
