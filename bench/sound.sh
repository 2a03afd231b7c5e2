#!/usr/bin/env bash
# Latency of the audible channel: the median time from play() to the sound
# reaching the sound server's mix, recorded from the monitor of a PulseAudio
# null sink. Starts a sound server when none runs (and stops it after).
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
probe=$build/bench/sound/sound_probe
[ -x "$probe" ] || { echo "# sound_probe is not built" >&2; exit 1; }
command -v pactl >/dev/null && command -v parec >/dev/null || { echo "# pulseaudio-utils missing" >&2; exit 1; }

started_pid=""
if ! pactl info >/dev/null 2>&1; then
  extra=()
  [ "$(id -u)" = 0 ] && extra=(--system=false)
  pulseaudio -D --exit-idle-time=-1 --disallow-exit "${extra[@]}" 2>/dev/null
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
  started_pid=$(pgrep -n -x pulseaudio || true)
fi
old_default=$(pactl get-default-sink 2>/dev/null || true)
module=$(pactl load-module module-null-sink sink_name=zbench_sink) || { echo "# no null sink" >&2; exit 1; }
pactl set-default-sink zbench_sink

cleanup() {
  [ -n "$old_default" ] && pactl set-default-sink "$old_default" 2>/dev/null
  pactl unload-module "$module" 2>/dev/null
  [ -n "$started_pid" ] && kill "$started_pid" 2>/dev/null
}
trap cleanup EXIT

"$probe" latency zbench_sink.monitor 9 2>/dev/null
