# Type a Letter, Copy the Letter and Build a Sentence end to end, each
# opened as a child opens it: the main menu's bead figure shows the More
# Activities hub, and the hub's entry opens the window. Controls are found
# by name over AT-SPI; the letter and the words are read off the screen.
# Uses menu_start (30-mainmenu.sh).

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

# The showing controls, looked up once a window is in front (one look over
# AT-SPI for all of them): write_find NAME gives the first one's "x y w h".
write_layout() { atspi_names >"$E2E_TMP/layout.txt"; }
write_find() {
  awk -F'\t' -v n="$1" '$2 == n { split($3, b, " "); if (b[3] > 0 && b[4] > 0) { print $3; exit } }' \
    "$E2E_TMP/layout.txt"
}

# The screen box "WxH+X+Y" of the control named $1.
write_box() {
  local x y w h
  read -r x y w h <<<"$(write_find "$1")"
  [ -n "$h" ] || fail "no control named $1"
  echo "${w}x${h}+$x+$y"
}

# The middle "x y" of the control named $1.
write_middle() {
  local x y w h
  read -r x y w h <<<"$(write_find "$1")"
  [ -n "$h" ] || fail "no control named $1"
  echo "$(( x + w / 2 )) $(( y + h / 2 ))"
}

# The caption of the window in front, as its taskbar button shows it (a
# long one shortened in the middle).
write_front() {
  screenshot "$E2E_TMP/front.png"
  ocr "$E2E_TMP/front.png" 260x30+0+570
}

# The main menu's bead figure (painted, in its lower left: at this fraction
# of the window's box, title bar included) opens the hub; then a left
# click on the hub's entry named $1 opens the window captioned $2. The
# sentence entry blinks, so a click that found it hidden is given again.
write_open() {
  menu_start
  sleep 4 # the splash has gone
  local x y w h
  read -r x y w h <<<"$(atspi_box frmstart)"
  [ -n "$h" ] || fail "no main menu"
  xdotool mousemove $(( x + w * 114 / 1000 )) $(( y + h * 838 / 1000 )) sleep 0.2 click 1
  sleep 1.2
  write_front | grep -q 'More Activities' || fail "the bead figure did not open the hub"
  cp "$E2E_TMP/front.png" "$E2E_TMP/hub.png"
  for _ in 1 2 3 4; do
    atspi_click "$1" || fail "no hub entry $1"
    sleep 1
    if write_front | grep -q "$2"; then write_layout; return 0; fi
  done
  fail "the hub did not open $2"
}

# One letter read from the screen box $2 of the screenshot $1.
write_letter() {
  convert "$1" -crop "$2" +repage -resize 300% "$E2E_TMP/letter.png"
  tesseract "$E2E_TMP/letter.png" - --psm 10 2>/dev/null | tr -cd 'A-Za-z' | cut -c1
}

case_write_type_the_letter_shown_and_hear_it() {
  write_open imgkey 'Keyboard'
  sleep 2 # keys count once a mascot that was hidden has had its moment
  screenshot "$E2E_TMP/key.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/key.png"
  local letter; letter=$(write_letter "$E2E_TMP/key.png" "$(write_box Lblkeyletter)")
  echo "  letter shown: $letter"
  [ -n "$letter" ] || fail "no letter seen under the card"
  letter=${letter^^}
  record_output "$E2E_TMP/key.wav" 4 &
  local rec=$!
  sleep 0.5
  xdotool key "${letter,,}"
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
  write_open Imgcopy 'Copy the Letter'
  # The slate of the blackboard: 10 pixels in from the wooden frame of its
  # 311 x 361 picture, 311 high above the ledge.
  local bx by bw bh sx sy sw sh x y i moves=""
  read -r bx by bw bh <<<"$(write_find Image4)"
  [ -n "$bh" ] || fail "no blackboard"
  read -r sx sy sw sh <<<"$(awk -v x="$bx" -v y="$by" -v w="$bw" -v h="$bh" 'BEGIN {
    printf "%d %d %d %d", x + w * 10 / 311, y + h * 10 / 361, w * 291 / 311, h * 311 / 361 }')"
  local slate="${sw}x${sh}+$sx+$sy"
  # A fast stroke from left to right and a little down: 30 pixels between
  # moves, wider than a 20-pixel dot, so dots not joined leave gaps.
  x=$(( sx + 60 )) y=$(( sy + 120 ))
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
  gaps=$(convert "$E2E_TMP/chalkmask.png" -crop "200x240+$(( x + 30 - sx ))+$(( y - sy - 40 ))" +repage \
    -scale '200x1!' -depth 8 txt:- | awk 'NR > 1 && $2 ~ /^\(0[,)]/ {n++} END {print n + 0}')
  echo "  columns of the stroke with no chalk: $gaps"
  [ "$gaps" = 0 ] || fail "the stroke has gaps ($gaps columns without chalk)"
  app_running || fail "program ended"
}

# The words of the letter $1's sentence, one a line.
write_sentence() { awk -v l="$1" '$1 == l { for (i = 2; i <= NF; i++) print $i }' <<<"$WRITE_SENTENCES"; }

case_write_build_the_sentence_and_hear_it() {
  write_open Lblsentence2 'Build a Sentence'
  sleep 0.5
  screenshot "$E2E_TMP/sentence.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/sentence.png"
  local letter; letter=$(write_letter "$E2E_TMP/sentence.png" "$(write_box Lblletter)")
  letter=${letter^^}
  echo "  letter shown: $letter"
  local words; words=$(write_sentence "$letter")
  [ -n "$words" ] || fail "no sentence for the letter seen ($letter)"

  # The word on each label of the top row.
  local seen=() c
  for c in 1 2 3 4 5; do
    convert "$E2E_TMP/sentence.png" -crop "$(write_box "Label1($c)")" +repage \
      -shave 3x3 -resize 300% "$E2E_TMP/word.png"
    seen[c]=$(tesseract "$E2E_TMP/word.png" - --psm 7 2>/dev/null | tr -cd 'a-z-')
  done
  echo "  top row: ${seen[*]}"

  # Each word dragged onto its place on the second row (targets Label2 to Label6).
  local position=2 word x y tx ty found
  while read -r word; do
    found=""
    for c in 1 2 3 4 5; do [ "${seen[c]}" = "$word" ] && found=$c; done
    [ -n "$found" ] || fail "the word \"$word\" is not on the top row"
    read -r x y <<<"$(write_middle "Label1($found)")"
    read -r tx ty <<<"$(write_middle "Label$position")"
    xdotool mousemove "$x" "$y" sleep 0.1 mousedown 1 sleep 0.1 \
      mousemove $(( (x + tx) / 2 )) $(( (y + ty) / 2 )) sleep 0.1 mousemove "$tx" "$ty" sleep 0.1 mouseup 1
    seen[found]=""
    position=$(( position + 1 ))
  done <<<"$words"
  sleep 0.3
  screenshot "$E2E_TMP/built.png"
  [ -n "${E2E_KEEP:-}" ] && echo "  screenshot: $E2E_TMP/built.png"

  # The green head tests it: the letter's sentence is heard whole.
  read -r x y <<<"$(write_middle Image2)"
  record_output "$E2E_TMP/sentence.wav" 5 &
  local rec=$!
  sleep 0.5
  xdotool mousemove "$x" "$y" sleep 0.1 click 1
  wait "$rec"
  expect_heard_whole sentence "$MENU_TREE/oxel files/picwav/${letter}s.wav" "$E2E_TMP/sentence.wav" 0.5 1.0
  app_running || fail "program ended"
}
