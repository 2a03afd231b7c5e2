# Type a Letter, Copy the Letter and Build a Sentence end to end, each
# opened as a child opens it: the main menu's bead figure shows the More
# Activities hub, and the hub's entry opens the window. The letter and the
# words are read off the screen. Uses menu_start and menu_point
# (30-mainmenu.sh) and familiar_point (45-familiarise.sh): the hub and the
# windows are laid out in design twips like Familiarise.

# Each letter's sentence, as the window deals it: "A ants on the apple".
WRITE_SENTENCES="A ants on the apple
B balls are bouncing
C caterplilars coughing
D dolls are dancing
E eggs in the eggcups
F fleas are flying
G goats are giggling
H helicopters hovering
I indians are itching
J jellybeans jumping
K the king kicked a kettle
L lion licking a lollipop
M monkeys are munching
N nine new necklaces
O old orange octupus
P popcorn popping
Q queens waiting quietly
R robots are racing
S sausages are sizzling
T tigers on tiptoes
U umbrellas up
V violins are vibrating
W wibble wobble walrus
X ox on a box
Y yak is yawning
Z zig - zag zebras"

# The screen box "WxH+X+Y" of a control at design twips $1,$2 of size $3 x $4.
write_box() {
  local x0 y0 x1 y1
  read -r x0 y0 <<<"$(familiar_point "$1" "$2")"
  read -r x1 y1 <<<"$(familiar_point $(( $1 + $3 )) $(( $2 + $4 )))"
  echo "$(( x1 - x0 ))x$(( y1 - y0 ))+$x0+$y0"
}

# The caption of the window in front, as its taskbar button shows it (a
# long one shortened in the middle).
write_front() {
  screenshot "$E2E_TMP/front.png"
  ocr "$E2E_TMP/front.png" 260x30+0+570
}

# The main menu's bead figure opens the hub; then a left click at design
# twips $1,$2 of the hub opens the window captioned $3. The sentence entry
# blinks and its words swing across, so a click that found it hidden is
# given again.
write_open() {
  menu_start
  sleep 4 # the splash has gone
  local x y try
  read -r x y <<<"$(menu_point 133 524)"
  xdotool mousemove "$x" "$y" sleep 0.2 click 1
  sleep 1.2
  write_front | grep -q 'More Activities' || fail "the bead figure did not open the hub"
  cp "$E2E_TMP/front.png" "$E2E_TMP/hub.png"
  read -r x y <<<"$(familiar_point "$1" "$2")"
  for try in 1 2 3 4; do
    xdotool mousemove "$x" "$y" sleep 0.1 click 1
    sleep 1.2
    write_front | grep -q "$3" && return 0
  done
  fail "the hub did not open $3"
}

# One letter read from the screen box $2 of the screenshot $1.
write_letter() {
  convert "$1" -crop "$2" +repage -resize 300% "$E2E_TMP/letter.png"
  tesseract "$E2E_TMP/letter.png" - --psm 10 2>/dev/null | tr -cd 'A-Za-z' | cut -c1
}

case_write_type_the_letter_shown_and_hear_it() {
  write_open 6780 2287 'Keyboard'
  sleep 2 # keys count once a mascot that was hidden has had its moment
  screenshot "$E2E_TMP/key.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/key.png"
  local letter; letter=$(write_letter "$E2E_TMP/key.png" "$(write_box 2400 4980 855 855)")
  echo "  letter shown: $letter"
  [ -n "$letter" ] || fail "no letter seen under the card"
  letter=$(tr 'a-z' 'A-Z' <<<"$letter")
  record_output "$E2E_TMP/key.wav" 4 &
  local rec=$!
  sleep 0.5
  xdotool key "$(tr 'A-Z' 'a-z' <<<"$letter")"
  wait "$rec"
  expect_heard_whole letter "$MENU_TREE/oxel files/picwav/$letter.wav" "$E2E_TMP/key.wav" 0.5 1.0
  app_running || fail "program ended"
}

# The chalk on the screen box $2 of the image $1, white on black, into $3:
# the chalk is light grey at first, the slate is not.
write_chalk_mask() {
  convert "$1" -crop "$2" +repage -fuzz 12% -fill white -opaque 'rgb(192,192,192)' \
    -fill black +opaque white "$3"
}

