# Catch the Letter and Listen and Speak end to end, opened from the hub as
# a child opens them: the mascot dragged onto the letter says its name, and
# words spoken into the microphone with the "1" key held drive the lesson.
# Uses menu_start and menu_point (30-mainmenu.sh), atspi_* (tests/harness/lib.sh).

VOICE_DEMO="$BUILD/bench/agent/agent_demo"

# The main menu's bead figure opens the hub; the hub's entry $1 opens its
# window, whose control $2 then shows.
voice_open_from_hub() {
  local x y
  read -r x y <<<"$(menu_point 133 524)" # the beads
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  atspi_click "$1" || fail "the hub did not open (no $1)"
  atspi_box "$2" 10 >/dev/null || fail "$1 did not open its window (no $2)"
}

# The caption of the label $1.
voice_caption() { /usr/bin/python3 "$HARNESS/atspi.py" text "$1" "$APP_PID" 2>/dev/null | sed -n 2p; }

# Waits up to $3 seconds until the label $1 shows the caption $2.
voice_wait_caption() {
  local t=$(( $3 * 5 )) i
  for i in $(seq 1 "$t"); do
    [ "$(voice_caption "$1")" = "$2" ] && return 0
    sleep 0.2
  done
  return 1
}

# The box "x y w h" of the mascot on the screen (the taskbar's button of
# the same name left out).
voice_mascot_box() {
  atspi_names | awk -F'\t' '$2 == "Pemmick" && $1 != "push button" {print $3; exit}'
}

# The command words (comma separated) the recogniser hears in the WAV file $1.
voice_heard() { "$BUILD/tools/listen/zorbelle-listen" --words "$2" "$1" 2>>"$E2E_TMP/app.log"; }

case_voice_catch_the_letter_says_its_name() {
  menu_start
  sleep 4 # the splash has gone
  voice_open_from_hub Imgcatch Label1
  [ "$(voice_caption Label1)" = A ] || fail "the first letter is not A"
  local lx ly lw lh mx my mw mh
  read -r lx ly lw lh <<<"$(atspi_box Label1)"
  sleep 1.5 # the mascot has come to its place
  # The welcome first: the letter said after the catch is listened for alone.
  wait_speech_done 20 || fail "the mascot's welcome did not end"
  read -r mx my mw mh <<<"$(voice_mascot_box)"
  [ -n "$mh" ] || fail "no mascot on the screen"
  screenshot "$E2E_TMP/catch-before.png"

  # The mascot's top left corner is brought to the letter's top left
  # corner (the window's outer place counts, so a little above it).
  record_output "$E2E_TMP/caught.wav" 8 &
  local rec=$!
  local gx=$((mw / 2)) gy=$((mh / 3))
  xdotool mousemove $((mx + gx)) $((my + gy)) sleep 0.2 mousedown 1
  local i
  for i in 1 2 3 4 5 6 7 8; do
    xdotool mousemove $((mx + gx + (lx - mx) * i / 8)) $((my + gy + (ly - 10 - my) * i / 8)) sleep 0.05
  done
  xdotool mouseup 1
  wait "$rec"
  local peak; peak=$(peak_level "$E2E_TMP/caught.wav")
  echo "  peak of the catch: $peak"
  louder "$peak" 0.05 || fail "the caught letter was not said ($peak)"
  local heard; heard=$(voice_heard "$E2E_TMP/caught.wav" ape,bingo,window)
  echo "  heard: '$heard'"
  if [ "$heard" != ape ]; then
    # Kept for a look at what the capture held.
    cp "$E2E_TMP/caught.wav" "$BUILD/e2e-results/catch-not-heard-$(date +%s).wav" 2>/dev/null
    fail "the mascot did not say 'ay', 'ape' for A (heard '$heard')"
  fi
  voice_wait_caption Label1 B 4 || fail "no B after the catch (shows '$(voice_caption Label1)')"
  screenshot "$E2E_TMP/catch-after.png"
  app_running || fail "program ended"
}

# Holds the "1" key while the WAV file $1 is played into the microphone.
voice_say() {
  xdotool keydown 1
  # The sound server takes a moment to deliver sound from a source just opened.
  sleep 1.2
  paplay -d e2e_mic "$1"
  sleep 0.3
  xdotool keyup 1
}

# Waits up to $2 seconds for the teacher's debug line to name the command $1.
voice_wait_heard() {
  local i
  for i in $(seq 1 $(($2 * 5))); do
    grep -q "voice: heard: .* command: $1 " "$E2E_TMP/app.log" && return 0
    sleep 0.2
  done
  return 1
}

# Shows the last debug line on what was heard.
voice_last_heard() { grep 'voice:' "$E2E_TMP/app.log" | tail -1 | cut -c1-200 | sed 's/^/  /' || true; }

# The sound of the next second or so: what the mascot says after a command.
voice_said_after() {
  record_output "$E2E_TMP/$1.wav" "$2" &
  local rec=$!
  voice_say "$3"
  wait "$rec"
  voice_heard "$E2E_TMP/$1.wav" "$4"
}

