#!/usr/bin/env bash
# Latency from the drop of the letter on its box in Match the Letter to the
# Letter to the letter's first sound at a PulseAudio null sink (median).
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/harness/lib.sh"
tree=$(e2e_media_tree) || exit 1
e2e_setup >/dev/null || exit 1
"$BUILD/bench/dropsound/drop_to_sound" "$tree" e2e_out.monitor 9 2>/dev/null
status=$?
e2e_teardown
exit $status
