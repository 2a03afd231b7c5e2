# The harness that the end-to-end cases (tests/e2e) and the benchmarks
# (bench/*.sh) share: a private X server, a private PulseAudio server with
# a null sink (what the program plays can be recorded from its monitor), a
# private session and accessibility bus, a private settings store, the
# media tree, and helpers to drive and look at the real program.
# The caller sets BUILD (the build folder).

HARNESS=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

E2E_TMP=""
XVFB_PID=""
APP_PID=""
DBUS_PID=""

e2e_setup() {
  E2E_TMP=$(mktemp -d /tmp/zorbelle-e2e.XXXXXX)
  export XDG_DATA_HOME="$E2E_TMP/data" XDG_CONFIG_HOME="$E2E_TMP/config"
  export XDG_RUNTIME_DIR="$E2E_TMP/run" HOME="$E2E_TMP/home"
  # The program notes what it plays there: shown when a case fails.
  export ZORBELLE_SOUND_TRACE="$E2E_TMP/sound.log"
  # Drives a package set up for the whole machine stay out of the cases.
  export XDG_CONFIG_DIRS="$E2E_TMP/xdg"
  mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR" "$HOME"
  chmod 700 "$XDG_RUNTIME_DIR"
  xvfb_start 1024x768x24 || return 1
  pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
    --load="module-native-protocol-unix" \
    --load="module-null-sink sink_name=e2e_out" \
    --load="module-null-sink sink_name=e2e_mic" \
    >"$E2E_TMP/pulse.log" 2>&1
  local i
  # The server answers once its protocol module is up; the sinks are waited
  # for too, and the defaults set until the server reports them.
  for i in $(seq 1 50); do pactl list short sinks 2>/dev/null | grep -q e2e_mic && break; sleep 0.1; done
  for i in $(seq 1 20); do
    pactl set-default-sink e2e_out >/dev/null 2>&1
    # The microphone is the monitor of a second sink: a test plays speech into it.
    pactl set-default-source e2e_mic.monitor >/dev/null 2>&1
    [ "$(pactl get-default-sink 2>/dev/null)" = e2e_out ] &&
      [ "$(pactl get-default-source 2>/dev/null)" = e2e_mic.monitor ] && break
    sleep 0.1
  done
  # A private session bus: the program's controls are found by their
  # accessible names over the accessibility bus (the end-to-end run turns it
  # on; benchmarks measure the program without it).
  [ "${E2E_ATSPI:-0}" = 1 ] || { unset QT_QPA_PLATFORM; return 0; }
  local bus
  bus=$(dbus-daemon --session --fork --nopidfile --print-address=1 --print-pid=1 2>>"$E2E_TMP/dbus.log") || return 1
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<<"$bus")
  DBUS_PID=$(sed -n 2p <<<"$bus")
  # Started before the program: Qt joins the accessibility bus only when it
  # is there at start-up.
  dbus-send --session --print-reply --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
  unset QT_QPA_PLATFORM
  return 0
}

# Starts a private X server with one monitor of the size $1 (WxHxDepth).
xvfb_start() {
  rm -f "$E2E_TMP/display"
  # Keys repeat as on a real desktop: a held listening key sends release and
  # press pairs that the program must not take for a real release.
  # The server picks a free display itself, so runs side by side never share one.
  # -noreset: by default the server resets whenever its last client leaves
  # (the check below, the accessibility bus launcher), and a program that
  # connects during that reset is refused ("could not connect to display").
  Xvfb -displayfd 3 -screen 0 "$1" -nolisten tcp -noreset 3>"$E2E_TMP/display" >"$E2E_TMP/xvfb.log" 2>&1 &
  XVFB_PID=$!
  # Until the server has named its display, no other one may answer in its
  # place: a display inherited from the caller or from this case's last
  # server would pass the check below and then vanish under the program.
  unset DISPLAY
  local i
  # A loaded machine can take many seconds to start a server.
  for i in $(seq 1 300); do
    [ -s "$E2E_TMP/display" ] && break
    kill -0 "$XVFB_PID" 2>/dev/null || break
    sleep 0.1
  done
  if [ -s "$E2E_TMP/display" ]; then
    export DISPLAY=":$(head -1 "$E2E_TMP/display")"
    for i in $(seq 1 100); do
      xdpyinfo >/dev/null 2>&1 && break
      sleep 0.1
    done
  fi
  if [ -z "${DISPLAY:-}" ] || ! xdpyinfo >/dev/null 2>&1; then
    kill "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
    echo "e2e: the X server did not start: $(tail -3 "$E2E_TMP/xvfb.log" 2>/dev/null)" >&2
  fi
  [ -n "$XVFB_PID" ] || { echo "e2e: no X server" >&2; return 1; }
  [ -z "${E2E_WM:-}" ] || wm_start
}

