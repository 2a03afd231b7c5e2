#pragma once
// A line for each thing the program does with its sound, appended to the
// file named by ZORBELLE_SOUND_TRACE (off when unset): for finding out why a
// sound was not heard on a given machine. Safe from any thread.

#include <QString>

namespace platform {

bool soundTraceOn();
void traceSound(const char *what, const QString &detail = QString());

} // namespace platform
