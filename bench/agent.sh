#!/usr/bin/env bash
# The mascot: how long from Speak to the first sample on the channel, and
# how much processor a resting mascot takes (offscreen, 20 s).
set -euo pipefail
build="${1:-build}"
QT_QPA_PLATFORM=offscreen "$build/bench/agent/agent_demo" bench 2>/dev/null
