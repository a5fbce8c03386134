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

port=${ZUNO_CATALOG_PORT:-0}
listening=$(mktemp)
"$dir/catalog-server" --port "$port" --dir "$dir/catalog-sample" >"$listening" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -f "$listening"' EXIT
# The server's first line names the address it took.
address=
for _ in $(seq 100); do
  address=$(grep -o 'http://[0-9.]*:[0-9]*' "$listening" || true)
  [ -n "$address" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ -z "$address" ]; then
  echo "play: the catalogue server could not listen on port $port (is it taken?); set ZUNO_CATALOG_PORT to a free port, or leave it unset" >&2
  exit 1
fi

status=0
"$dir/zuno" --catalog "$address" "$@" || status=$?
exit "$status"
