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

source "$root/scripts/catalog.sh"
start_catalog "$out/server.txt"

cd "$out"
"$build/zuno" --headless --script "$root/tests/scenario/screenshots.script" --catalog "$catalog" --trace trace.jsonl
ls "$out"/*.png
