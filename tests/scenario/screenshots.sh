#!/usr/bin/env bash
# Plays the title and the house with pictures of every stage, against the local catalogue
# server on loopback. Usage: tests/scenario/screenshots.sh [OUTDIR] (default: build/scenario-shots).
# The trace goes to OUTDIR/trace.jsonl.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZUNO_BUILD_DIR:-$root/build}
out=${1:-$build/scenario-shots}
mkdir -p "$out"
out=$(cd "$out" && pwd)

"$build/catalog-server" --port 0 --dir "$build/catalog-sample" >"$out/server.txt" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
for _ in $(seq 50); do grep -q listening "$out/server.txt" && break; sleep 0.1; done
address=$(sed -n 's/^listening on //p' "$out/server.txt")
[ -n "$address" ] || { echo "screenshots: the catalogue server did not start"; exit 1; }

cd "$out"
"$build/zuno" --headless --script "$root/tests/scenario/screenshots.script" --catalog "$address" --trace trace.jsonl
ls "$out"/*.png
