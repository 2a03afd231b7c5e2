#!/usr/bin/env bash
# Opening windows: from the opening call to each window's first painted
# frame (median of three), and the memory the program holds at the main
# menu and after every window has been open once; under Xvfb with the real
# media tree, sound server and services.
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/harness/lib.sh"
tree=$(e2e_media_tree) || exit 1
e2e_setup >/dev/null || exit 1
"$BUILD/bench/windows/window_open" "$tree" 3 2>/dev/null
status=$?
e2e_teardown
exit $status
