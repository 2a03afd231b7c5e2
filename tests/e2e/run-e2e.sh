#!/usr/bin/env bash
# Runs end-to-end cases (tests/e2e/cases/*.sh, functions case_*) on the
# real program, each on a fresh X server, sound server, session bus and
# settings store (tests/harness/lib.sh).
#   run-e2e.sh BUILD             every case, one after the other
#   run-e2e.sh BUILD CASE...     the cases named (CTest runs one per entry)
#   run-e2e.sh BUILD --begin     forgets the cases that passed only on a
#                                second run (the start of a test run)
#   run-e2e.sh BUILD --summary   names them and prints "e2e_retried: N"
# E2E_ONLY=WORD runs only the cases whose names hold WORD.
# A case that fails gets one more run; one that passes only then is named,
# with why its first run failed, in $BUILD/e2e-results/CASE.retried.
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
shift
HERE=$(cd "$(dirname "$0")" && pwd)
RESULTS="$BUILD/e2e-results"
export BUILD HERE
export E2E_ATSPI=1

# Prints the cases that passed only on a second run and their count.
summary() {
  local f n=0
  for f in "$RESULTS"/*.retried; do
    [ -f "$f" ] || continue
    n=$((n + 1))
    echo "e2e case passed only on its second run: $(basename "$f" .retried) (first run: $(head -1 "$f"))"
  done
  echo "e2e_retried: $n"
}

case "${1:-}" in
  --begin) rm -rf "$RESULTS"; mkdir -p "$RESULTS"; exit 0 ;;
  --summary) summary; exit 0 ;;
esac

source "$HERE/../harness/lib.sh"
for file in "$HERE"/cases/*.sh; do
  source "$file"
done
mkdir -p "$RESULTS"

# Runs one case on fresh servers; on a failure shows the program's and the
# sound server's last lines, and keeps the step that failed in
# $E2E_LAST_FAIL.
run_case() {
  local c=$1 ok=1 log
  log=$(mktemp)
  if e2e_setup; then
    # A plain command, not a condition: in a condition the shell ignores
    # set -e, and a failing step would not end the case.
    # What it says is kept, for the step that failed, and shown after it.
    ( set -eE; trap 'echo "FAIL: \"$BASH_COMMAND\" ended with $?" >&2' ERR; "$c" ) >"$log" 2>&1
    [ $? -eq 0 ] && ok=0
    cat "$log"
  else
    echo "FAIL: the case's servers did not start" | tee "$log"
  fi
  E2E_LAST_FAIL=$(grep '^FAIL' "$log" | head -1)
  [ -n "$E2E_LAST_FAIL" ] || E2E_LAST_FAIL="ended with status $ok"
  rm -f "$log"
  if [ "$ok" -ne 0 ] && [ -n "$E2E_TMP" ]; then
    [ -f "$E2E_TMP/app.log" ] && sed 's/^/  app: /' "$E2E_TMP/app.log" | tail -20
    [ -f "$E2E_TMP/pulse.log" ] && sed 's/^/  sound server: /' "$E2E_TMP/pulse.log" | tail -10
    [ -f "$E2E_TMP/sound.log" ] && sed 's/^/  sound: /' "$E2E_TMP/sound.log" | tail -25
  fi
  e2e_teardown
  return "$ok"
}

if [ $# -gt 0 ]; then
  cases=("$@")
else
  mapfile -t cases < <(declare -F | awk '{print $3}' | grep '^case_' | sort)
fi
passed=0 failed=0 again=()
for c in "${cases[@]}"; do
  if ! declare -F "$c" >/dev/null; then
    echo "FAIL $c: no such case"; failed=$((failed + 1)); continue
  fi
  if [ -n "${E2E_ONLY:-}" ] && [[ "$c" != *"$E2E_ONLY"* ]]; then continue; fi
  rm -f "$RESULTS/$c.retried"
  echo "== $c"
  run_case "$c"
  if [ $? -eq 0 ]; then
    echo "ok   $c"; passed=$((passed + 1))
    continue
  fi
  # A case may still fail on timing now and then on a busy machine: it
  # gets one more run, and one that passes only then is named in the
  # summary and counted in the test run's "e2e_retried" line.
  first=$E2E_LAST_FAIL
  echo "== $c (second run; the first: $first)"
  run_case "$c"
  if [ $? -eq 0 ]; then
    echo "ok   $c (second run)"; passed=$((passed + 1)); again+=("$c")
    echo "$first" >"$RESULTS/$c.retried"
  else
    echo "FAIL $c"; failed=$((failed + 1))
  fi
done
echo "e2e: $passed passed, $failed failed${again:+; passed only on a second run: ${again[*]}}"
echo "e2e_retried: ${#again[@]}"
[ "$failed" -eq 0 ]
