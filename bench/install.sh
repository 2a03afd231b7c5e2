#!/usr/bin/env bash
# Installation: the size of what `cmake --install` puts under a prefix
# (programs stripped, as the .deb ships them), the same with the media tree
# that the package builds on the machine, and the size of the .deb.
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" --strip >/dev/null
installed_kb=$(du -sk "$work/prefix" | cut -f1)
printf 'installed_size: %.1f MB\n' "$(echo "$installed_kb / 1024" | bc -l)"
# The tests keep a built tree; without one the figure is left out.
if [ -d "$build/test-media/tree/oxel files" ]; then
  tree_kb=$(du -sk "$build/test-media/tree/oxel files" | cut -f1)
  printf 'installed_size_with_media: %.1f MB\n' "$(echo "($installed_kb + $tree_kb) / 1024" | bc -l)"
else
  echo "# install: no built media tree in $build/test-media/tree, no installed_size_with_media figure" >&2
fi

(cd "$build" && cpack -G DEB -B "$work/deb" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log" >&2; exit 1; }
deb=$(ls "$work"/deb/zorbelle_*.deb)
printf 'deb_size: %.1f MB\n' "$(echo "$(stat -c %s "$deb") / 1048576" | bc -l)"
