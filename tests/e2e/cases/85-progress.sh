# The progress report as a parent sees it: the desktop entry's action
# writes the page into the data folder and hands it to the desktop's
# browser; a real browser (chromium, headless) draws it, and the picture
# holds the letter grids' colours.

# A log of a few answers, as the program keeps them.
progress_fill_log() {
  mkdir -p "$XDG_DATA_HOME/zorbelle"
  /usr/bin/python3 - "$XDG_DATA_HOME/zorbelle/progress.sqlite3" <<'PY'
import sqlite3, sys, time
db = sqlite3.connect(sys.argv[1])
db.execute("CREATE TABLE answers(time INTEGER NOT NULL, window TEXT NOT NULL, asked TEXT NOT NULL,"
           " given TEXT NOT NULL, right INTEGER NOT NULL)")
now = int(time.time() * 1000) - 600000  # the last answer ten minutes ago
rows = []
for day in range(5):
    for i, letter in enumerate("ABCDEFGHIJKLMNOPQRSTUVWXYZ"):
        at = now - day * 86400000 - i * 20000
        rows.append((at, "key", letter, letter, 1))
        rows.append((at + 5000, "common", letter, "D" if letter == "B" else letter, int(letter != "B")))
db.executemany("INSERT INTO answers VALUES(?, ?, ?, ?, ?)", rows)
db.commit()
PY
}

case_progress_report_in_a_browser() {
  command -v chromium >/dev/null || fail "chromium is not installed (scripts/packages-test.txt)"
  progress_fill_log
  # The desktop's browser: a stand-in that notes what it was asked to open.
  mkdir -p "$E2E_TMP/bin"
  printf '#!/bin/sh\necho "$@" >>"%s"\n' "$E2E_TMP/opened" >"$E2E_TMP/bin/xdg-open"
  chmod +x "$E2E_TMP/bin/xdg-open"
  local exec
  exec=$(sed -n '/^\[Desktop Action progress-report\]/,/^\[/s/^Exec=//p' "$HERE/../../packaging/zorbelle.desktop")
  [ "$exec" = "zorbelle-progress --open" ] || fail "the desktop entry's action runs '$exec'"
  PATH="$E2E_TMP/bin:$BUILD/tools/progress:$PATH" $exec || fail "zorbelle-progress --open failed"
  local page="$XDG_DATA_HOME/zorbelle/progress.html"
  [ -s "$page" ] || fail "no page in the data folder"
  local i
  for i in $(seq 1 20); do [ -s "$E2E_TMP/opened" ] && break; sleep 0.1; done
  [ "$(cat "$E2E_TMP/opened" 2>/dev/null)" = "$page" ] || fail "xdg-open was given '$(cat "$E2E_TMP/opened" 2>/dev/null)'"
  grep -q 'This week: 260 tries, 255 right. Letters to practise: b.' "$page" || fail "summary: $(grep -o 'This week[^<]*' "$page")"

  local shot="$E2E_TMP/progress.png"
  timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run --disable-extensions \
    --user-data-dir="$E2E_TMP/chromium" --hide-scrollbars --window-size=1000,1400 \
    --screenshot="$shot" "file://$page" >"$E2E_TMP/chromium.log" 2>&1
  [ -s "$shot" ] || fail "no screenshot: $(tail -3 "$E2E_TMP/chromium.log")"
  [ -n "${PROGRESS_SHOT:-}" ] && cp "$shot" "$PROGRESS_SHOT"
  # Not blank: the picture varies, and it holds the grids' colours for
  # letters always right (yellow) and for b, never right in one grid (purple).
  awk -v s="$(convert "$shot" -format '%[fx:standard_deviation]' info:)" 'BEGIN { exit !(s > 0.05) }' ||
    fail "the screenshot is blank"
  local yellow purple
  yellow=$(convert "$shot" -fill black +opaque '#fde725' -fill white -opaque '#fde725' -format '%[fx:mean*w*h]' info:)
  purple=$(convert "$shot" -fill black +opaque '#440154' -fill white -opaque '#440154' -format '%[fx:mean*w*h]' info:)
  echo "  screenshot: $(identify -format '%wx%h' "$shot"), yellow pixels $yellow, purple pixels $purple"
  awk -v y="$yellow" -v p="$purple" 'BEGIN { exit !(y > 20000 && p > 1000) }' || fail "the grids' colours are not on the screenshot"
}
