/*
 * Holds the run's single shared state in a function-local static, and resetrun overwrites it with
 * a default-built one.
 */
#include "shell/runstate.h"

#include "platform/forms/timer.h"

namespace shell {

double RunState::letterscale() const
{
    const bool alongTopOrBottom =
        myrelativeposition == QLatin1String("top") || myrelativeposition == QLatin1String("bottom");
    return alongTopOrBottom ? myhi : mywid;
}

RunState &run()
{
    static RunState state;
    return state;
}

void resetrun() { run() = RunState(); }

} // namespace shell
