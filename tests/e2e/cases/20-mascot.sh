# The mascot's real services through the demonstration program: what it
# says reaches the sound card and can be understood, and a word spoken into
# the microphone while the listening key is held becomes its command.
# The program's output (stdout and stderr) goes to app.log, which the
# runner shows when a case fails.

AGENT_DEMO="$BUILD/bench/agent/agent_demo"

# Waits up to $3 seconds until the file $1 holds at least $4 (default 1)
# lines matching the pattern $2.
wait_lines() {
  local file=$1 pattern=$2 t=$(( $3 * 10 )) want=${4:-1} i
  for i in $(seq 1 "$t"); do
    [ "$(grep -c -- "$pattern" "$file" 2>/dev/null)" -ge "$want" ] && return 0
    sleep 0.1
  done
  return 1
}

case_mascot_speech_is_heard() {
  [ -x "$AGENT_DEMO" ] || fail "no $AGENT_DEMO"
  local wav="$E2E_TMP/said.wav" out="$E2E_TMP/app.log"
  parec --latency-msec=50 -d e2e_out.monitor --file-format=wav --rate=16000 --channels=1 "$wav" >/dev/null 2>&1 &
  local rec=$!
  sleep 0.5
  "$AGENT_DEMO" say "Look at the big elephant in the garden" 20000 >"$out" 2>&1 &
  APP_PID=$!
  local i code
  for i in $(seq 1 250); do app_running || break; sleep 0.1; done
  app_running && fail "agent_demo say did not end"
  wait "$APP_PID"; code=$?; APP_PID=""
  sleep 0.5
  kill "$rec" 2>/dev/null; wait "$rec" 2>/dev/null
  [ "$code" = 0 ] || fail "agent_demo say ended with $code"
  grep -q '^spoken$' "$out" || fail "the speech did not end by itself"
  local peak; peak=$(peak_level "$wav")
  echo "  peak: $peak"
  louder "$peak" 0.05 || fail "the recording is silent ($peak)"
  local heard
  heard=$("$BUILD/tools/listen/zorbelle-listen" --words elephant,painting,bingo "$wav" 2>>"$E2E_TMP/app.log")
  echo "  heard: $heard"
  [ "$heard" = elephant ] || fail "the recogniser heard '$heard', not 'elephant'"
}

# Holds the listening key while the WAV file $1 is played into the
# microphone; $2 is the number of this utterance (1, 2, ...). Prints the
# command the program reported for it.
speak_while_key_held() {
  local wav=$1 n=$2 out="$E2E_TMP/app.log"
  xdotool keydown 1
  wait_lines "$out" '^listening: on$' 5 "$n" || { xdotool keyup 1; fail "key 1 did not start listening"; }
  # The sound server takes a moment to deliver sound from a source just opened.
  sleep 1.5
  paplay -d e2e_mic "$wav"
  sleep 0.5
  xdotool keyup 1
  wait_lines "$out" '^listening: off$' 5 "$n" || fail "releasing key 1 did not end listening"
  wait_lines "$out" '^listencomplete$' 10 "$n" || fail "no listencomplete after utterance $n"
  grep '^command: ' "$out" | sed -n "${n}p"
}

# Peak level of what the microphone took in for utterance $1.
heard_peak() { grep '^heard: ' "$E2E_TMP/app.log" | sed -n "${1}p" | awk '{print $5}'; }

case_voice_command_while_key_held() {
  [ -x "$AGENT_DEMO" ] || fail "no $AGENT_DEMO"
  # Qt lists no monitor sources as inputs: a virtual microphone fed by the sink.
  pactl load-module module-remap-source master=e2e_mic.monitor source_name=virtmic >/dev/null ||
    fail "no virtual microphone"
  pactl set-default-source virtmic
  "$AGENT_DEMO" wav "I want a painting" "$E2E_TMP/painting.wav" || fail "no speech file"
  "$AGENT_DEMO" wav "good morning" "$E2E_TMP/morning.wav" || fail "no speech file"
  local out="$E2E_TMP/app.log"
  "$AGENT_DEMO" commands painting,symbol,you,bingo 40000 >"$out" 2>&1 &
  APP_PID=$!
  wait_lines "$out" '^ready$' 15 || fail "the window never had the keyboard"
  ! grep -q 'no microphone' "$out" || fail "the program found no microphone"

  local said
  said=$(speak_while_key_held "$E2E_TMP/painting.wav" 1)
  echo "  painting -> '$said'"
  [ "$said" = "command: painting" ] || fail "'I want a painting' gave '$said'"

  said=$(speak_while_key_held "$E2E_TMP/morning.wav" 2)
  echo "  morning -> '$said'"
  [ "$said" = "command: " ] || fail "'good morning' gave '$said'"
  # Other words, not silence, gave the empty command.
  local peak; peak=$(heard_peak 2)
  louder "$peak" 0.05 || fail "the microphone heard nothing of 'good morning' ($peak)"
  [ "$(grep -c '^command: ' "$out")" = 2 ] || fail "more commands than utterances"
  app_running || fail "program ended early"
}
