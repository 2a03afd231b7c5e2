#!/usr/bin/env bash
# make soak: the program played as a class would for SOAK_MINUTES minutes
# (default 120) on a private X server, sound server and accessibility bus
# (set up by the end-to-end harness), with a virtual microphone; prints
# the growth per hour of its memory, descriptors, threads and X resources.
#   tests/soak/run-soak.sh [BUILD]
# SOAK_WINDOWS (a comma-separated list of window names, e.g.
# frmletpic,pictoletter) plays only those; SOAK_WARMUP sets the warm-up in
# minutes (default 10); SOAK_SEED repeats a run's choices.
# Needs no root; the packages are those of scripts/packages.txt and
# scripts/packages-test.txt (make monkey and make soak install them).
set -uo pipefail
BUILD=$(cd "${1:-build}" && pwd)
SOAK=$(cd "$(dirname "$0")" && pwd)
# The harness the end-to-end cases and benchmarks share: lib.sh, atspi.py.
HARNESS_DIR=$(cd "${HARNESS_DIR:-$SOAK/../harness}" && pwd)
export BUILD HARNESS_DIR E2E_ATSPI=1 E2E_KEEP=1
source "$HARNESS_DIR/lib.sh"

harness_session soak "$BUILD/zorbelle" || exit 2
reg set HKLM "$DESKTOP_KEY" Scale 1 --type REG_DWORD >/dev/null

# The microphone: what is played into the sink e2e_mic comes out of its
# monitor, remapped as a source of its own (the program lists no monitor
# sources as inputs).
pactl load-module module-remap-source master=e2e_mic.monitor source_name=virtmic >/dev/null ||
  { echo "soak: no virtual microphone" >&2; exit 2; }
pactl set-default-source virtmic
mkdir -p "$E2E_TMP/logs"
for w in painting symbol you bingo; do
  espeak-ng -s 130 -w "$E2E_TMP/logs/$w.wav" "$w" || exit 2
done
espeak-ng -s 130 -w "$E2E_TMP/logs/other.wav" "the cat sat on the mat" || exit 2

echo "soak: files in $E2E_TMP/logs"
/usr/bin/python3 "$SOAK/soak.py" --program "$BUILD/zorbelle" \
  --logdir "$E2E_TMP/logs" --mic-sink e2e_mic --minutes "${SOAK_MINUTES:-120}" ${SOAK_SEED:+--seed "$SOAK_SEED"} \
  ${SOAK_WINDOWS:+--windows "$SOAK_WINDOWS"} ${SOAK_WARMUP:+--warmup-minutes "$SOAK_WARMUP"}
status=$?
keep="$E2E_TMP"
trap - EXIT
e2e_teardown
echo "soak: samples kept in $keep/logs/samples.csv"
exit $status
