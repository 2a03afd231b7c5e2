#pragma once
// Start-up timestamps on stderr, for finding where the time before the first
// frame goes. Off unless ZORBELLE_STARTUP_TRACE is set; the times count from
// ZORBELLE_STARTUP_T0 (a CLOCK_MONOTONIC time in nanoseconds, which a probe
// that starts the program passes) or else from the first mark.

namespace platform {

void startupmark(const char *what);

} // namespace platform
