#!/usr/bin/env bash
# Plays the title, the house and the visit script of every room of the house's list
# (scripts/rooms.sh) with a picture of the screen after each wait of a second or more, at
# 19.5:9 (a phone), 16:9 and 4:3 (a tablet), to look at how the scenes fill screens of every
# shape. Usage: tests/scenario/every-screen.sh [OUTDIR]
# (default build/every-screen); pictures are OUTDIR/<script>/<line>-<shape>.png.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${ZUNO_BUILD_DIR:-$root/build}
out=$(realpath -m "${1:-$build/every-screen}")
mkdir -p "$out"

source "$root/scripts/catalog.sh"
start_catalog "$out/server.txt"

play() {   # play NAME SCRIPT [ARGS...]
  local name=$1 script=$2
  shift 2
  mkdir -p "$out/$name"
  local shots
  shots=$(mktemp)
  awk -v dir="$out/$name" '
    { print }
    $1 == "wait" && $2 + 0 >= 1 {
      printf "screenshot %s/%03d-phone.png 19.5:9\n", dir, NR
      printf "screenshot %s/%03d-wide.png\n", dir, NR
      printf "screenshot %s/%03d-tablet.png 4:3\n", dir, NR
    }' "$script" > "$shots"
  "$build/zuno" --headless --script "$shots" --catalog "$catalog" --trace "$out/$name/trace.jsonl" "$@" ||
    echo "every-screen: $name ended with an error (see $out/$name/trace.jsonl)"
  rm -f "$shots"
}

play title-and-house "$root/tests/scenario/playthrough.script"
# Every room of the house's list, through its door and home again.
source "$root/scripts/rooms.sh"
while IFS=$'\t' read -r door scene folder; do
  script=$(visit_script "$root" "$folder")
  if [ -z "$folder" ] || [ ! -f "$script" ]; then
    echo "every-screen: \"$scene\" (door $door) has no room folder with a script to visit it (docs/rooms.md)"
    continue
  fi
  play "$folder" "$script" --scene "Main Menu"
done < <(house_rooms "$root")
echo "pictures in $out"
