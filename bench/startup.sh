#!/usr/bin/env bash
# Start-up: from starting the process to the first frame of the splash
# (the host window mapped with the splash painted in it), on a first start
# (no first-run values in the store yet) and on the second start after it;
# and the peak memory of a run that reaches the main menu. Medians of
# several runs.
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/e2e/lib.sh"

# Starts the program, waits for the splash's first frame and for the main
# menu, and ends it. Sets SEEN_MS (empty when no frame was seen) and PEAK_KB.
start_once() {
  local start seen="" t
  start=$(date +%s%N)
  /usr/bin/time -f '%M' -o "$E2E_TMP/mem" "$BUILD/zorbelle" >/dev/null 2>&1 &
  APP_PID=$!
  for t in $(seq 1 1000); do
    # The splash's orange company line shows once the first frame is painted.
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
  SEEN_MS=""
  [ -n "$seen" ] && SEEN_MS=$(( (seen - start) / 1000000 ))
  PEAK_KB=""
  [ -s "$E2E_TMP/mem" ] && PEAK_KB=$(tail -1 "$E2E_TMP/mem")
}

runs=5
firsts=() seconds=() mems=()
for i in $(seq 1 $runs); do
  e2e_setup >/dev/null || exit 1
  dir="$E2E_TMP/cd"
  mkdir -p "$dir/oxel files/picwav/sentence"
  convert -size 8x8 xc:orange "BMP3:$dir/oxel files/picwav/sentence/a.bmp"
  reg drive set D "$dir" --type cdrom >/dev/null
  start_once # the first start writes the first-run values
  [ -n "$SEEN_MS" ] && firsts+=( "$SEEN_MS" )
  start_once
  [ -n "$SEEN_MS" ] && seconds+=( "$SEEN_MS" )
  [ -n "$PEAK_KB" ] && mems+=( "$PEAK_KB" )
  e2e_teardown
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "nan"}'; }
echo "startup_to_splash_frame_first: $(median "${firsts[@]}") ms"
echo "startup_to_splash_frame_second: $(median "${seconds[@]}") ms"
echo "startup_peak_memory: $(( $(median "${mems[@]}") / 1024 )) MB"
