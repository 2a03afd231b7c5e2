# Familiarise end to end: the main menu's box tracer opens it, the arrow's
# right head turns to the next page of letters and cards, a click on a
# letter plays its recording, and back returns to the main menu. Uses
# menu_start and menu_point (30-mainmenu.sh).

# Screen pixel of a point of the window, in design twips, on the 800 x 600
# screen with the 30-pixel taskbar at the bottom (window 800 x 570 at 0,0).
familiar_point() {
  awk -v a="$1" -v b="$2" -v c="$MENU_CAPTION" 'BEGIN {
    printf "%d %d", a * 1.25 / 15, b * (8550 / 6780) / 15 + c }'
}

case_familiarise_turn_a_page_and_hear_a_letter() {
  menu_start
  sleep 4 # the splash has gone
  local x y
  read -r x y <<<"$(menu_point 1011 100)" # the box tracer
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  sleep 1.5
  screenshot "$E2E_TMP/first.png"
  ocr "$E2E_TMP/first.png" 200x30+0+570 | grep -q 'Familiar' || fail "familiarise did not open"

  # The right arrowhead: the next nine letters and their cards.
  read -r x y <<<"$(familiar_point 6990 5560)"
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  sleep 0.8
  screenshot "$E2E_TMP/second.png"
  local changed
  changed=$(compare -metric AE "$E2E_TMP/first.png" "$E2E_TMP/second.png" \
    -crop 780x400+10+20 null: 2>&1 | awk '{print int($1)}' || true)
  echo "  pixels changed by the page turn: $changed"
  [ "${changed:-0}" -gt 5000 ] || fail "the page did not turn"

  # The first letter of the second page is "J": a click on it plays it whole.
  record_output "$E2E_TMP/letter.wav" 5 &
  local rec=$!
  sleep 0.5
  read -r x y <<<"$(familiar_point 787 1027)"
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  wait "$rec"
  expect_heard_whole letter "$MENU_TREE/oxel files/picwav/J.wav" "$E2E_TMP/letter.wav" 0.5 1.0
  # The program's note of what it plays names it (failing cases show that note).
  grep -q 'sound plays .*picwav.J\.wav$' "$ZORBELLE_SOUND_TRACE" || fail "the sound note does not name the letter"

  # Back to the main menu.
  read -r x y <<<"$(familiar_point 8430 5550)"
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  sleep 0.5
  screenshot "$E2E_TMP/back.png"
  ocr "$E2E_TMP/back.png" 200x30+0+570 | grep -q 'Pick your activity' || fail "not back on the main menu"
  app_running || fail "program ended"
}
