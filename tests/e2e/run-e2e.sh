#!/usr/bin/env bash
# Runs every end-to-end case (tests/e2e/cases/*.sh, functions case_*) on the
# real program, each on a fresh X server, sound server and settings store.
# Prints the summary line "N passed, N failed".
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")" && pwd)
export BUILD HERE
export E2E_ATSPI=1
source "$HERE/lib.sh"

passed=0 failed=0 again=()
for file in "$HERE"/cases/*.sh; do
  source "$file"
done
# Runs one case on fresh servers; on a failure shows the program's and the
# sound server's last lines.
run_case() {
  local c=$1 ok=1
  if e2e_setup; then
    # A plain command, not a condition: in a condition the shell ignores
    # set -e, and a failing step would not end the case.
    ( set -eE; trap 'echo "FAIL: \"$BASH_COMMAND\" ended with $?" >&2' ERR; "$c" )
    [ $? -eq 0 ] && ok=0
  fi
  if [ "$ok" -ne 0 ] && [ -n "$E2E_TMP" ]; then
    [ -f "$E2E_TMP/app.log" ] && sed 's/^/  app: /' "$E2E_TMP/app.log" | tail -20
    [ -f "$E2E_TMP/pulse.log" ] && sed 's/^/  sound server: /' "$E2E_TMP/pulse.log" | tail -10
    [ -f "$E2E_TMP/sound.log" ] && sed 's/^/  sound: /' "$E2E_TMP/sound.log" | tail -25
  fi
  e2e_teardown
  return "$ok"
}
for c in $(declare -F | awk '{print $3}' | grep '^case_' | sort); do
  if [ -n "${E2E_ONLY:-}" ] && [[ "$c" != *"$E2E_ONLY"* ]]; then continue; fi
  echo "== $c"
  run_case "$c"
  if [ $? -eq 0 ]; then
    echo "ok   $c"; passed=$((passed + 1))
    continue
  fi
  # A case that hangs on timing (a drag, a capture, the mascot's walk) may
  # fail on a busy machine now and then: it gets one more run, and the
  # summary names it.
  echo "== $c (second run)"
  run_case "$c"
  if [ $? -eq 0 ]; then
    echo "ok   $c (second run)"; passed=$((passed + 1)); again+=("$c")
  else
    echo "FAIL $c"; failed=$((failed + 1))
  fi
done
echo "e2e: $passed passed, $failed failed${again:+; passed only on a second run: ${again[*]}}"
[ "$failed" -eq 0 ]
