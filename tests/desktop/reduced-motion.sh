#!/usr/bin/env bash
# Opens the real window under a virtual display on a desktop whose animations are switched
# off (GNOME's enable-animations, through GIO's keyfile settings in a folder of the test's own)
# and checks that the game takes it as a wish for reduced motion: its log line in the trace.
# Skipped (exit 77) where GNOME's schema of that switch is not installed.
# Usage: reduced-motion.sh ZUNO_BINARY
set -euo pipefail
zuno=$(realpath "$1")
command -v xvfb-run >/dev/null || { echo "reduced-motion: xvfb-run is not installed (package xvfb)"; exit 1; }
if ! ls /usr/share/glib-2.0/schemas/org.gnome.desktop.interface.gschema.xml >/dev/null 2>&1; then
  echo "reduced-motion: GNOME's interface schema is not installed (package gsettings-desktop-schemas): skipped"
  exit 77
fi
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/config/glib-2.0/settings"
printf '[org/gnome/desktop/interface]\nenable-animations=false\n' > "$dir/config/glib-2.0/settings/keyfile"
trace="$dir/trace.jsonl"
XDG_CONFIG_HOME="$dir/config" GSETTINGS_BACKEND=keyfile SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
  xvfb-run -a -s "-screen 0 1280x800x24" "$zuno" --for 1 --trace "$trace" --catalog http://127.0.0.1:9
grep -q '"text":"reduced motion: the desktop asks for it"' "$trace" ||
  { echo "reduced-motion: the desktop's wish was not taken"; cat "$trace"; exit 1; }
grep -q '"ev":"end"' "$trace" || { echo "reduced-motion: the game did not end normally"; cat "$trace"; exit 1; }
echo "reduced-motion: the desktop's switched-off animations were taken as a wish for reduced motion"
