# Start-up: the splash with a CD drive holding only the marker, and the
# "Cannot find CD" message without one.

# A folder holding only the marker file of the media tree.
make_marker_only_drive() {
  local dir="$E2E_TMP/cd"
  mkdir -p "$dir/oxel files/picwav/sentence"
  convert -size 32x32 xc:orange "BMP3:$dir/oxel files/picwav/sentence/a.bmp"
  echo "$dir"
}

# Waits past the splash's hand-over, reads the screen into $E2E_TMP/$1.png
# and checks that the message holds $2; then answers it with Enter and
# expects the program to end with code $3.
expect_message_then_exit() {
  local shot="$E2E_TMP/$1.png" text
  sleep 2.5 # longer than the splash would take to hand over
  screenshot "$shot"
  text=$(ocr "$shot" 800x600+0+0)
  echo "$text" | sed 's/^/  ocr: /'
  echo "$text" | grep -q "$2" || fail "message not seen"
  app_running || fail "ended before the message was answered"
  # Nothing else has started behind the box: no main menu in the taskbar.
  ocr "$shot" 800x30+0+570 | grep -q 'Pick your activity' && fail "main menu opened behind the message"
  # Enter answers the box, as for a child at the keyboard.
  xdotool mousemove 400 300 sleep 0.2 key Return
  app_wait_exit 10
  [ "$APP_EXIT" = "$3" ] || fail "program did not end with $3 after the message ($APP_EXIT)"
}

case_splash_appears_with_marker_drive() {
  local dir; dir=$(make_marker_only_drive)
  reg drive set D "$dir" --type cdrom
  app_start
  wait_window 30 || fail "no window"
  sleep 0.8
  screenshot "$E2E_TMP/splash.png"
  # The splash: 640 x 425 pixels, centred on the 800 x 600 screen, 53 pixels down.
  # Coloured letters on the window colour: make every non-white pixel black to read them.
  convert "$E2E_TMP/splash.png" -crop 640x425+80+53 +repage -fuzz 12% -fill black +opaque white \
    "$E2E_TMP/splash-mono.png"
  local text; text=$(ocr "$E2E_TMP/splash-mono.png")
  echo "$text" | sed 's/^/  ocr: /'
  echo "$text" | grep -q 'Zorbelle' || fail "product name not seen"
  echo "$text" | grep -q 'Version' || fail "version line not seen"
  app_running || fail "program ended"
  # Outside the ellipse the desktop shows through the window's corners.
  local corner centre
  corner=$(convert "$E2E_TMP/splash.png" -format '%[pixel:p{82,55}]' info:)
  centre=$(convert "$E2E_TMP/splash.png" -format '%[pixel:p{400,100}]' info:)
  [ "$corner" != "$centre" ] || fail "no elliptic window shape ($corner)"
}

case_no_cd_drive_shows_message_then_ends() {
  app_start
  wait_window 30 || fail "no window"
  expect_message_then_exit nocd 'Is Zorbelle in CD drive' 0
}

# The whole road of a first start: make the tree, register it as a CD-ROM
# drive with the tool, and start; the splash shows its picture and hands
# over to the main menu.
case_first_start_with_the_built_tree() {
  local tree
  tree=$(e2e_media_tree) || fail "media build failed"
  "$BUILD/tools/media/zorbelle-media" installed && fail "a drive is registered before install"
  "$BUILD/tools/media/zorbelle-media" install "$tree" || fail "install failed"
  "$BUILD/tools/media/zorbelle-media" installed || fail "installed drive not found"
  app_start
  wait_window 30 || fail "no window"
  # The splash opens its picture from the middle outwards, as fast as the
  # machine draws: looked at until the product name shows (up to 10 s).
  local text="" seen="" end=$((SECONDS + 10))
  while [ -z "$seen" ] && [ $SECONDS -lt $end ]; do
    sleep 0.3
    screenshot "$E2E_TMP/tree-splash.png"
    convert "$E2E_TMP/tree-splash.png" -crop 640x425+80+53 +repage -colorspace gray -negate -threshold 45% -negate \
      "$E2E_TMP/tree-splash-mono.png"
    text=$(ocr "$E2E_TMP/tree-splash-mono.png")
    echo "$text" | grep -qE 'Zorb.lle' && seen=1
  done
  echo "$text" | sed 's/^/  ocr: /'
  [ -n "$seen" ] || fail "product name not seen on the splash picture"
  sleep 3
  app_running || fail "program ended"
  # First-run values were written once.
  reg query HKLM 'SOFTWARE\Kestrune\Oxel\font' font | grep -q 'REG_SZ    Times New Roman$' \
    || fail "first-run values missing"
}

# A program whose sound and mascot module is missing (a broken installation)
# says so in a message and ends, rather than opening windows that need it.
case_missing_device_module_says_so_and_ends() {
  local dir; dir=$(make_marker_only_drive)
  reg drive set D "$dir" --type cdrom
  mkdir -p "$E2E_TMP/lone"
  cp "$BUILD/zorbelle" "$E2E_TMP/lone/zorbelle"
  "$E2E_TMP/lone/zorbelle" >"$E2E_TMP/app.log" 2>&1 &
  APP_PID=$!
  wait_window 30 || fail "no window"
  expect_message_then_exit nomodule 'Please install' 1
  grep -q 'devices module' "$E2E_TMP/app.log" || fail "no line on stderr"
}

# The case's X server takes every connection while other clients come and
# go, as the harness's check, the accessibility bus and the program do at
# start-up. A server that resets when its last client leaves refuses a
# connection made during the reset, now and then: a program started then
# ended with "could not connect to display". Four clients connecting in a
# loop hit such a window several times in 800 tries.
case_x_server_takes_connections_while_clients_come_and_go() {
  local w pids="" refused=0
  for w in 1 2 3 4; do
    ( n=0; for _ in $(seq 1 200); do xdpyinfo >/dev/null 2>&1 || n=$((n + 1)); done; echo "$n" >"$E2E_TMP/refused.$w" ) &
    pids="$pids $!"
  done
  wait $pids
  for w in 1 2 3 4; do refused=$((refused + $(cat "$E2E_TMP/refused.$w"))); done
  echo "  refused: $refused of 800"
  [ "$refused" = 0 ] || fail "the X server refused $refused connections"
}
