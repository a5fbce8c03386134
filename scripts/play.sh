#!/usr/bin/env bash
# Builds the game and plays it in a window, with the local catalogue server serving the
# sample catalogue on loopback; the server stops when the game closes. Arguments are passed
# on to the game (e.g. --show-fps, or --headless to play a script without a window).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
dir=${ZUNO_BUILD_DIR:-build}
port=${ZUNO_CATALOG_PORT:-8765}

"$dir/catalog-server" --port "$port" --dir "$dir/catalog-sample" >/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT

"$dir/zuno" --catalog "http://127.0.0.1:$port" "$@"
