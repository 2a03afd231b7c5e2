# The More Activities hub end to end: the main menu's bead figure opens it;
# from it the three matching windows each get one right answer, worked out
# from what the window shows (its pictures matched against the media tree's
# cards, the letter read from the screen), and the letter's recording is
# heard whole; the score window then shows those tries and hits; back
# returns to the hub and from it to the main menu. Uses menu_start and
# menu_point (30-mainmenu.sh).

PICWAV="oxel files/picwav"

# Saves the screen as $E2E_TMP/$1.png (named when the run keeps its files).
hub_shot() {
  screenshot "$E2E_TMP/$1.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/$1.png"
  return 0
}

# Notes where every showing control is (one look over AT-SPI for many crops).
note_boxes() { atspi_names >"$E2E_TMP/boxes.txt"; }

# The box "x y w h" of the control named $1, as last noted.
box_of() { awk -F'\t' -v name="$1" '$2 == name { print $3; found = 1; exit } END { exit !found }' "$E2E_TMP/boxes.txt"; }

# Crops the control named $1 (as last noted) out of the screenshot $2 into
# $3, inside its border.
crop_control() {
  local x y w h
  read -r x y w h <<<"$(box_of "$1")" || return 1
  convert "$2" -crop "${w}x${h}+${x}+${y}" +repage -shave 3x3 "$3"
}

# Colour signatures at 16 x 12 pixels of the middle band of each picture
# (pictures given as ImageMagick inputs), one line each: the mascot stands
# over the top or the bottom of a picture but not over its middle.
signatures() {
  convert "$@" -gravity Center -crop 100x40%+0+0 +repage -resize '16x12!' +append -depth 8 txt:- |
    awk -F'[(),: ]+' 'NR > 1 { i = int($1 / 16); s[i] = s[i] " " $3 " " $4 " " $5; if (i > n) n = i }
      END { for (k = 0; k <= n; k++) print substr(s[k], 2) }'
}

# The cards a picture may show, as signatures in $E2E_TMP/cards.sig: the
# capitals A to Z, then the small letters' cards a to z.
card_signatures() {
  local files=() l
  for l in {A..Z}; do files+=("$MENU_TREE/$PICWAV/$l.bmp"); done
  for l in {a..z}; do files+=("$MENU_TREE/$PICWAV/${l}l.bmp"); done
  signatures "${files[@]}" >"$E2E_TMP/cards.sig"
}

# The letter of the card each control named $2... shows on the screenshot
# $1 (boxes as last noted), one a line: the card nearest in colour.
card_letters() {
  local shot=$1 name x y w h crops=()
  shift
  for name in "$@"; do
    read -r x y w h <<<"$(box_of "$name")" || return 1
    crops+=("(" mpr:shot -crop "${w}x${h}+${x}+${y}" +repage -shave 3x3 ")")
  done
  signatures "$shot" -write mpr:shot +delete "${crops[@]}" |
    awk -v letters="ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" '
      NR == FNR { card[FNR] = $0; next }
      { n = split($0, w, " "); at = 0
        for (c in card) { split(card[c], v, " "); d = 0
          for (i = 1; i <= n; i++) d += (v[i] - w[i]) ^ 2
          if (!at || d < best) { best = d; at = c } }
        print substr(letters, at, 1) }' "$E2E_TMP/cards.sig" -
}

# The letter shown by the control named $1 on the screenshot $2 (read from the screen).
read_letter() {
  crop_control "$1" "$2" "$E2E_TMP/letter.png" || return 1
  convert "$E2E_TMP/letter.png" -colorspace Gray -resize 200% "$E2E_TMP/letter.png"
  tesseract "$E2E_TMP/letter.png" - --psm 10 2>/dev/null | tr -dc 'A-Za-z' | head -c 1
}

# Text of the label named $1 on the screenshot $2: the label shows an
# opaque box once the mouse has passed over it.
read_label() {
  crop_control "$1" "$2" "$E2E_TMP/label.png" || return 1
  convert "$E2E_TMP/label.png" -fuzz 12% -fill white -opaque 'rgb(128,128,255)' -fill black +opaque white \
    "$E2E_TMP/label.png"
  tesseract "$E2E_TMP/label.png" - --psm 7 2>/dev/null
}

# Drags, as a child does, from the middle of the control named $1 to the
# middle of the control named $2 (as last noted).
drag_between() {
  local x y w h x2 y2 w2 h2
  read -r x y w h <<<"$(box_of "$1")" || return 1
  read -r x2 y2 w2 h2 <<<"$(box_of "$2")" || return 1
  local sx=$((x + w / 2)) sy=$((y + h / 2)) ex=$((x2 + w2 / 2)) ey=$((y2 + h2 / 2))
  xdotool mousemove "$sx" "$sy" sleep 0.2 mousedown 1 sleep 0.1 \
    mousemove $(((sx + ex) / 2)) $(((sy + ey) / 2)) sleep 0.1 mousemove "$ex" "$ey" sleep 0.2 mouseup 1
}

# Opens the hub's entry $1 and waits for the window $2.
hub_open() {
  atspi_click "$1" || fail "no hub entry $1"
  atspi_box "$2" 5 >/dev/null || fail "$1 did not open $2"
  sleep 0.8 # the window's first frame and the mascot's arrival
}

# Back to the hub with the control named $1.
hub_back() {
  atspi_click "$1" || fail "no $1 control"
  atspi_box Frmmoreactivities 5 >/dev/null || fail "$1 did not return to the hub"
}

