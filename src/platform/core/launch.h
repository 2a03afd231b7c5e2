#pragma once
// Starting another program of the host, without a shell: the command line
// is split into the program and its arguments as a shell would quote them,
// but nothing in it is interpreted (no variables, pipes or redirections).

#include <QString>

namespace platform {

// Starts the program detached from this one; false when it cannot start.
bool startprogram(const QString &commandLine);
// Whether a host file exists.
bool hostfileexists(const QString &path);

} // namespace platform
