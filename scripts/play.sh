#!/usr/bin/env bash
# Builds the game (showing the build's progress) and plays it in a window, with the local
# catalogue server serving the sample catalogue on a free loopback port; the server stops
# when the game closes, and the exit status is the game's. Arguments are passed on to the
# game (e.g. --show-fps, or --headless --script FILE to play a script without a window);
# relative paths in them are taken from the folder you started in.
#   ZUNO_BUILD_DIR     the build (default build/ in the repository)
#   ZUNO_CATALOG_PORT  serve the catalogue on this port instead of a free one; if it is
#                      taken, say so and stop
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
dir=${ZUNO_BUILD_DIR:-build}
case "$dir" in /*) ;; *) dir="$repo/$dir" ;; esac

if [ ! -x "$dir/zuno" ]; then
  echo "play: building the game for the first time (a few minutes; the progress follows)"
fi
(cd "$repo" && ZUNO_BUILD_DIR="$dir" scripts/build.sh) | grep -v '^ninja: no work to do' || {
  echo "play: the build failed (see above)" >&2
  exit 1
}

build=$dir
source "$repo/scripts/catalog.sh"
server_log=$(mktemp)
start_catalog "$server_log" "${ZUNO_CATALOG_PORT:-0}"
rm -f "$server_log"

status=0
"$dir/zuno" --catalog "$catalog" "$@" || status=$?
exit "$status"
