# The host window on a large monitor: it opens at the largest scale that
# fits, a click at a scaled position reaches the figure under it, Ctrl+minus
# makes it smaller and the next start keeps that scale. Uses menu_start and
# menu_point (30-mainmenu.sh).

# The host pixel of a virtual-screen pixel, at the host's present scale.
host_point() {
  awk -v x="$1" -v y="$2" -v hx="$HOST_X" -v hy="$HOST_Y" -v s="$(awk -v w="$HOST_W" 'BEGIN { print w / 800 }')" \
    'BEGIN { printf "%d %d", hx + (x + 0.5) * s, hy + (y + 0.5) * s }'
}

case_host_window_fits_a_large_monitor() {
  e2e_monitor 1920x1080x24 || fail "no 1920 x 1080 X server"
  reg set HKLM "$DESKTOP_KEY" Scale 0 --type REG_DWORD >/dev/null
  menu_start
  sleep 4 # the splash has gone
  host_geometry || fail "no host window"
  echo "  host: ${HOST_W}x${HOST_H} at $HOST_X,$HOST_Y"
  [ "$HOST_W" -gt 1200 ] && [ "$HOST_H" -gt 900 ] || fail "the host window is not larger than 1.5 x the screen"
  awk -v w="$HOST_W" -v h="$HOST_H" 'BEGIN { d = w * 3 - h * 4; exit !(d * d <= 16) }' || fail "aspect not kept"

  # The exit figure, clicked where the scale shows it: a right click says
  # goodbye (the figure heard it, not what lies at its unscaled place).
  local x y
  read -r x y <<<"$(menu_point 1011 524)"
  read -r x y <<<"$(host_point "$x" "$y")"
  record_output "$E2E_TMP/bye.wav" 5 &
  local rec=$!
  sleep 0.5
  xdotool mousemove "$x" "$y" sleep 0.3 click 3
  wait "$rec"
  local got; got=$(sound_seconds "$E2E_TMP/bye.wav")
  echo "  bye: ${got}s"
  awk -v g="${got:-0}" 'BEGIN { exit !(g > 1.0) }' || fail "the scaled click did not reach the exit figure"

  # One step smaller; the exit figure still answers at its new place.
  local wide=$HOST_W
  xdotool key ctrl+minus
  sleep 1
  host_geometry
  echo "  after Ctrl+minus: ${HOST_W}x${HOST_H}"
  [ "$HOST_W" -lt "$wide" ] && [ "$HOST_W" -ge 800 ] || fail "Ctrl+minus did not make the window smaller"
  local smaller=$HOST_W
  read -r x y <<<"$(menu_point 1011 524)"
  read -r x y <<<"$(host_point "$x" "$y")"
  xdotool mousemove "$x" "$y" sleep 0.3 click 1
  app_wait_exit 10
  [ "$APP_EXIT" = 0 ] || fail "the left click at the smaller scale did not end the program ($APP_EXIT)"

  # The next start opens at the scale the person left.
  app_start
  wait_window 15 || fail "no window at the second start"
  sleep 2
  host_geometry
  echo "  second start: ${HOST_W}x${HOST_H}"
  [ "$HOST_W" -eq "$smaller" ] || fail "the second start did not keep the scale (${HOST_W}, not ${smaller})"
}

# The host windows on the display, bottom to top (the X server's stacking
# order of the root's children), one id a line in decimal.
stacked_ids() {
  local id
  for id in $(xwininfo -root -children | awk '/^ +0x/ { print $1 }' | tac); do echo $((id)); done
}

