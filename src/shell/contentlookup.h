#pragma once
// Finding a window's prompt in its content table by the recorded stem that
// names it.

#include "shell/content.h"

namespace content {

// The prompt of `table` whose stem is `stem`; an empty prompt when the
// table has none (a table test makes sure every stem a window asks for is there).
Prompt promptwithstem(const WindowContent &table, const QString &stem);

} // namespace content
