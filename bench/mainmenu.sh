#!/usr/bin/env bash
# The main menu while it animates: CPU used by the program (share of one
# core) and its memory, under Xvfb with the real media tree; and the time
# one tick of the figure timer takes. Medians of several runs.
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
HERE=$(cd "$(dirname "$0")/.." && pwd)
source "$HERE/tests/harness/lib.sh"

tree=$(e2e_media_tree) || exit 1

ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }
hz=$(getconf CLK_TCK)
cpus=() mems=()
for i in 1 2 3; do
  e2e_setup >/dev/null || exit 1
  reg drive set D "$tree" --type cdrom >/dev/null
  "$BUILD/zorbelle" >/dev/null 2>&1 &
  APP_PID=$!
  sleep 10 # splash gone, head swaying, figures drawing
  if app_running; then
    t0=$(ticks "$APP_PID"); s0=$(date +%s%N)
    sleep 10
    t1=$(ticks "$APP_PID"); s1=$(date +%s%N)
    cpus+=( "$(awk -v t="$((t1 - t0))" -v hz="$hz" -v ns="$((s1 - s0))" 'BEGIN { printf "%.1f", 100 * t / hz / (ns / 1e9) }')" )
    mems+=( "$(awk '/VmRSS/ {print int($2 / 1024)}' "/proc/$APP_PID/status")" )
  fi
  e2e_teardown
done
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {if (NR) print a[int((NR+1)/2)]; else print "nan"}'; }
echo "mainmenu_cpu: $(median "${cpus[@]}") %"
echo "mainmenu_memory: $(median "${mems[@]}") MB"
"$BUILD/bench/mainmenu/mainmenu_tick"
