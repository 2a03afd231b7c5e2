#!/usr/bin/env bash
# Prints the share (%) of the 26 capital-card recordings in TREE whose word
# PocketSphinx hears. MODE "grammar": the recogniser chooses among the 26
# card words (as the program's own voice commands do, from a closed list);
# MODE "open": the general English language model, any words at all.
# Needs pocketsphinx_continuous (Debian package "pocketsphinx").
set -uo pipefail
tree=$1
mode=${2:-grammar}
words=(ape bee celery dinosaur eagle fish giraffe hippopotamus "ice cream" jellyfish kangaroo lion mouse
       nine orange peacock queen rhinoceros smile tomato unicorn volcano world x-ray yacht zoo)
args=()
if [ "$mode" = grammar ]; then
  jsgf=$(mktemp --suffix=.gram)
  trap 'rm -f "$jsgf"' EXIT
  {
    echo "#JSGF V1.0;"
    echo "grammar card;"
    echo "public <card> = [<letter>] <word>;"
    echo "<letter> = $(echo {a..z} zed | sed 's/ / | /g');"
    printf '<word> = %s;\n' "$(printf '%s\n' "${words[@]}" | paste -sd'|' | sed 's/|/ | /g')"
  } >"$jsgf"
  args=(-jsgf "$jsgf")
fi
heard=0
i=0
for l in {A..Z}; do
  word=${words[$i]}
  i=$((i + 1))
  hyp=$(pocketsphinx_continuous "${args[@]}" -infile "$tree/oxel files/picwav/$l.wav" -logfn /dev/null 2>/dev/null | tr '\n' ' ')
  # the word counts when all of its parts are heard ("x-ray" also as "x ray")
  ok=1
  for part in ${word//-/ }; do
    if ! grep -qiw -- "$part" <<<"${hyp//-/ }"; then ok=0; fi
  done
  [ "$ok" = 1 ] && heard=$((heard + 1))
  [ -n "${VERBOSE:-}" ] && echo "$l $word: $hyp ($ok)" >&2
done
echo $((heard * 100 / 26))