# Match the Letter to the Picture: the letter in the box dragged onto its
# own picture among twelve; three seconds later the next letter comes.
hub_letpic() {
  hub_open Imgletpic frmletpic
  hub_shot letpic
  note_boxes
  local letter shown right
  letter=$(read_letter Label53 "$E2E_TMP/letpic.png")
  [ -n "$letter" ] || fail "no letter read in the box"
  shown=$(card_letters "$E2E_TMP/letpic.png" Image{0..11})
  echo "  letpic: letter $letter, pictures" $shown
  # One picture, and one only, is the letter's.
  [ "$(grep -c -x "$letter" <<<"$shown")" = 1 ] || fail "not one picture of $letter among the twelve"
  right=$(($(grep -n -x "$letter" <<<"$shown" | cut -d: -f1) - 1))
  record_output "$E2E_TMP/letpic.wav" 4.5 &
  local rec=$!
  sleep 0.3
  drag_between Label53 "Image$right"
  sleep 0.4
  hub_shot letpic-answer
  wait "$rec"
  expect_heard_whole "letpic $letter" "$MENU_TREE/$PICWAV/$letter.wav" "$E2E_TMP/letpic.wav" 0.5 1.0
  hub_shot letpic-next
  local next; next=$(read_letter Label53 "$E2E_TMP/letpic-next.png")
  echo "  letpic: next letter $next"
  [ -n "$next" ] && [ "$next" != "$letter" ] || fail "the next letter did not come ($next)"
  hub_back back
}

# Match the Picture to the Letter: the large picture dragged onto its letter.
hub_pictoletter() {
  # The moving card is hard to hit; its letter beside it opens the same window.
  hub_open Lblpictoletter pictoletter
  hub_shot pictoletter
  note_boxes
  local letter; letter=$(card_letters "$E2E_TMP/pictoletter.png" Image1)
  echo "  pictoletter: the picture is $letter's"
  [[ "$letter" == [A-Z] ]] || fail "the picture is not a capital's card ($letter)"
  local n=$(($(printf '%d' "'$letter") - 64))
  record_output "$E2E_TMP/pictoletter.wav" 3 &
  local rec=$!
  sleep 0.3
  drag_between Image1 "Label$n"
  sleep 0.4
  hub_shot pictoletter-answer
  wait "$rec"
  expect_heard_whole "pictoletter $letter" "$MENU_TREE/$PICWAV/$letter.wav" "$E2E_TMP/pictoletter.wav" 0.5 1.0
  hub_back back
}

# Find the Common Letter: of three pictures two are one letter's (its
# capital and small cards); a click on that letter plays both recordings.
hub_common() {
  hub_open "Imgcommon(0)" frmcommon
  hub_shot common
  note_boxes
  seen=($(card_letters "$E2E_TMP/common.png" Image1 Image2 Image3 | tr 'a-z' 'A-Z'))
  common=$(printf '%s\n' "${seen[@]}" | sort | uniq -d | head -1)
  echo "  common: pictures ${seen[*]}, common letter $common"
  [ -n "$common" ] || fail "no two pictures of one letter"
  local lower; lower=$(tr 'A-Z' 'a-z' <<<"$common")
  sox "$MENU_TREE/$PICWAV/$common.wav" "$MENU_TREE/$PICWAV/${lower}l.wav" "$E2E_TMP/both.wav"
  record_output "$E2E_TMP/common.wav" 6 &
  local rec=$!
  sleep 0.3
  read -r x y w h <<<"$(box_of "Label$(($(printf '%d' "'$common") - 64))")"
  xdotool mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.2 click 1
  sleep 0.6
  hub_shot common-answer
  wait "$rec"
  expect_heard_whole "common $common$lower" "$E2E_TMP/both.wav" "$E2E_TMP/common.wav" 0.5 1.0
  hub_shot common-next
  hub_back Imgback
}

# The score window: the tries and hits just made, every one a hit.
hub_score() {
  hub_open Lblscore frmhits
  note_boxes
  # Passed over, each label shows its caption in a box of its own.
  local name x y w h
  for name in Label1 Label2 Label3; do
    read -r x y w h <<<"$(box_of $name)"
    xdotool mousemove $((x + w / 2)) $((y + h / 2)) sleep 0.2
  done
  xdotool mousemove 5 300 sleep 0.3
  hub_shot score
  local tries hits rate
  tries=$(read_label Label1 "$E2E_TMP/score.png")
  hits=$(read_label Label2 "$E2E_TMP/score.png")
  rate=$(read_label Label3 "$E2E_TMP/score.png")
  echo "  score: $tries / $hits / $rate"
  [[ "$tries" == *"Tries = 3"* ]] || fail "the score does not show 3 tries ($tries)"
  [[ "$hits" == *"Hits = 3"* ]] || fail "the score does not show 3 hits ($hits)"
  [[ "$rate" == *"100%"* ]] || fail "the score does not show a rate of 100% ($rate)"
  hub_back Label5
}

case_hub_one_answer_in_each_window_and_the_score() {
  menu_start
  sleep 4 # the splash has gone
  local x y
  read -r x y <<<"$(menu_point 133 524)" # the bead figure
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  atspi_box Frmmoreactivities 5 >/dev/null || fail "the bead figure did not open the hub"
  sleep 0.5
  hub_shot hub
  card_signatures
  hub_letpic
  hub_pictoletter
  hub_common
  hub_score
  atspi_click Imgback
  atspi_box frmstart 5 >/dev/null || fail "back did not return to the main menu"
  app_running || fail "program ended"
}