# A second start while the program runs: the running copy comes to the
# front, the second ends at once, one tune and one window stay.
case_a_second_start_brings_the_running_copy_to_the_front() {
  menu_start
  sleep 3 # the main menu
  local host; host=$(xdotool search --onlyvisible --name '^Zorbelle' | head -1 || true)
  [ -n "$host" ] || fail "no host window"
  xmessage -title cover -geometry 600x400+0+0 "another program over Zorbelle" >/dev/null 2>&1 &
  local other=$!
  local cover="" i
  for i in $(seq 1 50); do
    cover=$(xdotool search --onlyvisible --name '^cover$' 2>/dev/null | head -1 || true)
    [ -n "$cover" ] && break
    sleep 0.1
  done
  [ -n "$cover" ] || { kill "$other"; fail "the covering window did not open"; }
  sleep 0.5
  stacked_ids | awk -v h="$host" -v c="$cover" '$1 == h { hs = NR } $1 == c { cs = NR } END { exit !(cs > hs) }' ||
    { kill "$other"; fail "the covering window is not above the program"; }

  "$BUILD/zorbelle" >"$E2E_TMP/second.log" 2>&1 &
  local second=$! ended=""
  for i in $(seq 1 100); do
    kill -0 "$second" 2>/dev/null || { ended=1; break; }
    sleep 0.1
  done
  if [ -z "$ended" ]; then kill "$second"; wait "$second"; kill "$other"; fail "the second copy kept running"; fi
  local code=0; wait "$second" || code=$?
  [ "$code" = 0 ] || { kill "$other"; fail "the second copy ended with $code"; }
  app_running || { kill "$other"; fail "the running copy ended"; }
  sleep 1
  local hosts; hosts=$(xdotool search --onlyvisible --name '^Zorbelle' | wc -l || true)
  stacked_ids | awk -v h="$host" -v c="$cover" '$1 == h { hs = NR } $1 == c { cs = NR } END { exit !(hs > cs) }' ||
    { kill "$other"; fail "the running copy did not come to the front"; }
  kill "$other"; wait "$other" 2>/dev/null || true
  [ "$hosts" = 1 ] || fail "$hosts host windows"
}

# At a fractional scale (1.21 on the 1024 x 768 monitor) the accessible box
# of the main menu is where and as large as the host shows it, and a
# figure found from that box answers a click.
case_accessible_boxes_at_a_fractional_scale() {
  reg set HKLM "$DESKTOP_KEY" Scale 0 --type REG_DWORD >/dev/null
  menu_start
  sleep 4 # the splash has gone
  host_geometry || fail "no host window"
  local bx by bw bh
  read -r bx by bw bh <<<"$(atspi_box frmstart)"
  echo "  host ${HOST_W}x${HOST_H} at $HOST_X,$HOST_Y; frmstart box ${bw}x${bh} at $bx,$by"
  [ "$HOST_W" -gt 900 ] || fail "the host window is not at a scale above 1"
  # The main menu is 800 x 570 of the 800 x 600 screen.
  awk -v w="$bw" -v h="$bh" -v hw="$HOST_W" -v hh="$HOST_H" \
    'BEGIN { dw = w - hw; dh = h - hh * 570 / 600; exit !(dw * dw <= 4 && dh * dh <= 4) }' ||
    fail "the main menu's box is not in host pixels"
  # The exit figure, placed from the form's box alone.
  local fx fy x y
  read -r fx fy <<<"$(menu_point 1011 524)"
  read -r x y <<<"$(awk -v fx="$fx" -v fy="$fy" -v bx="$bx" -v by="$by" -v bw="$bw" -v bh="$bh" \
    'BEGIN { printf "%d %d", bx + (fx + 0.5) * bw / 800, by + (fy + 0.5) * bh / 570 }')"
  record_output "$E2E_TMP/bye.wav" 5 &
  local rec=$!
  sleep 0.5
  xdotool mousemove "$x" "$y" sleep 0.3 click 3
  wait "$rec"
  local got; got=$(sound_seconds "$E2E_TMP/bye.wav")
  echo "  bye: ${got}s"
  awk -v g="${got:-0}" 'BEGIN { exit !(g > 1.0) }' || fail "the click at the figure found from the box was not heard"
}
