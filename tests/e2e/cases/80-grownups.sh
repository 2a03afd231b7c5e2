# The grown-ups' windows end to end: the settings window from the hub turns
# the music off and on, the access word opens the teachers' window, whose
# rectangle records the open programs that the main menu's rings then spare
# while closing one opened later; About, its help page and the web page.
# Uses menu_start and menu_point (30-mainmenu.sh).

# Another program: an xmessage window titled $1, right of the program's
# host window (800 x 600 at the monitor's top left). Prints its pid.
grownups_other() {
  xmessage -title "$1" -geometry "+830+$2" "$1" >/dev/null 2>&1 &
  echo $!
}

# Waits up to 5 s for a window titled exactly $1.
grownups_wait_title() {
  local i
  for i in $(seq 1 25); do
    xdotool search --name "^$1\$" >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  return 1
}

# Whether the music is heard over $1 seconds (peak above 5 %), capture in $2.
grownups_music_heard() {
  record_output "$2" "$1"
  local peak; peak=$(peak_level "$2")
  echo "  music peak over ${1}s: $peak"
  louder "$peak" 0.05
}

# The accessible name and description (a label's caption) of the control $1.
grownups_text() { /usr/bin/python3 "$HARNESS/atspi.py" text "$1" "$APP_PID"; }

# Whether the showing page view holds the text $2 (screenshot $1).
grownups_view_shows() {
  local x y w h
  read -r x y w h <<<"$(atspi_box WebBrowser1)" || return 1
  sleep 0.5 # the page is drawn
  screenshot "$1"
  ocr "$1" "${w}x${h}+${x}+${y}" >"$1.txt"
  sed 's/^/  page: /' "$1.txt" | grep -v '^  page: *$' | head -3
  grep -qi "$2" "$1.txt"
}

# Runs the click $2.. until the control $1 shows, three times at most: on a
# busy machine the main menu may still be settling after the splash.
grownups_until_shown() {
  local want=$1 i
  shift
  for i in 1 2 3; do
    "$@" || true
    atspi_box "$want" 3 >/dev/null 2>&1 && return 0
  done
  return 1
}

grownups_click_beads() {
  local x y
  read -r x y <<<"$(menu_point 133 524)"
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
}

# From the main menu through the hub to the settings window.
grownups_open_settings() {
  grownups_until_shown Imgsettings grownups_click_beads || fail "the hub did not open"
  atspi_click Imgsettings
  atspi_box Imgnomusic >/dev/null || fail "the settings window did not open"
}

case_grownups_music_access_word_and_rings() {
  local spared1 spared2 closed x y
  spared1=$(grownups_other "spared one" 20)
  spared2=$(grownups_other "spared two" 140)
  grownups_wait_title "spared one" && grownups_wait_title "spared two" || fail "xmessage windows did not open"
  # A title outside ASCII, which xmessage gives as compound text.
  LC_ALL=C.UTF-8 xmessage -title 'Ünïcødé 学' -geometry +830+380 x >/dev/null 2>&1 &
  local spared3=$!
  menu_start
  sleep 4 # the splash has gone
  grownups_open_settings

  # Off, then on again: silence, then the tune.
  atspi_click Imgnomusic
  sleep 0.5
  grownups_music_heard 2 "$E2E_TMP/off.wav" && fail "music still heard after turning it off"
  atspi_click Imgnomusic
  grownups_music_heard 4 "$E2E_TMP/on.wav" || fail "music not heard after turning it on"
  reg query HKLM 'SOFTWARE\Kestrune\Oxel\music' musicon | grep -q 'REG_SZ *True$' || fail "musicon not stored True"

  # The hidden spot, then the access word in capitals.
  atspi_click Lblteachers
  sleep 0.3
  xdotool type --delay 60 PLUMWORK
  atspi_box Lbldestroy >/dev/null || fail "the teachers' window did not open"
  screenshot "$E2E_TMP/teachers.png"

  # The two programs open now are spared.
  atspi_click Lbldestroy
  sleep 0.5
  local file="$XDG_DATA_HOME/zorbelle/destroy.lbl"
  [ -f "$file" ] || fail "no spared-titles file"
  tr -d '\r' <"$file" | sed 's/^/  spared: /'
  tr -d '\r' <"$file" | grep -qx 'spared one' && tr -d '\r' <"$file" | grep -qx 'spared two' ||
    fail "the open programs are not in the file"
  tr -d '\r' <"$file" | grep -qxF 'Ünïcødé 学' || fail "a compound-text title is not recorded whole and decoded"
  tr -d '\r' <"$file" | grep -q 'Zorbelle' && fail "the program's own window was recorded"
  grep -qx 'Done\.' <<<"$(grownups_text Lbldestroy)" || fail "the rectangle does not say Done."

  closed=$(grownups_other "closed three" 260)
  grownups_wait_title "closed three" || fail "third xmessage did not open"

  # Back to the main menu: the teachers' back, the settings window's start.
  atspi_click Imgback
  atspi_click Imgstart || fail "settings window not back"
  sleep 1
  read -r x y <<<"$(menu_point 133 320)" # the rings
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  local i
  for i in $(seq 1 25); do kill -0 "$closed" 2>/dev/null || break; sleep 0.2; done
  screenshot "$E2E_TMP/after-rings.png"
  kill -0 "$closed" 2>/dev/null && fail "the program opened later is still running"
  kill -0 "$spared1" 2>/dev/null && kill -0 "$spared2" 2>/dev/null && kill -0 "$spared3" 2>/dev/null ||
    fail "a spared program was closed"
  grownups_wait_title "spared one" && grownups_wait_title "spared two" || fail "a spared window is gone"
  app_running || fail "the program closed itself"
  kill "$spared1" "$spared2" "$spared3" 2>/dev/null
  return 0
}