# E2E_WM=COMMAND (openbox, metacity, xfwm4...) runs the cases under that
# window manager instead of on a bare X server: the test run uses none, a
# developer tries the program's handling of other programs' windows under
# real ones. Waits until the manager announces itself on the root window.
wm_start() {
  ${E2E_WM} >"$E2E_TMP/wm.log" 2>&1 &
  local i
  for i in $(seq 1 300); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
    sleep 0.1
  done
  echo "e2e: the window manager '${E2E_WM}' did not start" >&2
  return 1
}

# Gives the case a monitor of another size (before the program starts).
e2e_monitor() {
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  xvfb_start "$1"
}

e2e_teardown() {
  app_stop
  # A case runs in a subshell: what it started there (the program, an X
  # server of another size, a capture) is not known here by its pid, but it
  # carries the case's runtime folder in its environment.
  local pid
  if [ -n "$E2E_TMP" ]; then
    for pid in $(grep -lzxF "XDG_RUNTIME_DIR=$E2E_TMP/run" /proc/[0-9]*/environ 2>/dev/null | cut -d/ -f3); do
      [ "$pid" != $$ ] && kill "$pid" 2>/dev/null
    done
  fi
  pulseaudio --kill >/dev/null 2>&1
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  # The accessibility bus launcher leaves with its session bus.
  [ -n "$DBUS_PID" ] && kill "$DBUS_PID" 2>/dev/null
  wait 2>/dev/null
  [ -n "$E2E_TMP" ] && [ -z "${E2E_KEEP:-}" ] && rm -rf "$E2E_TMP"
  E2E_TMP=""; XVFB_PID=""; DBUS_PID=""
}

# The media tree built from the project's recipes, in the build folder:
# prints its path. One tree serves a whole test run, unit and end-to-end
# cases alike: when ZORBELLE_MEDIA_TREE names a built tree (the test run
# builds it once before the cases that need it) it is used as it stands;
# otherwise it is built or brought up to date here.
e2e_media_tree() {
  local tree="${ZORBELLE_MEDIA_TREE:-}"
  if [ -n "$tree" ] && [ -d "$tree/oxel files" ]; then echo "$tree"; return 0; fi
  tree="$BUILD/test-media/tree"
  "$BUILD/tools/media/zorbelle-media" build "$tree" --quiet >/dev/null || { echo "media build failed" >&2; return 1; }
  echo "$tree"
}

# zorbelle-reg on the private store.
reg() { "$BUILD/tools/reg/zorbelle-reg" "$@"; }

# A long run outside the test run (the monkey, the soak): checks that the
# program $2 is built, starts the private servers (stopped when the shell
# ends) and registers the media tree as drive D. $1 names the run in its
# messages.
harness_session() {
  [ -x "$2" ] || { echo "$1: no $2" >&2; return 2; }
  e2e_setup || { echo "$1: the private servers did not start" >&2; return 2; }
  trap 'e2e_teardown' EXIT
  local tree
  tree=$(e2e_media_tree) || return 2
  reg drive set D "$tree" --type cdrom >/dev/null || return 2
}

