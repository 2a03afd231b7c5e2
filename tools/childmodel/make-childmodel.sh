#!/usr/bin/env bash
# Adapts the US English acoustic model to children's voices and writes the
# adapted means, variances and mixture weights (sendump) to
# src/platform/recognition/childmodel, where the recogniser's child lanes
# read them.
#
# Usage: tools/childmodel/make-childmodel.sh [BUILD_DIR] [WORK_DIR]
#
# The speech is the recognition bench's adaptation set: child-like speech
# made from packaged voices (bench_recognition --adaptation-set), none of
# them a voice of the bench's held-out half. The adaptation is maximum a
# posteriori (MAP) over one pass of Baum-Welch counts, as sphinxtrain's
# tools do it; a global MLLR transform was tried first and heard no more
# commands. Takes a few minutes; needs sphinxtrain (installed when missing
# and run as root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
work=${2:-$(mktemp -d /tmp/childmodel.XXXXXX)}
mkdir -p "$work"
model=/usr/share/pocketsphinx/model/en-us
hmm=$model/en-us
train=/usr/lib/sphinxtrain
out=$root/src/platform/recognition/childmodel

if [ ! -x "$train/bw" ]; then
  if [ "$(id -u)" = 0 ]; then
    apt-get install -y sphinxtrain
  else
    echo "sphinxtrain is needed: sudo apt-get install sphinxtrain" >&2
    exit 1
  fi
fi
for tool in sphinx_fe pocketsphinx_mdef_convert python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (sphinxbase-utils, pocketsphinx, python3)" >&2; exit 1; }
done

echo "speech for adapting, in $work/speech"
cmake --build "$build" --target bench_recognition -j2 >/dev/null
"$build/bench/recognition/bench_recognition" --adaptation-set "$work/speech"

echo "features"
sphinx_fe -argfile "$hmm/feat.params" -samprate 16000 -c "$work/speech/adapt.fileids" \
  -di "$work/speech" -do "$work/speech" -ei raw -eo mfc >"$work/fe.log" 2>&1

echo "the adult model in the form the training tools read"
base=$work/adult
mkdir -p "$base"
cp "$hmm"/{means,variances,transition_matrices,feat.params,noisedict} "$base/"
pocketsphinx_mdef_convert -text "$hmm/mdef" "$base/mdef.txt" >"$work/mdef.log" 2>&1
python3 "$here/mixture-weights.py" "$hmm/sendump" "$base/mixture_weights"

echo "counts (Baum-Welch)"
mkdir -p "$work/counts"
"$train/bw" -hmmdir "$base" -moddeffn "$base/mdef.txt" -ts2cbfn .ptm. -feat 1s_c_d_dd \
  -svspec 0-12/13-25/26-38 -cmn batch -agc none -dictfn "$model/cmudict-en-us.dict" \
  -fdictfn "$base/noisedict" -ctlfn "$work/speech/adapt.fileids" \
  -lsnfn "$work/speech/adapt.transcription" -cepdir "$work/speech" -accumdir "$work/counts" \
  >"$work/bw.log" 2>&1
grep -h "overall>" "$work/bw.log" || true

echo "adapted model"
adapted=$work/adapted
mkdir -p "$adapted"
"$train/map_adapt" -moddeffn "$base/mdef.txt" -ts2cbfn .ptm. -meanfn "$base/means" \
  -varfn "$base/variances" -mixwfn "$base/mixture_weights" -tmatfn "$base/transition_matrices" \
  -accumdir "$work/counts" -mapmeanfn "$adapted/means" -mapvarfn "$adapted/variances" \
  -mapmixwfn "$adapted/mixture_weights" -maptmatfn "$adapted/transition_matrices" \
  >"$work/map.log" 2>&1
"$train/mk_s2sendump" -pocketsphinx yes -moddeffn "$base/mdef.txt" -mixwfn "$adapted/mixture_weights" \
  -sendumpfn "$adapted/sendump" >"$work/sendump.log" 2>&1

mkdir -p "$out"
cp "$adapted"/{means,variances,sendump} "$out/"
echo "written to $out"
