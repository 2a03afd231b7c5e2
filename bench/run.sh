#!/usr/bin/env bash
# Runs every bench/*.sh with the build folder as argument. Each prints its
# figures as "name: value unit", one a line (medians of several runs).
set -uo pipefail
build=$(cd "${1:-build}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
status=0
for b in "$here"/*.sh; do
  [ "$(basename "$b")" = run.sh ] && continue
  bash "$b" "$build" || { echo "# $(basename "$b") failed" >&2; status=1; }
done
exit $status
