#!/usr/bin/env bash
# The desktop kiosk under a virtual display: `zuno --kiosk` fills the screen; the window's
# close (as a window manager's close button or Alt+F4 asks it), the usual quit keys and F11 are
# sent and change nothing (the game plays on, full screen); then a grown-up quits from the
# grown-ups' corner, behind the gate: the cog, the gate's answer (read from the trace), the
# quit tile. Mouse and keys come from xdotool. Usage: kiosk.sh ZUNO_BINARY
set -euo pipefail
zuno=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "kiosk: $tool is not installed (scripts/setup.sh installs it)"; exit 1; }
done
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cat > "$dir/play.sh" <<SCRIPT
#!/usr/bin/env bash
set -euo pipefail
trace="$dir/trace.jsonl"
# Waits (at most 20 s) for a trace line matching \$1.
await() { for _ in \$(seq 200); do grep -q "\$1" "\$trace" 2>/dev/null && return; sleep 0.1; done; echo "kiosk: no \$1"; cat "\$trace"; exit 1; }
# Clicks a logical point (1920 x 1080, y up) of the 1280 x 720 screen the game fills.
click() { xdotool mousemove "\$((\$1 * 2 / 3))" "\$(((1080 - \$2) * 2 / 3))" click 1; sleep 0.25; }
"$zuno" --kiosk --for 60 --trace "\$trace" --catalog http://127.0.0.1:9 --settings "$dir/settings.json" 2>/dev/null &
game=\$!
await '"ev":"first-frame"'
sleep 4.5   # the title's opening: the cog is in
window=\$(xdotool search --name '^Zuno$' | head -1)
geometry=\$(xdotool getwindowgeometry "\$window" | grep Geometry | awk '{print \$2}')
[ "\$geometry" = "1280x720" ] || { echo "kiosk: the window is \$geometry, not the whole 1280x720 screen"; exit 1; }
xdotool mousemove 640 360
python3 "$here/xwin.py" close Zuno
for keys in alt+F4 ctrl+q ctrl+w Escape F11 super+q; do xdotool key "\$keys"; sleep 0.1; done
python3 "$here/xwin.py" close Zuno
sleep 1.5
kill -0 "\$game" 2>/dev/null || { echo "kiosk: the game quit on the close or a quit key"; exit 1; }
! grep -q '"ev":"end"' "\$trace" || { echo "kiosk: the game ended on the close or a quit key"; exit 1; }
geometry=\$(xdotool getwindowgeometry "\$window" | grep Geometry | awk '{print \$2}')
[ "\$geometry" = "1280x720" ] || { echo "kiosk: F11 left full screen (\$geometry)"; exit 1; }
# The grown-ups' corner, through the gate: it is on in a kiosk.
click 1820 100
await '"action":"ask","for":"corner"'
sleep 0.6
question=\$(grep '"action":"ask","for":"corner"' "\$trace" | tail -1 | sed -E 's/.*"question":"([0-9]+)x([0-9]+)".*/\1 \2/')
answer=\$(echo "\$question" | awk '{print \$1 * \$2}')
for digit in \$(echo "\$answer" | grep -o .); do
  case \$digit in
    1) click 1100 795;; 2) click 1280 795;; 3) click 1460 795;; 4) click 1100 625;; 5) click 1280 625;;
    6) click 1460 625;; 7) click 1100 455;; 8) click 1280 455;; 9) click 1460 455;; 0) click 1280 285;;
  esac
done
await '"action":"right","for":"corner"'
sleep 0.5
click 1660 290
await '"ev":"quit"'
wait "\$game"
SCRIPT
chmod +x "$dir/play.sh"
SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} xvfb-run -a -s "-screen 0 1280x720x24" "$dir/play.sh"
trace="$dir/trace.jsonl"
grep -q '"ev":"end"' "$trace" || { echo "kiosk: the game did not end normally"; cat "$trace"; exit 1; }
t() { grep "\"ev\":\"$1\"" "$trace" | tail -1 | sed -E 's/.*"t":([0-9.]+).*/\1/'; }
echo "kiosk: the close and the quit keys changed nothing; quit from the corner at $(t quit) s, before the 60 s of --for"
