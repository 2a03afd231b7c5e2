#!/usr/bin/env bash
# Voice command accuracy, false accepts and latency on synthetic speech.
# Usage: bench/recognition.sh BUILD_DIR [bench_recognition options]
set -euo pipefail
build=$(cd "${1:-build}" && pwd)
shift || true
cmake --build "$build" --target bench_recognition -j2 >/dev/null
"$build/bench/recognition/bench_recognition" "$@"
