# Start-up: the splash with a CD drive holding only the marker, and the
# "Cannot find CD" message without one.

# A folder holding only the marker file of the media tree.
make_marker_only_drive() {
  local dir="$E2E_TMP/cd"
  mkdir -p "$dir/oxel files/picwav/sentence"
  convert -size 32x32 xc:orange "BMP3:$dir/oxel files/picwav/sentence/a.bmp"
  echo "$dir"
}

case_splash_appears_with_marker_drive() {
  local dir; dir=$(make_marker_only_drive)
  reg drive set D "$dir" --type cdrom
  app_start
  wait_window 15 || fail "no window"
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
  wait_window 15 || fail "no window"
  sleep 1
  screenshot "$E2E_TMP/nocd.png"
  local text; text=$(ocr "$E2E_TMP/nocd.png" 800x600+0+0)
  echo "$text" | sed 's/^/  ocr: /'
  echo "$text" | grep -q 'Is Zorbelle in CD drive' || fail "message not seen"
  app_running || fail "ended before the message was answered"
  # No window manager: the keyboard follows the pointer.
  xdotool mousemove 400 300 sleep 0.2 key Return
  local code; code=$(app_wait_exit 10)
  [ "$code" = 0 ] || fail "program did not end after the message ($code)"
}