# Writes the speech of the text $1 to the WAV file $2 in a child-like voice:
# a high female voice of espeak-ng (another synthesiser than the mascot's),
# its pitch and formants raised $3 semitones more (a child's shorter vocal
# tract).
voice_child_wav() {
  espeak-ng -v en+f2 -s 130 -p 80 -w "$2.voice.wav" "$1" || return 1
  sox -V1 "$2.voice.wav" -r 16000 -c 1 "$2" pitch "$(($3 * 100))" || return 1
}

case_voice_listen_and_speak_by_voice() {
  [ -x "$VOICE_DEMO" ] || fail "no $VOICE_DEMO"
  # Each command once as a child might say it.
  voice_child_wav "painting" "$E2E_TMP/painting.wav" 2 || fail "no speech file"
  voice_child_wav "um, symbol" "$E2E_TMP/symbol.wav" 2 || fail "no speech file"
  voice_child_wav "you" "$E2E_TMP/you.wav" 2 || fail "no speech file"
  voice_child_wav "bingo!" "$E2E_TMP/bingo.wav" 2 || fail "no speech file"
  "$VOICE_DEMO" wav "the cat sat on the mat" "$E2E_TMP/other.wav" || fail "no speech file"
  # A teacher's debug line names what was heard and how sure the recogniser was.
  export ZORBELLE_VOICE_DEBUG=1
  menu_start
  sleep 4
  voice_open_from_hub Imglisten Lblletter
  sleep 1.5 # the mascot's introduction of the window is over
  [ "$(voice_caption Lblletter)" = A ] || fail "the first letter is not A"

  # The default source is the monitor of a sink, which is no microphone:
  # the program says so, naming it.
  voice_say "$E2E_TMP/painting.wav"
  local i
  for i in $(seq 1 20); do grep -q 'no microphone' "$E2E_TMP/app.log" && break; sleep 0.2; done
  grep 'no microphone' "$E2E_TMP/app.log" | sed 's/^/  /'
  grep -q 'no microphone: voice commands are not heard (the default source "e2e_mic.monitor"' "$E2E_TMP/app.log" ||
    fail "the missing microphone's line does not name the source looked at"

  # A microphone chosen while the program runs is used at the next press.
  # Qt lists no monitor sources as inputs: a virtual microphone fed by the sink.
  pactl load-module module-remap-source master=e2e_mic.monitor source_name=virtmic >/dev/null ||
    fail "no virtual microphone"
  pactl set-default-source virtmic
  sleep 1
  local x y wd ht
  read -r x y wd ht <<<"$(atspi_box Frmlisten)" || fail "no listen window"
  local window="${wd}x${ht}+${x}+${y}"
  screenshot "$E2E_TMP/listen-before.png"

  voice_say "$E2E_TMP/painting.wav"
  # The first words wait for the recogniser's model to load.
  voice_wait_heard painting 20 || fail "'painting' was not heard"
  local changed
  for i in $(seq 1 20); do
    sleep 0.5
    screenshot "$E2E_TMP/listen-painted.png"
    changed=$(compare -metric AE "$E2E_TMP/listen-before.png" "$E2E_TMP/listen-painted.png" \
      -crop "$window" null: 2>&1 | awk '{print int($1)}' || true)
    [ "${changed:-0}" -gt 8000 ] && break
  done
  echo "  pixels changed by 'painting': $changed"
  voice_last_heard
  [ "${changed:-0}" -gt 8000 ] || fail "'painting' painted no picture"

  voice_say "$E2E_TMP/symbol.wav"
  atspi_box Lblrespond 8 >/dev/null || fail "'um, symbol' did not show the letter a second time"
  voice_last_heard

  # "you": the mascot says the letter's sounds.
  record_output "$E2E_TMP/you-said.wav" 6 &
  local rec=$!
  voice_say "$E2E_TMP/you.wav"
  voice_wait_heard you 8 || { voice_last_heard; fail "'you' was not heard"; }
  wait "$rec"
  local peak; peak=$(peak_level "$E2E_TMP/you-said.wav")
  echo "  peak after 'you': $peak"
  louder "$peak" 0.05 || fail "the mascot said nothing after 'you' ($peak)"

  local heard
  voice_say "$E2E_TMP/bingo.wav"
  voice_wait_caption Lblletter B 8 || fail "'bingo!' did not move on to B (shows '$(voice_caption Lblletter)')"

  # Under load the answer may take several seconds to come.
  heard=$(voice_said_after sorry 20 "$E2E_TMP/other.wav" sorry,painting,bingo)
  echo "  after other speech: '$heard'"
  [ "$heard" = sorry ] || fail "other speech did not get 'sorry' (heard '$heard')"
  [ "$(voice_caption Lblletter)" = B ] || fail "other speech changed the letter"
  grep -q 'Zorbelle: voice: heard: ' "$E2E_TMP/app.log" || fail "no line for the teacher on what was heard"
  app_running || fail "program ended"
}
