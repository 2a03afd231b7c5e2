/*
 * Tells the two file name forms apart and turns either one into a host file through the installed
 * drives.
 */
#include "platform/drives/pathforms.h"

#include "platform/core/services.h"
#include "platform/drives/drives.h"

namespace platform {

bool isDrivePath(const QString &path)
{
    // Only an ASCII letter counts: "d:" is a drive path, while "1:" and "é:" are not.
    return path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter() && path[0].unicode() < 128;
}

bool isHostPath(const QString &path) { return path.startsWith(QLatin1Char('/')); }

QString hostFileOf(const QString &path)
{
    if (isHostPath(path))
        return path;
    const Drives *drives = services().drives;
    if (!drives)
        return path;
    return isDrivePath(path) ? drives->hostPath(path) : QString();
}

} // namespace platform
