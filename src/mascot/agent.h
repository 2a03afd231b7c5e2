#pragma once
// The mascot as every window reaches it. In a run with a mascot service
// (the program's, or a test's fake) that service; in a run without one, a
// mascot that is never there: it is never seen, never speaks nor listens,
// its audio channel is never free, it stands nowhere on the screen and it
// sends no events. Windows ask it without asking whether there is one.

#include "platform/mascotservice/agentservice.h"

#include <QPixmap>

namespace mascot {

platform::AgentService &agent();

// The windows' icon and drag pointer: the mascot's head, 32 x 32 (the
// loaded character's, else the media tree's; empty before either is known).
QPixmap icon();

// Where the absent mascot stands: far off any screen, so no place a window
// compares with it is ever near it.
inline constexpr int kNowhere = -32768;

} // namespace mascot