case_write_chalk_stroke_is_one_line() {
  write_open 4807 1207 'Copy the Letter'
  # The slate of the blackboard, inside its wooden frame.
  local slate; slate=$(write_box 3450 570 4365 4665)
  local bx by x y i moves=""
  read -r bx by <<<"$(familiar_point 3450 570)"
  # A fast stroke from left to right and a little down: 30 pixels between
  # moves, wider than a 20-pixel dot, so dots not joined leave gaps.
  x=$(( bx + 60 )) y=$(( by + 120 ))
  for i in $(seq 1 8); do moves="$moves mousemove $(( x + 30 * i )) $(( y + 6 * i )) sleep 0.01"; done
  # shellcheck disable=SC2086
  xdotool mousemove "$x" "$y" sleep 0.2 mousedown 1 sleep 0.05 $moves mouseup 1
  sleep 0.5
  screenshot "$E2E_TMP/chalk.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/chalk.png"
  write_chalk_mask "$E2E_TMP/chalk.png" "$slate" "$E2E_TMP/chalkmask.png"
  # One stroke, one piece of chalk: a single grey shape on the slate.
  local shapes
  shapes=$(convert "$E2E_TMP/chalkmask.png" -define connected-components:verbose=true \
    -define connected-components:area-threshold=30 -connected-components 8 null: |
    awk '$NF == "gray(255)" || $NF == "srgb(255,255,255)" {n++} END {print n + 0}')
  echo "  chalk shapes on the slate: $shapes"
  [ "$shapes" = 1 ] || fail "the stroke is not one line ($shapes shapes)"
  # It runs the whole way: every column between the first move and the
  # last holds chalk (the press itself draws nothing).
  local gaps
  gaps=$(convert "$E2E_TMP/chalkmask.png" -crop "200x240+$(( x + 30 - bx ))+$(( y - by - 40 ))" +repage \
    -scale '200x1!' -depth 8 txt:- | awk 'NR > 1 && $2 ~ /^\(0[,)]/ {n++} END {print n + 0}')
  echo "  columns of the stroke with no chalk: $gaps"
  [ "$gaps" = 0 ] || fail "the stroke has gaps ($gaps columns without chalk)"
  app_running || fail "program ended"
}

# The words of the letter $1's sentence, one a line.
write_sentence() { awk -v l="$1" '$1 == l { for (i = 2; i <= NF; i++) print $i }' <<<"$WRITE_SENTENCES"; }

case_write_build_the_sentence_and_hear_it() {
  write_open 4500 3120 'Build a Sentence'
  sleep 0.5
  screenshot "$E2E_TMP/sentence.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/sentence.png"
  local letter; letter=$(write_letter "$E2E_TMP/sentence.png" "$(write_box 6960 240 1215 1095)")
  letter=$(tr 'a-z' 'A-Z' <<<"$letter")
  echo "  letter shown: $letter"
  local words; words=$(write_sentence "$letter")
  [ -n "$words" ] || fail "no sentence for the letter seen ($letter)"

  # The word on each label of the top row.
  local lefts=(240 2040 3840 5640 7560) widths=(1575 1575 1575 1695 1695) seen=() c
  for c in 0 1 2 3 4; do
    convert "$E2E_TMP/sentence.png" -crop "$(write_box "${lefts[c]}" 3600 "${widths[c]}" 495)" +repage \
      -shave 3x3 -resize 300% "$E2E_TMP/word.png"
    seen[c]=$(tesseract "$E2E_TMP/word.png" - --psm 7 2>/dev/null | tr -cd 'a-z-')
  done
  echo "  top row: ${seen[*]}"

  # Each word dragged onto its place on the second row, slowly enough to be seen.
  local position=0 word x y tx ty found
  while read -r word; do
    found=""
    for c in 0 1 2 3 4; do [ "${seen[c]}" = "$word" ] && found=$c; done
    [ -n "$found" ] || fail "the word \"$word\" is not on the top row"
    read -r x y <<<"$(familiar_point $(( lefts[found] + widths[found] / 2 )) 3847)"
    read -r tx ty <<<"$(familiar_point $(( lefts[position] + widths[position] / 2 )) 4807)"
    xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 \
      mousemove $(( (x + tx) / 2 )) $(( (y + ty) / 2 )) sleep 0.1 mousemove "$tx" "$ty" sleep 0.1 mouseup 1
    seen[found]=""
    position=$(( position + 1 ))
  done <<<"$words"
  sleep 0.3
  screenshot "$E2E_TMP/built.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/built.png"

  # The green head tests it: the letter's sentence is heard whole.
  record_output "$E2E_TMP/sentence.wav" 5 &
  local rec=$!
  sleep 0.5
  read -r x y <<<"$(familiar_point 7567 2707)"
  xdotool mousemove "$x" "$y" sleep 0.1 click 1
  wait "$rec"
  expect_heard_whole sentence "$MENU_TREE/oxel files/picwav/${letter}s.wav" "$E2E_TMP/sentence.wav" 0.5 1.0
  app_running || fail "program ended"
}
