# The installed program: `cmake --install` into a temporary prefix puts the
# programs, desktop entry, icons, metadata and manual pages in place, and
# the program started from its desktop entry reaches the main menu. As root
# the same goes for the .deb, installed and removed with apt, which must
# leave nothing behind.

# The media tree the other cases use too.
install_media_tree() {
  INSTALL_TREE=$(e2e_media_tree) || fail "media build failed"
}

# Every file an install must hold, each checked by the tool that judges it.
install_expect_files() {
  local prefix=$1 f size
  for f in zorbelle zorbelle-reg zorbelle-media zorbelle-listen zorbelle-progress; do
    [ -x "$prefix/bin/$f" ] || fail "bin/$f not installed"
    local page="$prefix/share/man/man1/$f.1.gz"
    [ -f "$page" ] || fail "no manual page for $f"
    local warnings
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [ -z "$warnings" ] || fail "manual page of $f: $warnings"
  done
  local entry="$prefix/share/applications/zorbelle.desktop"
  desktop-file-validate "$entry" | grep -v '^.*: hint:' | grep . && fail "desktop entry not valid"
  grep -qx 'Categories=Education;.*KidsGame;' "$entry" || fail "desktop entry categories"
  grep -q '^Comment=.' "$entry" || fail "desktop entry without a comment"
  grep -qx 'Exec=zorbelle-progress --open' "$entry" || fail "desktop entry without its progress report action"
  for size in 48 64 128 256; do
    f="$prefix/share/icons/hicolor/${size}x${size}/apps/zorbelle.png"
    [ "$(identify -format '%m %wx%h' "$f" 2>/dev/null)" = "PNG ${size}x${size}" ] || fail "icon $size missing"
    # Drawn, not empty: the head's colours vary across the badge.
    awk -v s="$(convert "$f" -format '%[fx:standard_deviation]' info:)" 'BEGIN { exit !(s > 0.1) }' ||
      fail "icon $size is blank"
  done
  appstreamcli validate --no-net "$prefix"/share/metainfo/*.metainfo.xml >"$E2E_TMP/appstream.log" 2>&1 ||
    fail "metainfo refused: $(cat "$E2E_TMP/appstream.log")"
}

# The process of the program's window (dex starts it, so it is no child of
# ours); windows that carry no process id yet are passed over.
install_window_pid() {
  local i w pid
  for i in $(seq 1 50); do
    for w in $(xdotool search --name '^Zorbelle' 2>/dev/null); do
      pid=$(xdotool getwindowpid "$w" 2>/dev/null) && [ -n "$pid" ] && { echo "$pid"; return 0; }
    done
    sleep 0.1
  done
  return 1
}

# Starts the program from the desktop entry $1 (dex, as a desktop's menu
# would) and sees the main menu's caption; the program's own path must be
# $2. With $3 set, the introduction must also be heard whole.
install_start_from_entry() {
  local entry=$1 exe=$2 intro=${3:-}
  local rec=""
  if [ -n "$intro" ]; then
    record_output "$E2E_TMP/intro.wav" 26 &
    rec=$!
  fi
  dex -w "$entry" >"$E2E_TMP/app.log" 2>&1 &
  INSTALL_DEX=$!
  wait_window 20 || fail "no window from the desktop entry"
  APP_PID=$(install_window_pid) || fail "no program behind the window"
  [ "$(readlink "/proc/$APP_PID/exe")" = "$exe" ] || fail "started $(readlink "/proc/$APP_PID/exe"), not $exe"
  local seen="" i
  for i in $(seq 1 20); do
    sleep 1
    app_running || fail "program ended"
    screenshot "$E2E_TMP/menu.png"
    if ocr "$E2E_TMP/menu.png" 400x20+0+0 | grep -q 'Pick your activity'; then seen=1; break; fi
  done
  [ -n "$seen" ] || fail "main menu not seen"
  if [ -n "$rec" ]; then
    wait "$rec"
    expect_heard_whole introduction "$intro" "$E2E_TMP/intro.wav" 1.0 2.5
  fi
  kill "$APP_PID" 2>/dev/null
  wait "$INSTALL_DEX" 2>/dev/null
  APP_PID=""
}

# Names of the files and folders the packaging may touch, dpkg's and apt's
# own records and the caches other packages' triggers rebuild left out.
install_snapshot() {
  find /usr /etc /var/lib /opt -xdev \( -path /var/lib/dpkg -o -path /var/lib/apt \) -prune -o -print 2>/dev/null |
    grep -v -e '/icon-theme\.cache$' -e '/mimeinfo\.cache$' | sort
}

install_remove_package() {
  DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq zorbelle >"$E2E_TMP/remove.log" 2>&1
}

# What a failed case leaves installed goes: the package and its record.
install_cleanup() {
  install_remove_package
  dpkg --purge zorbelle >/dev/null 2>&1
}

# The .deb from the tree already built: lintian, apt install, start, apt remove.
install_deb_cycle() {
  if [ "$(id -u)" -ne 0 ]; then
    echo "  SKIPPED the .deb part: apt install needs root (CI runs it as root)"
    return 0
  fi
  if dpkg-query -W -f='${Status}' zorbelle 2>/dev/null | grep -q installed; then
    echo "  SKIPPED the .deb part: a zorbelle package is installed on this machine already"
    return 0
  fi
  (cd "$BUILD" && cpack -G DEB -B "$E2E_TMP/deb") >"$E2E_TMP/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$E2E_TMP/cpack.log")"
  local deb; deb=$(ls "$E2E_TMP"/deb/zorbelle_*.deb)
  local depends; depends=$(dpkg-deb -f "$deb" Depends)
  echo "  Depends: $depends"
  for d in libqt6gui6 libflite1 libpocketsphinx3 pocketsphinx-en-us timgm6mb-soundfont fonts-liberation; do
    grep -q "$d" <<<"$depends" || fail "$d missing from Depends"
  done
  lintian --fail-on error "$deb" >"$E2E_TMP/lintian.log" 2>&1 || fail "lintian: $(grep '^E:' "$E2E_TMP/lintian.log")"
  echo "  lintian: $(grep -c '^W:' "$E2E_TMP/lintian.log" || true) warnings, no errors"

  install_snapshot >"$E2E_TMP/before.txt"
  # The tree already built serves: the post-install build finds it up to date.
  mkdir -p /var/lib/zorbelle
  cp -a "$INSTALL_TREE" /var/lib/zorbelle/cd
  trap install_cleanup EXIT
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" >"$E2E_TMP/apt.log" 2>&1 ||
    fail "apt install: $(tail -5 "$E2E_TMP/apt.log")"
  grep -q 'media tree: 0 made' "$E2E_TMP/apt.log" || echo "  note: the post-install step rebuilt part of the tree"
  grep -qi 'could not be made' "$E2E_TMP/apt.log" && fail "post-install: $(cat "$E2E_TMP/apt.log")"

  # A user with no drive of their own finds the machine's tree.
  export XDG_DATA_HOME="$E2E_TMP/data-deb"
  unset XDG_CONFIG_DIRS
  mkdir -p "$XDG_DATA_HOME"
  /usr/bin/zorbelle-media installed >/dev/null || fail "the machine's tree is not found"
  install_start_from_entry /usr/share/applications/zorbelle.desktop /usr/bin/zorbelle

  install_remove_package || fail "apt remove: $(tail -5 "$E2E_TMP/remove.log")"
  trap - EXIT
  install_snapshot >"$E2E_TMP/after.txt"
  # dpkg keeps the removed package's record until a purge: clear it as well.
  dpkg --purge zorbelle >/dev/null 2>&1
  local left; left=$(comm -13 "$E2E_TMP/before.txt" "$E2E_TMP/after.txt")
  [ -z "$left" ] || fail "left behind after apt remove: $left"
}

case_installed_program_starts_from_its_desktop_entry() {
  local prefix="$E2E_TMP/prefix"
  cmake --install "$BUILD" --prefix "$prefix" >"$E2E_TMP/install.log" 2>&1 ||
    fail "cmake --install: $(tail -5 "$E2E_TMP/install.log")"
  install_expect_files "$prefix"
  install_media_tree
  "$prefix/bin/zorbelle-reg" drive set D "$INSTALL_TREE" >/dev/null || fail "drive not registered"
  PATH="$prefix/bin:$PATH" install_start_from_entry "$prefix/share/applications/zorbelle.desktop" \
    "$prefix/bin/zorbelle" "$INSTALL_TREE/oxel files/frmstart/pemmickstart.wav"
  install_deb_cycle
}