# The cases click at virtual-screen pixels: unless a case chose a scale, the
# host window shows the screen at scale 1 at the monitor's top left.
DESKTOP_KEY='Software\Zorbelle\Platform\Desktop'

app_start() {
  reg query HKLM "$DESKTOP_KEY" Scale >/dev/null 2>&1 || reg set HKLM "$DESKTOP_KEY" Scale 1 --type REG_DWORD >/dev/null
  "$BUILD/zorbelle" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
}

app_running() { [ -n "$APP_PID" ] && kill -0 "$APP_PID" 2>/dev/null; }

# Waits up to $1 seconds for the program to end; its exit code goes to
# APP_EXIT ("running" when it has not ended). Not for $(...): the program
# is a child of the case's own shell.
app_wait_exit() {
  local t=$(( ${1:-10} * 10 )) i
  for i in $(seq 1 "$t"); do
    app_running || break
    sleep 0.1
  done
  if app_running; then APP_EXIT=running; return 1; fi
  APP_EXIT=0
  wait "$APP_PID" || APP_EXIT=$?
  APP_PID=""
  return 0
}

app_stop() {
  if app_running; then kill "$APP_PID" 2>/dev/null; wait "$APP_PID" 2>/dev/null; fi
  APP_PID=""
}

# Waits up to $1 seconds for the host window (its title is the program's).
wait_window() {
  local t=$(( ${1:-10} * 10 )) i
  for i in $(seq 1 "$t"); do
    xdotool search --name '^Zorbelle' >/dev/null 2>&1 && return 0
    sleep 0.1
  done
  return 1
}

# The host window's place and size: sets HOST_X, HOST_Y, HOST_W, HOST_H.
host_geometry() {
  local id; id=$(xdotool search --onlyvisible --name '^Zorbelle' | head -1)
  [ -n "$id" ] || return 1
  eval "$(xdotool getwindowgeometry --shell "$id" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=/HOST_\1=/p')"
  HOST_W=$HOST_WIDTH HOST_H=$HOST_HEIGHT
}

screenshot() { import -window root "$1" 2>/dev/null; }

# Text recognised in a screenshot (crop given as WxH+X+Y, optional).
ocr() {
  local img=$1 crop=${2:-}
  local src="$img"
  if [ -n "$crop" ]; then
    src="$E2E_TMP/ocr-crop.png"
    convert "$img" -crop "$crop" +repage -resize 200% "$src"
  fi
  tesseract "$src" - 2>/dev/null
}

# Records what the program plays for $2 seconds into the WAV file $1.
# Raw samples are written as they come and made a WAV file at the end: a
# capture's WAV header is completed only when it ends cleanly, and a capture
# that never got going is started again rather than left silent. Small
# fragments: by default the server hands a capture over two seconds at a
# time, and what it has not handed over when the capture stops is lost.
record_output() {
  local wav=$1 raw="$1.raw" end pid try i
  end=$(awk -v s="$2" -v now="$(date +%s.%N)" 'BEGIN { printf "%.3f", now + s }')
  : >"$raw"
  for try in 1 2 3; do
    parec --raw --format=s16le --rate=16000 --channels=1 --latency-msec=50 -d e2e_out.monitor \
      >>"$raw" 2>/dev/null &
    pid=$!
    # A server with nothing playing wakes up to two seconds later.
    for i in $(seq 1 30); do
      [ -s "$raw" ] && break
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    [ -s "$raw" ] && break
    echo "  capture: no samples after three seconds (try $try)" >&2
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
    pid=""
  done
  local left
  left=$(awk -v u="$end" -v now="$(date +%s.%N)" 'BEGIN { d = u - now; printf "%.3f", (d > 0 ? d : 0) }')
  sleep "$left"
  if [ -n "$pid" ]; then
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null || true
  fi
  sox -t raw -r 16000 -e signed -b 16 -c 1 "$raw" "$wav"
  rm -f "$raw"
}

