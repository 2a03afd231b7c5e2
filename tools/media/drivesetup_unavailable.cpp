// Built while the platform's drive map is not part of this source tree:
// the two subcommands say so instead of pretending to work.
#include "drivesetup.h"

#include <cstdio>

namespace mediatool {

int installDrive(const QString &, QChar)
{
    std::fprintf(stderr, "zorbelle-media: install: the drive map is not available in this build\n");
    return kExitUnavailable;
}

int checkInstalled()
{
    std::fprintf(stderr, "zorbelle-media: installed: the drive map is not available in this build\n");
    return kExitUnavailable;
}

} // namespace mediatool
