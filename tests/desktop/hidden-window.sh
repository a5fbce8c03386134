#!/usr/bin/env bash
# Opens the real window under a virtual display, hides it (unmapped, as when it is minimised
# or its workspace left) and shows it again, and checks that the game paused meanwhile: a
# `pause` and a `resume` event with no game time between them, and frames going on after.
# Usage: hidden-window.sh ZUNO_BINARY
set -euo pipefail
zuno=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
command -v xvfb-run >/dev/null || { echo "hidden-window: xvfb-run is not installed (package xvfb)"; exit 1; }
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/play.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
trace="$dir/trace.jsonl"
# Waits (at most 20 s) for a trace line matching \$1.
await() { for _ in \$(seq 200); do grep -q "\$1" "\$trace" 2>/dev/null && return; sleep 0.1; done; echo "hidden-window: no \$1"; exit 1; }
"$zuno" --for 3 --trace "\$trace" --catalog http://127.0.0.1:9 2>/dev/null &
await '"ev":"first-frame"'
python3 "$here/xwin.py" hide Zuno
await '"ev":"pause"'
python3 "$here/xwin.py" show Zuno
await '"ev":"resume"'
wait
SCRIPT
chmod +x "$dir/play.sh"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x800x24" "$dir/play.sh"
trace="$dir/trace.jsonl"
t() { grep "\"ev\":\"$1\"" "$trace" | head -1 | sed -E 's/.*"t":([0-9.]+).*/\1/'; }
[ "$(t pause)" = "$(t resume)" ] || { echo "hidden-window: the clock ran while hidden"; cat "$trace"; exit 1; }
grep -q '"ev":"end"' "$trace" || { echo "hidden-window: the game did not end normally"; cat "$trace"; exit 1; }
echo "hidden-window: paused at $(t pause) s of game time and went on from there to the end at $(t end) s"
