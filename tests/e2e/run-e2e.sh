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

passed=0 failed=0
for file in "$HERE"/cases/*.sh; do
  source "$file"
done
for c in $(declare -F | awk '{print $3}' | grep '^case_' | sort); do
  if [ -n "${E2E_ONLY:-}" ] && [[ "$c" != *"$E2E_ONLY"* ]]; then continue; fi
  echo "== $c"
  if e2e_setup && ( set -e; "$c" ); then
    echo "ok   $c"; passed=$((passed + 1))
  else
    echo "FAIL $c"; failed=$((failed + 1))
    [ -n "$E2E_TMP" ] && [ -f "$E2E_TMP/app.log" ] && sed 's/^/  app: /' "$E2E_TMP/app.log" | tail -20
  fi
  e2e_teardown
done
echo "e2e: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
