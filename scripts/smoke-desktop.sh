#!/usr/bin/env bash
# Opens the real window under a virtual display, plays for a few seconds and checks that
# the game closed without an error. Usage: smoke-desktop.sh ZUNO_BINARY
set -euo pipefail
zuno=$1
command -v xvfb-run >/dev/null || { echo "smoke: xvfb-run is not installed (package xvfb)"; exit 1; }
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x800x24" \
  "$zuno" --for 3 --trace "$trace" --catalog http://127.0.0.1:9
grep -q '"ev":"scene"' "$trace" || { echo "smoke: no scene loaded"; cat "$trace"; exit 1; }
grep -q '"ev":"first-frame"' "$trace" || { echo "smoke: no first-frame event"; cat "$trace"; exit 1; }
grep -q '"ev":"end"' "$trace" || { echo "smoke: the game did not end normally"; cat "$trace"; exit 1; }
if grep '"ev":"error"' "$trace"; then echo "smoke: errors in the trace"; exit 1; fi
frames=$(tail -n 1 "$trace" | sed -E 's/.*"frame":([0-9]+).*/\1/')
echo "smoke: the window ran $frames frames in 3 s; first frame on the screen after $(grep -o '"ms":[0-9.]*' "$trace" | head -1 | cut -d: -f2) ms"
[ "$frames" -gt 30 ]
