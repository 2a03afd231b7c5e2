#pragma once
// Work that must not delay the program's first frame: run once `window` has
// painted (or at once when there is no window).

#include <functional>

class QWidget;

namespace app {

void afterfirstframe(QWidget *window, std::function<void()> work);

} // namespace app
