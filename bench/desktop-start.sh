#!/usr/bin/env bash
# Desktop start-up: from starting the program to its first presented frame, the game (its
# "first-frame" trace event) against a bare SDL2 window (tools/bare-window), taken in turns
# in one run under one Xvfb display, so that both meet the same machine. Each program starts
# on a display at rest, as a person's tap would find it: straight after another window
# closed, the display server is still busy with it and the next program's connection waits
# (SDL's start takes 20 to 30 ms instead of 12). Prints each run's milliseconds, the medians
# and their ratio.
#   bench/desktop-start.sh [RUNS]      (default 15; build first: scripts/build.sh)
#   ZUNO_BUILD_DIR   the build (default build)
#   ZUNO_SETTLE      seconds to let the display rest before each start (default 0.5)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ZUNO_BUILD_DIR:-build}
runs=${1:-15}
settle=${ZUNO_SETTLE:-0.5}
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1920x1080x24" "$0" "$@"
fi
now() { date +%s%3N; }
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
game=() bare=()
for _ in $(seq "$runs"); do
  sleep "$settle"
  start=$(now)
  end=$("$dir/bare-window" | awk '/^epochMs/ {print $2}')
  bare+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.0f", b - a}')")
  sleep "$settle"
  start=$(now)
  "$dir/zuno" --for 0.2 --trace "$trace" --catalog http://127.0.0.1:9 >/dev/null 2>&1
  end=$(grep -o '"epochMs":[0-9.]*' "$trace" | head -1 | cut -d: -f2)
  game+=("$(awk -v a="$start" -v b="$end" 'BEGIN {printf "%.0f", b - a}')")
done
median() { printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
echo "bare window (ms): ${bare[*]}"
echo "game        (ms): ${game[*]}"
b=$(median "${bare[@]}")
g=$(median "${game[@]}")
echo "medians: bare $b ms, game $g ms, ratio $(awk -v g="$g" -v b="$b" 'BEGIN {printf "%.2f", g / b}')"
