#!/usr/bin/env bash
# make fuzz: builds the fuzz targets with clang, libFuzzer, AddressSanitizer
# and UndefinedBehaviorSanitizer in build-fuzz/ and runs each for
# FUZZ_SECONDS (default 60) from its seeds in fuzz/corpus/<name> and the
# inputs in fuzz/regressions/<name>, printing one line per target:
#     fuzz_<name>: <runs> runs, <crashes> crashes
# A crash, a sanitizer report, a failed check, memory of a run not given
# back, an input taking more than 10 s or a process above 2 GB fails the
# run; the input that did it is kept in build-fuzz/fuzz-runs/<name>/artifacts.
# What a target finds stays in build-fuzz/fuzz-runs/<name>/corpus and is
# fuzzed further at the next run.
#
# FUZZ_TARGETS="wave midi" runs only those; FUZZ_BUILD names the build folder.
set -uo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-60}
jobs=${JOBS:-$(nproc)}

cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCMAKE_C_FLAGS_DEBUG="-g -O1" -DCMAKE_CXX_FLAGS_DEBUG="-g -O1" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link" -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link" \
  -DZORBELLE_SANITIZE=ON -DZORBELLE_LIBFUZZER=ON -DZORBELLE_PCH=OFF -DZORBELLE_UNITY=OFF >"$build.configure.log" 2>&1 \
  || { cat "$build.configure.log"; exit 1; }
rm -f "$build.configure.log"
cmake --build "$build" -j "$jobs" --target fuzz_targets || exit 1

if [ -n "${FUZZ_TARGETS:-}" ]; then
  read -r -a names <<<"$FUZZ_TARGETS"
else
  names=()
  for f in "$src"/fuzz/targets/fuzz_*.cpp; do
    n=$(basename "$f" .cpp)
    names+=("${n#fuzz_}")
  done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:allocator_may_return_null=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$src/fuzz/lsan.supp:print_suppressions=0}
export QT_QPA_PLATFORM=offscreen

failed=0
for name in "${names[@]}"; do
  bin=$(find "$build" -type f -name "fuzz_$name" -perm -u+x | head -n 1)
  if [ -z "$bin" ]; then
    echo "fuzz_$name: no such target"
    failed=1
    continue
  fi
  work="$build/fuzz-runs/$name"
  rm -rf "$work/artifacts"
  mkdir -p "$work/corpus" "$work/artifacts"
  dirs=("$work/corpus")
  for d in "$src/fuzz/corpus/$name" "$src/fuzz/regressions/$name"; do
    [ -d "$d" ] && dirs+=("$d")
  done
  "$bin" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
    -print_final_stats=1 -close_fd_mask=3 -artifact_prefix="$work/artifacts/" "${dirs[@]}" >"$work/log" 2>&1
  status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/log" | tail -n 1)
  crashes=$(find "$work/artifacts" -type f | wc -l)
  [ $status -ne 0 ] && [ "$crashes" -eq 0 ] && crashes=1
  echo "fuzz_$name: ${runs:-0} runs, $crashes crashes"
  if [ $status -ne 0 ] || [ "$crashes" -ne 0 ]; then
    failed=1
    find "$work/artifacts" -type f -printf '  kept %p\n'
    grep -m 2 -E '(ERROR: |SUMMARY: |runtime error|fuzz: check failed|ALARM: )' "$work/log" \
      | sed 's/^/  /'
    echo "  log: $work/log"
  fi
done
exit $failed
