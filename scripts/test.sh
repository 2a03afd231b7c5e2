#!/usr/bin/env bash
# The test run behind `make test`: builds and runs every test, then runs
# the unit tests again built with AddressSanitizer and
# UndefinedBehaviorSanitizer (that build runs beside the first pass, at the
# lowest priority; the test tools install while the program builds). Every
# part runs even when
# one before it failed, so that one run shows every failure. Ends with the
# time each part took and the end-to-end cases that passed only on a second
# run ("e2e_retried: N").
#   test.sh [all|normal|sanitize|sanitize-build]
# BUILD, SAN_BUILD, JOBS and CMAKE_FLAGS as in the Makefile.
set -uo pipefail
self=$(cd "$(dirname "$0")" && pwd)/$(basename "$0")
cd "$(dirname "$0")/.."
what=${1:-all}
BUILD=${BUILD:-build}
SAN_BUILD=${SAN_BUILD:-build-asan}
JOBS=${JOBS:-$(nproc)}
read -r -a flags <<<"${CMAKE_FLAGS:--DCMAKE_BUILD_TYPE=RelWithDebInfo}"
# The tests' builds fail on a compiler warning: a new one is fixed when it
# comes (the Debian compiler the tests run with is the one the code is
# kept clean for; `make run` does not turn warnings into errors).
werror=-DZORBELLE_WERROR=ON

status=0 times=()
# Runs a part, noting its time; a failed part fails the run.
part() {
  local name=$1 t0 rc
  shift
  t0=$(date +%s)
  echo "== $name"
  "$@"
  rc=$?
  times+=("$name: $(($(date +%s) - t0)) s$([ $rc -eq 0 ] || echo ", failed ($rc)")")
  [ $rc -eq 0 ] || status=1
  return $rc
}

# Tests run on the offscreen platform with a private data folder each
# (tests/main); ctest has two slots a processor (an end-to-end case, which
# mostly waits, takes one; a unit test program takes two), and
# shows the whole output of a failing entry (each names its failing cases).
# An end-to-end case that passed only on its second run is named under its
# line in ctest's output, with why its first run failed.
run_ctest() {
  local dir=$1
  shift
  (cd "$dir" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$((JOBS * 2))" --timeout 1800 "$@") |
    while IFS= read -r line; do
      printf '%s\n' "$line"
      if [[ $line =~ Test\ +#[0-9]+:\ e2e\.([A-Za-z0-9_]+)\ .*Passed ]] &&
         [ -f "$dir/e2e-results/case_${BASH_REMATCH[1]}.retried" ]; then
        echo "        ^ passed only on its second run; the first: $(head -1 "$dir/e2e-results/case_${BASH_REMATCH[1]}.retried")"
      fi
    done
  return "${PIPESTATUS[0]}"
}

# The sanitizer build is for the sanitizers' reports: line tables are
# enough for their stacks.
san_configure() {
  cmake -S . -B "$SAN_BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZORBELLE_SANITIZE=ON -DZORBELLE_PCH=ON \
    -DCMAKE_C_FLAGS_DEBUG=-g1 -DCMAKE_CXX_FLAGS_DEBUG=-g1 "$werror"
}
san_build() { cmake --build "$SAN_BUILD" -j "$JOBS"; }
if [ "$what" = sanitize-build ]; then
  san_configure && san_build
  exit
fi

# The tools only running the tests needs (an X server, a sound server, OCR,
# a browser...) install while the program builds when that needs no
# password; otherwise they install first, with sudo asking on the terminal.
deps_pid=""
if [ "$what" = all ] || [ "$what" = normal ]; then
  deps_log="$BUILD.deps.log"
  mkdir -p "$(dirname "$deps_log")"
  if [ "$(id -u)" -eq 0 ] || sudo -n true 2>/dev/null; then
    (
      t0=$(date +%s)
      bash scripts/install-deps.sh test >"$deps_log" 2>&1
      echo "$(($(date +%s) - t0)) $?" >"$deps_log.done"
    ) &
    deps_pid=$!
  else
    part "install the test tools" bash scripts/install-deps.sh test
  fi
fi
test_tools_installed() {
  [ -n "$deps_pid" ] || return 0
  wait "$deps_pid"
  deps_pid=""
  local took rc
  read -r took rc <"$deps_log.done"
  echo "== install the test tools (beside the build, $took s)"
  cat "$deps_log"
  times+=("install the test tools, beside the build: $took s$([ "$rc" = 0 ] || echo ", failed ($rc)")")
  [ "$rc" = 0 ] || status=1
  return "$rc"
}

# With both passes, the sanitizer build runs beside the normal build and
# its tests at the lowest priority: it takes only the processor time they
# leave (links, the end-to-end cases' waits), so the run ends sooner and
# the normal pass is not slowed. Its output is shown when it is done.
san_pid=""
if [ "$what" = all ]; then
  san_log="$SAN_BUILD.log"
  mkdir -p "$(dirname "$san_log")"
  (
    t0=$(date +%s)
    nice -n 19 bash "$self" sanitize-build >"$san_log" 2>&1
    rc=$?
    echo "$(($(date +%s) - t0)) $rc" >"$san_log.done"
  ) &
  san_pid=$!
fi

if [ "$what" = all ] || [ "$what" = normal ]; then
  if part "configure $BUILD" cmake -S . -B "$BUILD" -G Ninja "${flags[@]}" "$werror" &&
     part "build $BUILD" cmake --build "$BUILD" -j "$JOBS"; then
    test_tools_installed
    part "tests in $BUILD" run_ctest "$BUILD"
  fi
fi
test_tools_installed

san_built() {
  if [ -n "$san_pid" ]; then
    wait "$san_pid"
    local took rc
    read -r took rc <"$san_log.done"
    echo "== configure and build $SAN_BUILD (beside the normal pass, $took s)"
    # The whole log when it failed, else its last lines.
    if [ "$rc" = 0 ]; then tail -3 "$san_log"; else cat "$san_log"; fi
    times+=("configure and build $SAN_BUILD, beside the normal pass: $took s$([ "$rc" = 0 ] || echo ", failed ($rc)")")
    [ "$rc" = 0 ] || status=1
    return "$rc"
  fi
  part "configure $SAN_BUILD" san_configure && part "build $SAN_BUILD" san_build
}

if [ "$what" = all ] || [ "$what" = sanitize ]; then
  # The unit and window tests again under the sanitizers (the end-to-end
  # cases and the media tree's build stay with the normal build; the
  # sanitizer build leaves out the benchmarks). Leak checks are off: Qt and
  # the sound server keep process-lifetime allocations.
  if san_built; then
    ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 part "tests in $SAN_BUILD" run_ctest "$SAN_BUILD" -E '^MediaTree\.'
  fi
fi

echo "== times"
printf '%s\n' "${times[@]}"
if [ "$what" != sanitize ] && [ -d "$BUILD/e2e-results" ]; then
  bash tests/e2e/run-e2e.sh "$BUILD" --summary
fi
exit $status
