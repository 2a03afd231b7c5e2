#!/usr/bin/env bash
# The mascot: how long from Speak to the first sample at the sound server
# (a private PulseAudio null sink), for a short and a long line, and how
# much processor a resting mascot takes (20 s).
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/harness/lib.sh"
e2e_setup >/dev/null || exit 1
QT_QPA_PLATFORM=offscreen "$BUILD/bench/agent/agent_demo" bench e2e_out.monitor 2>/dev/null
status=$?
e2e_teardown
exit $status
