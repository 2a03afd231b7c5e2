#include "platform/core/appcontrol.h"

#include <cstdio>
#include <unistd.h>

namespace platform {

void ProcessAppControl::end(int exitCode)
{
    std::fflush(nullptr);
    ::_exit(exitCode); // the settings store commits every write: nothing is lost
}

} // namespace platform
