#!/usr/bin/env bash
# Start-up: from starting the process to the first frame of the splash
# (the host window mapped with the splash painted in it), on a first start
# (no first-run values in the store yet) and on the second start after it;
# and the peak memory of a run that reaches the main menu. Medians of
# several runs.
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/harness/lib.sh"

# Starts the program, waits for the splash's first frame and for the main
# menu, and ends it. Sets SEEN_MS (empty when no frame was seen), CPU_MS
# (the program's processor time until the frame: what a loaded machine
# does not change) and PEAK_KB.
# The splash's orange company line shows once the first frame is painted.
# frame_probe starts the program and polls the screen's pixels itself;
# STARTUP_PROBE=shell polls with xdotool and ImageMagick instead (three
# programs started a poll, which loads the machine and is coarser), for
# comparing the two.
start_once() {
  if [ "${STARTUP_PROBE:-}" = shell ]; then start_once_shell; else start_once_probe; fi
}

start_once_probe() {
  rm -f "$E2E_TMP/probe"
  "$BUILD/bench/startup/frame_probe" 80 100 640 100 FF8000 "$E2E_TMP/probe" -- "$BUILD/zorbelle" >/dev/null 2>&1 &
  local probe=$! t
  for t in $(seq 1 2000); do
    grep -q '^seen_ms' "$E2E_TMP/probe" 2>/dev/null && break
    kill -0 "$probe" 2>/dev/null || break
    sleep 0.01
  done
  sleep 3 # on to the main menu
  kill -TERM $(pgrep -P "$probe") 2>/dev/null
  wait "$probe" 2>/dev/null
  SEEN_MS=$(awk '$1 == "seen_ms" {print $2}' "$E2E_TMP/probe" 2>/dev/null)
  CPU_MS=$(awk '$1 == "cpu_ms" {print $2}' "$E2E_TMP/probe" 2>/dev/null)
  PEAK_KB=$(awk '$1 == "peak_kb" {print $2}' "$E2E_TMP/probe" 2>/dev/null)
}

start_once_shell() {
  local start seen="" t
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$E2E_TMP/mem" "$BUILD/zorbelle" >/dev/null 2>&1 &
  APP_PID=$!
  for t in $(seq 1 1000); do
    if xdotool search --onlyvisible --name '^Zorbelle' >/dev/null 2>&1 &&
       import -window root -crop 640x100+80+100 +repage "$E2E_TMP/f.png" 2>/dev/null &&
       [ "$(convert "$E2E_TMP/f.png" -fill black +opaque '#FF8000' -fill white -opaque '#FF8000' -format '%[fx:mean>0]' info:)" = 1 ]; then
      seen=$(date +%s%N); break
    fi
    sleep 0.005
  done
  sleep 3 # on to the main menu
  # Ending the program (not GNU time) lets time write its figure.
  kill -TERM $(pgrep -P "$APP_PID") 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=""
  SEEN_MS="" CPU_MS=""
  [ -n "$seen" ] && SEEN_MS=$(( (seen - start) / 1000000 ))
  PEAK_KB=""
  [ -s "$E2E_TMP/mem" ] && PEAK_KB=$(tail -1 "$E2E_TMP/mem")
}

runs=${STARTUP_RUNS:-5}
firsts=() seconds=() mems=() cpufirsts=() cpuseconds=()
for i in $(seq 1 $runs); do
  e2e_setup >/dev/null || exit 1
  dir="$E2E_TMP/cd"
  mkdir -p "$dir/oxel files/picwav/sentence"
  convert -size 8x8 xc:orange "BMP3:$dir/oxel files/picwav/sentence/a.bmp"
  reg drive set D "$dir" --type cdrom >/dev/null
  start_once # the first start writes the first-run values
  [ -n "$SEEN_MS" ] && firsts+=( "$SEEN_MS" )
  [ -n "$CPU_MS" ] && cpufirsts+=( "$CPU_MS" )
  start_once
  [ -n "$SEEN_MS" ] && seconds+=( "$SEEN_MS" )
  [ -n "$CPU_MS" ] && cpuseconds+=( "$CPU_MS" )
  [ -n "$PEAK_KB" ] && mems+=( "$PEAK_KB" )
  e2e_teardown
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "nan"}'; }
echo "# runs: first ${firsts[*]}; second ${seconds[*]} (load $(cut -d' ' -f1-3 /proc/loadavg))" >&2
echo "startup_to_splash_frame_first: $(median "${firsts[@]}") ms"
echo "startup_to_splash_frame_second: $(median "${seconds[@]}") ms"
if [ ${#cpufirsts[@]} -gt 0 ]; then
  echo "startup_cpu_to_splash_frame_first: $(median "${cpufirsts[@]}") ms"
  echo "startup_cpu_to_splash_frame_second: $(median "${cpuseconds[@]}") ms"
fi
echo "startup_peak_memory: $(( $(median "${mems[@]}") / 1024 )) MB"
