/*
 * Keeps one destroy callback per created window and runs them newest first, after emptying the
 * list they came from.
 */
#include "shell/windows.h"

#include <vector>

namespace shell {

static std::vector<std::function<void()>> &registry()
{
    static std::vector<std::function<void()>> r;
    return r;
}

void registerWindow(std::function<void()> destroy) { registry().push_back(std::move(destroy)); }

void destroyWindows()
{
    auto all = std::move(registry());
    registry().clear();
    for (auto it = all.rbegin(); it != all.rend(); ++it)
        (*it)();
}

} // namespace shell
