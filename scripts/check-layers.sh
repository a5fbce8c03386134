#!/usr/bin/env bash
# Checks that the includes of platform/ (outside backend/) run one way: a folder includes
# only folders of lower layers (and itself), never a higher one, a folder beside it, a device
# backend, or the app's and the game's code. And that each room (rooms/<room>/) stands only on
# its own folder, core/, kit/ and platform/ outside backend/ (and the kit on core/ and platform/
# alone): nothing of another room, of
# title/, house/ or app/. Prints every include that breaks a rule, as FILE:LINE with the fix,
# and fails. Usage: scripts/check-layers.sh [ROOT] (default: this repository).
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# The layers, bottom first. Folders on one line sit side by side: neither includes the other.
# docs/architecture.md draws the same order and says what each layer holds.
layers=(
  "math"
  "core"
  "sequence"
  "scene"
  "content"
  "engine"
  "render"
  "world net"
  "tween input services"
  "ui"
  "screen"
  "anim particles audio"
)

declare -A rank
for i in "${!layers[@]}"; do
  for folder in ${layers[$i]}; do rank[$folder]=$i; done
done

faults=0
fault() {
  echo "$1"
  faults=$((faults + 1))
}
room_faults=0
room_fault() {
  echo "$1"
  room_faults=$((room_faults + 1))
}

# The quoted includes of a file, as LINE:INCLUDE.
includes() { grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$1" || true; }

for dir in "$root"/platform/*/; do
  folder=$(basename "$dir")
  [ "$folder" = backend ] && continue
  [ -n "${rank[$folder]+set}" ] || fault "platform/$folder: in no layer; add it to the list in scripts/check-layers.sh"
done

while IFS= read -r file; do
  rel=${file#"$root"/}
  folder=${rel#platform/}
  folder=${folder%%/*}
  [ -n "${rank[$folder]+set}" ] || continue
  while IFS=: read -r line include; do
    target=${include#*\"}
    target=${target%%\"*}
    case "$target" in
      platform/backend/*)
        fault "$rel:$line: includes $target: the engine reaches devices only through interfaces" ;;
      platform/*/*)
        to=${target#platform/}
        to=${to%%/*}
        if [ -z "${rank[$to]+set}" ]; then
          fault "$rel:$line: includes $target: platform/$to is in no layer"
        elif [ "$to" != "$folder" ] && [ "${rank[$to]}" -ge "${rank[$folder]}" ]; then
          if [ "${rank[$to]}" -eq "${rank[$folder]}" ]; then where="beside"; else where="above"; fi
          fault "$rel:$line: includes $target: $to sits $where $folder"
        fi ;;
      app/* | core/* | title/* | house/* | rooms/* | tests/* | tools/*)
        fault "$rel:$line: includes $target: the engine includes nothing of the app or the game" ;;
      *..*)
        fault "$rel:$line: includes $target: write includes from the root (platform/<layer>/...)" ;;
    esac
  done < <(includes "$file")
done < <(find "$root/platform" -path "$root/platform/backend" -prune -o -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)

# The rooms: docs/rooms.md, "What a room's code may include".
while IFS= read -r file; do
  rel=${file#"$root"/}
  room=${rel#rooms/}
  room=${room%%/*}
  while IFS=: read -r line include; do
    target=${include#*\"}
    target=${target%%\"*}
    case "$target" in
      *..*)
        room_fault "$rel:$line: includes $target: write includes from the root (rooms/$room/..., core/..., kit/...)" ;;
      rooms/"$room"/*) ;;
      rooms/*)
        other=${target#rooms/}
        room_fault "$rel:$line: includes $target: a room includes nothing of another room (rooms/${other%%/*}); move what both use into kit/" ;;
      title/* | house/*)
        room_fault "$rel:$line: includes $target: a room includes nothing of ${target%%/*}/; it reaches the house only by loading \"Main Menu\", and what it shares with them belongs in core/ or kit/" ;;
      app/*)
        room_fault "$rel:$line: includes $target: a room includes nothing of app/; its types are registered by its own Register<Room>Types(), which app/common/Facilities.cpp calls" ;;
      platform/backend/*)
        room_fault "$rel:$line: includes $target: a room reaches devices only through the services of platform/ (Engine::Service<T>)" ;;
      core/* | kit/* | platform/*) ;;
      *)
        room_fault "$rel:$line: includes $target: a room includes only its own folder, core/, kit/ and platform/ outside platform/backend/" ;;
    esac
  done < <(includes "$file")
done < <([ -d "$root/rooms" ] && find "$root/rooms" -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)

# The room kit, which every room stands on: it stands on core/ and platform/ alone.
while IFS= read -r file; do
  rel=${file#"$root"/}
  while IFS=: read -r line include; do
    target=${include#*\"}
    target=${target%%\"*}
    case "$target" in
      platform/backend/*)
        room_fault "$rel:$line: includes $target: the kit reaches devices only through the services of platform/" ;;
      core/* | kit/* | platform/*) ;;
      *)
        room_fault "$rel:$line: includes $target: the kit includes only core/, kit/ and platform/: what it needs of a room, a room gives it (a virtual, a signal)" ;;
    esac
  done < <(includes "$file")
done < <([ -d "$root/kit" ] && find "$root/kit" -type f \( -name '*.h' -o -name '*.cpp' \) -print | sort)

if [ "$faults" -gt 0 ]; then
  order=$(printf ' | %s' "${layers[@]}")
  echo "check-layers: $faults fault(s) against the layer order, bottom first:${order# |}"
  echo "check-layers: move the piece to the layer it belongs to, or give the lower layer an interface"
  echo "check-layers: that the higher one implements (docs/architecture.md, \"Layers\")"
fi
if [ "$room_faults" -gt 0 ]; then
  echo "check-layers: $room_faults fault(s) in the rooms' and the kit's includes: a room stands on its own folder,"
  echo "check-layers: core/, kit/ and platform/ outside platform/backend/, the kit on core/ and platform/ (docs/rooms.md,"
  echo "check-layers: \"What a room's code may include\")"
fi
[ "$faults" -eq 0 ] && [ "$room_faults" -eq 0 ] || exit 1
echo "check-layers: every include of platform/ runs downward, every room stands on core/, kit/ and platform/ alone, the kit on core/ and platform/"
