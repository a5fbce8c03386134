#!/usr/bin/env bash
# The catalogue server's load test: starts build/catalog-server (or $ZUNO_BUILD_DIR's) with
# the sample catalogue and a one-second deadline (so that slow clients are cut and come
# again), then runs catalog-load against it: SLOW slow clients and BUSY busy ones for
# SECONDS while one well-behaved client is timed. Exit status 1 when its 99th percentile is
# over 100 ms or one of its requests failed.
#   scripts/catalog-load.sh [SECONDS] [SLOW] [BUSY]    (default 10 250 250)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${ZUNO_BUILD_DIR:-build}
seconds=${1:-10}
slow=${2:-250}
busy=${3:-250}
out=$(mktemp)
"$build/catalog-server" --dir "$build/catalog-sample" --port 0 --deadline 1000 >"$out" &
server=$!
trap 'kill $server 2>/dev/null; rm -f "$out"' EXIT
for _ in $(seq 100); do grep -q listening "$out" && break; sleep 0.05; done
port=$(sed -n 's/^listening on http:\/\/127.0.0.1:\([0-9]*\)$/\1/p' "$out")
[ -n "$port" ] || { echo "catalog-load: the server did not start" >&2; exit 1; }
"$build/catalog-load" --port "$port" --slow "$slow" --busy "$busy" --seconds "$seconds"
