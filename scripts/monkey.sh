#!/usr/bin/env bash
# Lets the monkey play SECONDS of game time with SEED, against the local catalogue server
# serving the sample catalogue (so that icons are fetched, decoded and tapped too); the
# trace goes to DIR/monkey-SEED.jsonl, the report to standard error. Exit status: the monkey's.
#   scripts/monkey.sh SECONDS SEED       ZUNO_BUILD_DIR: the build to play (default build)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: scripts/monkey.sh SECONDS SEED}
seed=${2:?usage: scripts/monkey.sh SECONDS SEED}
dir=${ZUNO_BUILD_DIR:-build}

out=$(mktemp)
"$dir/catalog-server" --port 0 --dir "$dir/catalog-sample" >"$out" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true; rm -f "$out"' EXIT
for _ in $(seq 100); do grep -q listening "$out" && break; sleep 0.05; done
address=$(sed -n 's/^listening on //p' "$out")
[ -n "$address" ] || { echo "monkey: the catalogue server did not start" >&2; exit 1; }

"$dir/zuno" --headless --monkey "$seed" --for "$seconds" --catalog "$address" --trace "$dir/monkey-$seed.jsonl"