# Seconds of sound (above 1 %) in a WAV file, leading and trailing silence cut.
sound_seconds() {
  sox "$1" -n silence 1 0.05 1% reverse silence 1 0.05 1% reverse stat 2>&1 |
    awk '/Length \(seconds\)/ {print $3}'
}

# Fails the case unless the capture $3 holds the recording $2 whole: as
# long as it, from $4 seconds shorter to $5 seconds longer. $1 names it.
expect_heard_whole() {
  local what=$1 want got
  want=$(sound_seconds "$2")
  got=$(sound_seconds "$3")
  echo "  $what: ${got}s heard, recording ${want}s"
  awk -v g="${got:-0}" -v w="${want:-99}" -v below="$4" -v above="$5" \
    'BEGIN { exit !(g > w - below && g < w + above) }' && return 0
  sound_state "$3"
  fail "$what not heard whole (${got}s of ${want}s)"
}

# What the capture $1, the sound server and the program's threads looked
# like, for a sound not heard.
sound_state() {
  sox "$1" -n stat 2>&1 | awk '/Length|Maximum amplitude/ { print "  capture: " $0 }'
  pactl list sink-inputs 2>&1 | grep -E 'Sink Input|Sink:|Corked|Mute|Volume: front|Buffer Latency|Sink Latency|application.name' |
    sed 's/^[[:space:]]*/  stream: /'
  pactl list sinks short 2>&1 | sed 's/^/  sink: /'
  app_running || return 0
  local t
  for t in /proc/"$APP_PID"/task/*; do
    echo "  thread: $(cat "$t/comm" 2>/dev/null) $(awk '{print $3}' "$t/stat" 2>/dev/null) $(cat "$t/wchan" 2>/dev/null)"
  done
  command -v gdb >/dev/null || return 0
  timeout 30 gdb -p "$APP_PID" -batch -nx -ex 'set pagination off' -ex 'thread apply all bt 6' 2>/dev/null |
    grep -E '^(Thread|#)' | sed 's/^/  stack: /' | cut -c1-160
}

# Waits up to $1 seconds until the mascot is silent: every speech the
# program started has stopped (its sound trace says so).
wait_speech_done() {
  local i plays stops
  for i in $(seq 1 $(($1 * 10))); do
    plays=$(grep -c ' speech plays' "$ZORBELLE_SOUND_TRACE" 2>/dev/null)
    stops=$(grep -c ' speech stops' "$ZORBELLE_SOUND_TRACE" 2>/dev/null)
    [ "${plays:-0}" -le "${stops:-0}" ] && return 0
    sleep 0.1
  done
  return 1
}

# Peak level (0..1) of a WAV file.
peak_level() { sox "$1" -n stat 2>&1 | awk '/Maximum amplitude/ {print $3}'; }
# Whether the level $1 (a peak_level; empty counts as silence) is above $2.
louder() { awk -v p="${1:-0}" -v l="$2" 'BEGIN { exit !(p > l) }'; }

# Ends the running case (each case runs in a subshell).
fail() { echo "FAIL: $*" >&2; exit 1; }

# The screen box "x y w h" of the program's showing control named $1,
# waiting up to $2 seconds (default 5) for it to show.
atspi_box() {
  local t=$(( ${2:-5} * 5 )) i
  for i in $(seq 1 "$t"); do
    /usr/bin/python3 "$HARNESS/atspi.py" box "$1" "${APP_PID:-0}" 2>/dev/null && return 0
    sleep 0.2
  done
  echo "no control named \"$1\" showing" >&2
  return 1
}

# Clicks the middle of the control named $1 with button $2 (default 1).
atspi_click() {
  local x y w h
  read -r x y w h <<<"$(atspi_box "$1")" || return 1
  [ -n "$h" ] || return 1
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.2 click "${2:-1}"
}

# Every showing control of the program: role, name and box (to write a case).
atspi_names() { /usr/bin/python3 "$HARNESS/atspi.py" names "${APP_PID:-0}"; }
