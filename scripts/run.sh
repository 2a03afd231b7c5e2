#!/usr/bin/env bash
# Starts the program; builds and registers the media tree first when no
# drive holds it yet.
set -euo pipefail
build=${1:-build}
media_tool="$build/tools/media/zorbelle-media"
if [ -x "$media_tool" ] && ! "$media_tool" installed >/dev/null 2>&1; then
  media_dir="${XDG_DATA_HOME:-$HOME/.local/share}/zorbelle/cd"
  "$media_tool" build "$media_dir"
  "$media_tool" install "$media_dir"
fi
exec "$build/zorbelle"
