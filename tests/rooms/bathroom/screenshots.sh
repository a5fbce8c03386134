#!/usr/bin/env bash
# Plays bathroom.script from the house and writes a picture of every stage of the visit into
# OUTDIR (default build/bathroom-shots): the script's "# shot NAME" lines become screenshots.
set -euo pipefail
cd "$(dirname "$0")/../../.."
out=$(realpath -m "${1:-build/bathroom-shots}")
mkdir -p "$out"
script=$(mktemp)
trap 'rm -f "$script"' EXIT
sed -E "s|^# shot (.*)$|screenshot $out/\1.png|" tests/rooms/bathroom/bathroom.script > "$script"
./build/zuno --headless --scene "Main Menu" --script "$script" --trace "$out/trace.jsonl"
echo "pictures in $out"
