# Ending from outside: the X server going away (as at logout) and the
# signals a session or a terminal sends. The program stops its sound and
# its workers, leaves the store readable, says one line and ends with 1 for
# a lost display and 0 for a signal; it never crashes.

# Lines the program wrote to its log.
app_log_lines() { wc -l <"$E2E_TMP/app.log"; }

# Fails unless the log grew by exactly the line $2 since it had $1 lines,
# and holds no report of a crash.
expect_one_line_since() {
  local before=$1 want=$2 added
  added=$(tail -n +"$((before + 1))" "$E2E_TMP/app.log")
  echo "  said: $added"
  [ "$added" = "$want" ] || fail "expected only '$want' at the end, got: $added"
  grep -qiE 'segmentation|core dumped|AddressSanitizer|runtime error|Assertion' "$E2E_TMP/app.log" \
    && fail "a crash was reported"
  return 0
}

# The store is left whole: the tool reads it and no journal is left open.
expect_store_whole() {
  reg query HKLM 'SOFTWARE\Kestrune\Oxel\font' font | grep -q 'Times New Roman' || fail "store not readable"
  ls "$XDG_DATA_HOME/zorbelle/" | grep -q -- '-journal$' && fail "a journal was left beside the store"
  return 0
}

# Waits up to $1 seconds for the program to play something audible.
expect_sound_playing() {
  local i peak=0
  # The program opens its sound stream once the splash's first frame is shown.
  for i in $(seq 1 50); do pactl list short sink-inputs | grep -q . && break; sleep 0.1; done
  pactl list short sink-inputs | grep -q . || fail "no sound stream"
  for i in $(seq 1 "$1"); do
    record_output "$E2E_TMP/before.wav" 1
    peak=$(peak_level "$E2E_TMP/before.wav")
    louder "$peak" 0.01 && break
  done
  echo "  peak before the end: $peak"
  louder "$peak" 0.01 || fail "nothing was playing"
}

case_lost_display_ends_with_one_line_and_status_one() {
  menu_start
  expect_sound_playing 25 # the main menu's introduction
  local before; before=$(app_log_lines)
  kill "$XVFB_PID" # the server is the setup's child, not this case's
  local i
  for i in $(seq 1 50); do kill -0 "$XVFB_PID" 2>/dev/null || break; sleep 0.1; done
  app_wait_exit 15 || fail "still running after the display went away"
  echo "  status: $APP_EXIT"
  [ "$APP_EXIT" = 1 ] || fail "status $APP_EXIT, not 1"
  expect_one_line_since "$before" "zorbelle: the display has gone away"
  expect_store_whole
}

case_sigterm_during_the_music_ends_with_status_zero() {
  menu_start
  sleep 3
  xdotool mousemove 96 106 sleep 0.2 click 1 # the letter: the first activity opens
  sleep 2
  xdotool mousemove 616 437 sleep 0.2 click 1 # back: the music comes within ten seconds
  expect_sound_playing 15
  local before; before=$(app_log_lines)
  kill -TERM "$APP_PID"
  app_wait_exit 15 || fail "still running after SIGTERM"
  echo "  status: $APP_EXIT"
  [ "$APP_EXIT" = 0 ] || fail "status $APP_EXIT, not 0"
  expect_one_line_since "$before" "zorbelle: ended by SIGTERM"
  expect_store_whole
}

case_sighup_and_sigint_end_with_status_zero() {
  local sig
  for sig in HUP INT; do
    menu_start
    sleep 3
    local before; before=$(app_log_lines)
    kill -"$sig" "$APP_PID"
    app_wait_exit 15 || fail "still running after SIG$sig"
    echo "  SIG$sig status: $APP_EXIT"
    [ "$APP_EXIT" = 0 ] || fail "status $APP_EXIT after SIG$sig, not 0"
    expect_one_line_since "$before" "zorbelle: ended by SIG$sig"
  done
  expect_store_whole
}
