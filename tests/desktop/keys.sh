#!/usr/bin/env bash
# The desktop window's keys under a virtual display: Tab shows the highlight (a `focus` line),
# Tab moves it on until it is on Play, Enter presses Play and the house loads; Ctrl+Tab moves
# nothing. Keys come from xdotool. Usage: keys.sh ZUNO_BINARY
set -euo pipefail
zuno=$(realpath "$1")
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "keys: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/play.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
trace="$dir/trace.jsonl"
# Waits (at most 20 s) for a trace line matching \$1.
await() { for _ in \$(seq 200); do grep -q "\$1" "\$trace" 2>/dev/null && return; sleep 0.1; done; echo "keys: no \$1"; cat "\$trace"; exit 1; }
focuses() { grep -c '"ev":"focus"' "\$trace" || true; }
"$zuno" --for 30 --trace "\$trace" --catalog http://127.0.0.1:9 --settings "$dir/settings.json" 2>/dev/null &
game=\$!
await '"ev":"first-frame"'
sleep 4.5   # the title's opening: Play is in
xdotool key ctrl+Tab
sleep 0.3
[ "\$(focuses)" = 0 ] || { echo "keys: Ctrl+Tab moved the highlight"; exit 1; }
xdotool key Tab
await '"ev":"focus"'
for _ in \$(seq 8); do
  grep '"ev":"focus"' "\$trace" | tail -1 | grep -q '"/Canvas/PlayButton"' && break
  xdotool key Tab
  sleep 0.2
done
grep '"ev":"focus"' "\$trace" | tail -1 | grep -q '"/Canvas/PlayButton"' || { echo "keys: Tab never reached Play"; cat "\$trace"; exit 1; }
xdotool key Return
await '"name":"Main Menu"'
kill "\$game" 2>/dev/null || true
wait "\$game" || true
SCRIPT
chmod +x "$dir/play.sh"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" "$dir/play.sh"
echo "keys: Tab moved the highlight to Play and Enter pressed it: the house loaded"
