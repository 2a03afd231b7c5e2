#!/usr/bin/env bash
# The program itself links none of the audio, speech and recognition
# libraries (its first frame would wait for them to load); its devices
# module links them and has the entry the program looks up.
# Usage: libraries.sh PROGRAM MODULE
set -uo pipefail
program=$1 module=$2
heavy='libQt6Multimedia|libfluidsynth|libpocketsphinx|libsphinxbase|libflite|libpulse|libasound'
status=0
needed() { readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'; }
if found=$(needed "$program" | grep -E "$heavy"); then
  echo "program needs: $found"; status=1
fi
for lib in libQt6Multimedia libfluidsynth libpocketsphinx libflite; do
  needed "$module" | grep -q "^$lib" || { echo "module does not need $lib"; status=1; }
done
nm -D --defined-only "$module" | grep -qw zorbelle_make_devices || { echo "module lacks its entry"; status=1; }
exit $status