case_grownups_about_help_and_web_page() {
  menu_start
  sleep 4
  grownups_until_shown cmdOK atspi_click Label5 || fail "the about window did not open"
  screenshot "$E2E_TMP/about.png"
  grep -qx 'Version  2\. 1\. 1\.' <<<"$(grownups_text lblVersion)" || fail "no version on the about window"

  # Help shows the local help page, and a second click the first look.
  atspi_click Cmdhelp
  grownups_view_shows "$E2E_TMP/help.png" 'help' || fail "the help page is not shown"
  atspi_box cmdOK 1 >/dev/null 2>&1 && fail "the about buttons stay over the help page"
  atspi_click Cmdhelp
  atspi_box cmdOK >/dev/null || fail "Go Back did not bring the about window back"

  # The web page window with the maker's pages.
  atspi_click Command1
  grownups_view_shows "$E2E_TMP/web.png" 'Kestrune' || fail "the web page window does not show the maker's page"
  app_running || fail "program ended"
}

# The music file chooser on a screen without a window manager, at a
# fractional scale (1.21 on the 1024 x 768 monitor): it shows inside the
# program's screen, painted, with its Cancel button inside it, and Escape
# closes it.
case_grownups_music_chooser_paints_and_fits() {
  reg set HKLM "$DESKTOP_KEY" Scale 0 --type REG_DWORD >/dev/null
  menu_start
  sleep 4 # the splash has gone
  host_geometry || fail "no host window"
  [ "$HOST_W" -gt 900 ] || fail "the host window is not at a scale above 1"
  # The beads, placed from the main menu's box.
  local bx by bw bh fx fy
  read -r bx by bw bh <<<"$(atspi_box frmstart)" || fail "no main menu"
  read -r fx fy <<<"$(menu_point 133 524)"
  grownups_click_scaled_beads() {
    xdotool mousemove "$(awk -v f="$fx" -v b="$bx" -v w="$bw" 'BEGIN { printf "%d", b + (f + 0.5) * w / 800 }')" \
      "$(awk -v f="$fy" -v b="$by" -v h="$bh" 'BEGIN { printf "%d", b + (f + 0.5) * h / 570 }')" sleep 0.2 click 1
  }
  grownups_until_shown Imgsettings grownups_click_scaled_beads || fail "the hub did not open"
  atspi_click Imgsettings
  atspi_box Imgnomusic >/dev/null || fail "the settings window did not open"
  atspi_click Imgmusic
  local x y w h cx cy cw ch
  read -r x y w h <<<"$(atspi_box CommonDialog1 10)" || fail "the file chooser did not open"
  echo "  host: ${HOST_W}x${HOST_H} at $HOST_X,$HOST_Y; chooser: ${w}x${h} at $x,$y"
  local bottom=$((HOST_Y + HOST_H * 570 / 600))
  [ "$x" -ge "$HOST_X" ] && [ "$y" -ge "$HOST_Y" ] && [ $((x + w)) -le $((HOST_X + HOST_W)) ] &&
    [ $((y + h)) -le "$bottom" ] || fail "the file chooser does not fit on the screen above the taskbar"
  read -r cx cy cw ch <<<"$(atspi_box Cancel)" || fail "no Cancel button"
  [ "$cx" -ge "$x" ] && [ "$cy" -ge "$y" ] && [ $((cy + ch)) -le "$bottom" ] ||
    fail "the Cancel button ($cw x $ch at $cx,$cy) lies outside the chooser"
  sleep 0.5
  screenshot "$E2E_TMP/chooser.png"
  local light
  light=$(convert "$E2E_TMP/chooser.png" -crop "${w}x${h}+${x}+${y}" +repage -colorspace gray -format '%[fx:mean]' info:)
  echo "  mean brightness: $light"
  awk -v l="$light" 'BEGIN { exit !(l > 0.25) }' || fail "the file chooser is not painted"
  xdotool key Escape
  local i
  for i in $(seq 1 20); do
    /usr/bin/python3 "$HARNESS/atspi.py" box CommonDialog1 "$APP_PID" >/dev/null 2>&1 || return 0
    sleep 0.2
  done
  fail "Escape did not close the file chooser"
}
