# The main menu on the built media tree: the head approaches and sways, the
# introductory message is heard, the exit figure's right click says goodbye
# and its left click ends the program.

# The caption bar's height in pixels: the window's client area starts below it.
MENU_CAPTION=18

menu_start() {
  local tree
  tree=$(e2e_media_tree) || fail "media build failed"
  reg drive set D "$tree" --type cdrom >/dev/null || fail "drive not registered"
  MENU_TREE=$tree
  app_start
  wait_window 30 || fail "no window"
}

# Screen pixel of a point of the figures, in drawing units, on the 800 x 600
# screen with the 30-pixel taskbar at the bottom (window 800 x 570 at 0,0).
# Under a window manager (E2E_WM) the host window stands inside the
# manager's frame: the main menu's place, as the accessibility bus tells it,
# is added.
menu_point() {
  local ox=0 oy=0 w h
  [ -z "${E2E_WM:-}" ] || read -r ox oy w h <<<"$(atspi_box frmstart)"
  awk -v a="$1" -v b="$2" -v c="$MENU_CAPTION" -v ox="$ox" -v oy="$oy" 'BEGIN {
    printf "%d %d", a * 8.22966914289 * 1.25 / 15 + ox, b * 10.43030104712 * (8550 / 6780) / 15 + c + oy }'
}

case_main_menu_introduces_itself_and_sways() {
  menu_start
  record_output "$E2E_TMP/intro.wav" 26 &
  local rec=$!
  sleep 11
  screenshot "$E2E_TMP/menu.png"
  wait "$rec"
  app_running || fail "program ended"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/menu.png"
  # The caption and the head are on the screen.
  ocr "$E2E_TMP/menu.png" 400x20+0+0 | grep -q 'Pick your activity' || fail "caption not seen"
  local head; head=$(convert "$E2E_TMP/menu.png" -crop 200x200+300+150 +repage -format '%[fx:standard_deviation]' info:)
  awk -v s="$head" 'BEGIN { exit !(s > 0.05) }' || fail "no head picture in the middle ($head)"
  # The introduction played whole: as long as its recording.
  expect_heard_whole introduction "$MENU_TREE/oxel files/frmstart/pemmickstart.wav" "$E2E_TMP/intro.wav" 1.0 2.5
}

case_exit_figure_right_click_says_bye_left_click_ends() {
  menu_start
  sleep 4 # the splash has gone
  local x y; read -r x y <<<"$(menu_point 1011 524)"
  record_output "$E2E_TMP/bye.wav" 5 &
  local rec=$!
  sleep 0.5
  xdotool mousemove "$x" "$y" sleep 0.3 click 3
  wait "$rec"
  app_running || fail "a right click ended the program"
  local got; got=$(sound_seconds "$E2E_TMP/bye.wav")
  echo "  bye: ${got}s"
  awk -v g="${got:-0}" 'BEGIN { exit !(g > 1.0) }' || fail "bye.wav not heard"
  xdotool mousemove "$x" "$y" sleep 0.3 click 1
  app_wait_exit 10
  [ "$APP_EXIT" = 0 ] || fail "the left click did not end the program ($APP_EXIT)"
}
