# The first activity end to end: the main menu's letter opens it, the letter
# dragged onto its box sounds and shows its picture, the mascot explains
# the game when clicked, and "back" returns to the main menu, where the
# music starts again. Uses menu_start (30-mainmenu.sh).

case_first_activity_one_answer_and_back() {
  menu_start
  sleep 4 # the splash has gone
  xdotool mousemove 96 106 sleep 0.2 click 1 # the letter in the diamond
  sleep 1.5
  screenshot "$E2E_TMP/activity.png"
  ocr "$E2E_TMP/activity.png" 200x30+0+570 | grep -q 'Match the' || fail "the activity did not open"

  # Drag the "A" below the grid onto the "A" box, as a child does.
  record_output "$E2E_TMP/letter.wav" 5 &
  local rec=$!
  sleep 0.5
  xdotool mousemove 395 331 sleep 0.2 mousedown 1 sleep 0.1 mousemove 300 250 sleep 0.1 \
    mousemove 150 120 sleep 0.1 mousemove 35 54 sleep 0.2 mouseup 1
  sleep 0.6
  screenshot "$E2E_TMP/answer.png"
  wait "$rec"
  expect_heard_whole letter "$MENU_TREE/oxel files/picwav/A.wav" "$E2E_TMP/letter.wav" 0.5 1.0
  # The picture card is shown left of the drag box (a flat background before).
  local before after
  before=$(convert "$E2E_TMP/activity.png" -crop 280x200+30+300 +repage -format '%[fx:standard_deviation]' info:)
  after=$(convert "$E2E_TMP/answer.png" -crop 280x200+30+300 +repage -format '%[fx:standard_deviation]' info:)
  echo "  picture area deviation: $before -> $after"
  awk -v b="$before" -v a="$after" 'BEGIN { exit !(a > b + 0.08) }' || fail "no picture after the right answer"

  # The next letter has come; the child clicks the mascot and hears the game.
  sleep 2.5
  record_output "$E2E_TMP/help.wav" 12 &
  rec=$!
  sleep 0.5
  xdotool mousemove 197 420 sleep 0.2 click 1
  wait "$rec"
  local got; got=$(sound_seconds "$E2E_TMP/help.wav")
  echo "  help: ${got}s"
  awk -v g="${got:-0}" 'BEGIN { exit !(g > 4) }' || fail "the mascot's help was not heard (${got}s)"
  local heard
  heard=$("$BUILD/tools/listen/zorbelle-listen" --words letter,painting,bingo "$E2E_TMP/help.wav" 2>>"$E2E_TMP/app.log")
  echo "  heard: $heard"
  [ "$heard" = letter ] || fail "the help was not understood ('$heard')"

  # Back to the main menu: the music comes back within ten seconds.
  xdotool mousemove 616 437 sleep 0.2 click 1
  sleep 0.5
  screenshot "$E2E_TMP/back.png"
  ocr "$E2E_TMP/back.png" 200x30+0+570 | grep -q 'Pick your activity' || fail "not back on the main menu"
  record_output "$E2E_TMP/music.wav" 11
  got=$(sound_seconds "$E2E_TMP/music.wav")
  echo "  music: ${got}s"
  awk -v g="${got:-0}" 'BEGIN { exit !(g > 0.5) }' || fail "no music within ten seconds of coming back"
  app_running || fail "program ended"
}
