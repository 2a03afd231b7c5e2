#!/usr/bin/env bash
# Copy the Letter while drawing: the time from a mouse move to its chalk
# dot on the screen of a private X server (median of many moves; the goal
# is one 60 Hz frame, 16 ms).
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/harness/lib.sh"
e2e_setup >/dev/null || exit 1
QT_QPA_PLATFORM=xcb "$BUILD/bench/chalk/chalk_move_to_dot" 400 2>/dev/null
status=$?
e2e_teardown
exit $status
