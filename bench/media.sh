#!/usr/bin/env bash
# Media tree builder: time of a full build and of an up-to-date rebuild
# (medians of three), size of the tree, and how well PocketSphinx hears the
# words of the capital cards' recordings.
set -euo pipefail
build=${1:-build}
tool="$build/tools/media/zorbelle-media"
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
seconds() { local t0 t1; t0=$(date +%s.%N); "$@" >/dev/null; t1=$(date +%s.%N); echo "$t1 - $t0" | bc -l; }

full=$(for i in 1 2 3; do rm -rf "$work/tree"; seconds "$tool" build "$work/tree" --quiet; done | median)
rebuild=$(for i in 1 2 3; do seconds "$tool" build "$work/tree" --quiet; done | median)
size_kb=$(du -sk "$work/tree/oxel files" | cut -f1)

printf 'media_full_build: %.1f s\n' "$full"
printf 'media_rebuild: %.2f s\n' "$rebuild"
printf 'media_tree_size: %.1f MB\n' "$(echo "$size_kb / 1024" | bc -l)"
if command -v pocketsphinx_continuous >/dev/null; then
  echo "media_card_intelligibility: $(bash "$here/media/intelligibility.sh" "$work/tree" grammar) %"
  echo "media_card_intelligibility_open: $(bash "$here/media/intelligibility.sh" "$work/tree" open) %"
else
  echo "# media: pocketsphinx_continuous not installed, no intelligibility figure" >&2
fi
