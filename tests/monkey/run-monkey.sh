#!/usr/bin/env bash
# make monkey: random play in every window of the sanitizer build, on a
# private X server, sound server and accessibility bus (set up by the
# end-to-end harness), for MONKEY_MINUTES minutes (default 10).
#   tests/monkey/run-monkey.sh [SANITIZER_BUILD] [BUILD]
# The program comes from SANITIZER_BUILD (default build-asan); the media
# tree and the store tool come from BUILD (default build). The run's files
# stay in a folder under /tmp, named at the end.
# Needs no root; the packages are those of scripts/packages.txt and
# scripts/packages-test.txt (make monkey and make soak install them).
set -uo pipefail
SAN_BUILD=$(cd "${1:-build-asan}" && pwd)
BUILD=$(cd "${2:-build}" && pwd)
MONKEY=$(cd "$(dirname "$0")" && pwd)
# The harness the end-to-end cases and benchmarks share: lib.sh, atspi.py.
HARNESS_DIR=$(cd "${HARNESS_DIR:-$MONKEY/../harness}" && pwd)
export BUILD HARNESS_DIR E2E_ATSPI=1 E2E_KEEP=1
source "$HARNESS_DIR/lib.sh"

harness_session monkey "$SAN_BUILD/zorbelle" || exit 2

mkdir -p "$E2E_TMP/logs"
# Each sanitizer report goes to a file of its own, named by the process.
export ASAN_OPTIONS="detect_leaks=0:log_path=$E2E_TMP/logs/san.asan:handle_abort=1"
export UBSAN_OPTIONS="print_stacktrace=1:log_path=$E2E_TMP/logs/san.ubsan"
echo "monkey: files in $E2E_TMP/logs"
/usr/bin/python3 "$MONKEY/monkey.py" --program "$SAN_BUILD/zorbelle" \
  --reg "$BUILD/tools/reg/zorbelle-reg" --logdir "$E2E_TMP/logs" \
  --minutes "${MONKEY_MINUTES:-10}" ${MONKEY_SEED:+--seed "$MONKEY_SEED"}
status=$?
# The run's folder is kept (E2E_KEEP) for its logs.
keep="$E2E_TMP"
trap - EXIT
e2e_teardown
echo "monkey: logs kept in $keep/logs"
exit $status
