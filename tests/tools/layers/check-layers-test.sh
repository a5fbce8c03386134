#!/usr/bin/env bash
# The layer check on a small tree: each kind of wrong include is named with its file and
# line, backends are left out, and a tree whose includes run downward passes; the same for
# the rooms, which stand on their own folder, core/, kit/ and platform/ outside backend/, and
# for the kit, which stands on core/ and platform/.
set -euo pipefail
check="$(cd "$(dirname "$0")/../../.." && pwd)/scripts/check-layers.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT

put() {   # put FILE INCLUDE...
  mkdir -p "$tree/$(dirname "$1")"
  local file=$1
  shift
  for inc in "$@"; do echo "#include \"$inc\""; done >"$tree/$file"
}
for folder in math core sequence scene content engine render world net tween input services ui screen anim particles audio; do
  mkdir -p "$tree/platform/$folder"
done
put platform/scene/Node.h "platform/math/Math.h" "platform/scene/Ref.h"
put platform/backend/web/Web.h "platform/ui/Canvas.h"
put rooms/study/StudyGame.cpp "rooms/study/StudyGame.h" "core/Clickable.h" "kit/RoomHub.h" "platform/ui/Button.h"
put kit/RoomHub.cpp "kit/RoomHub.h" "core/Navigator.h" "platform/scene/Guard.h"
"$check" "$tree" >"$tree/clean.txt" || { cat "$tree/clean.txt"; echo "FAIL: a clean tree was refused"; exit 1; }

put platform/scene/Bad.cpp "platform/sequence/Sequence.h" "platform/engine/Engine.h"
put platform/tween/Peer.h "platform/input/InputSystem.h"
put platform/ui/Device.cpp "platform/backend/web/Web.h"
put platform/ui/Game.cpp "core/Curtain.h"
put platform/gadgets/Gadget.h "platform/math/Math.h"
put kit/Bad.cpp "rooms/study/StudyGame.h" "title/Game.h"
put rooms/kitchen/Bad.cpp "rooms/study/StudyGame.h" "title/Game.h" "house/MainMenu.h" "app/common/App.h" \
    "platform/backend/web/WebPacks.h" "tests/support/GameRun.h" "rooms/kitchen/../study/Card.h" "rooms/kitchen/Fine.h"
if "$check" "$tree" >"$tree/out.txt"; then
  cat "$tree/out.txt"
  echo "FAIL: wrong includes passed"
  exit 1
fi
status=0
for expected in \
  "platform/scene/Bad.cpp:2: includes platform/engine/Engine.h: engine sits above scene" \
  "platform/tween/Peer.h:1: includes platform/input/InputSystem.h: input sits beside tween" \
  "platform/ui/Device.cpp:1: includes platform/backend/web/Web.h" \
  "platform/ui/Game.cpp:1: includes core/Curtain.h" \
  "platform/gadgets: in no layer" \
  "check-layers: 5 fault(s) against the layer order" \
  "rooms/kitchen/Bad.cpp:1: includes rooms/study/StudyGame.h: a room includes nothing of another room (rooms/study); move what both use into kit/" \
  "rooms/kitchen/Bad.cpp:2: includes title/Game.h: a room includes nothing of title/" \
  "rooms/kitchen/Bad.cpp:3: includes house/MainMenu.h: a room includes nothing of house/" \
  "rooms/kitchen/Bad.cpp:4: includes app/common/App.h: a room includes nothing of app/" \
  "rooms/kitchen/Bad.cpp:5: includes platform/backend/web/WebPacks.h: a room reaches devices only through" \
  "rooms/kitchen/Bad.cpp:6: includes tests/support/GameRun.h: a room includes only its own folder" \
  "rooms/kitchen/Bad.cpp:7: includes rooms/kitchen/../study/Card.h: write includes from the root" \
  "kit/Bad.cpp:1: includes rooms/study/StudyGame.h: the kit includes only core/, kit/ and platform/" \
  "kit/Bad.cpp:2: includes title/Game.h: the kit includes only core/, kit/ and platform/" \
  "check-layers: 9 fault(s) in the rooms' and the kit's includes"; do
  grep -qF "$expected" "$tree/out.txt" || { echo "FAIL: missing \"$expected\""; status=1; }
done
if grep -q "^platform/backend" "$tree/out.txt"; then echo "FAIL: a backend's includes were checked"; status=1; fi
if grep -q "^rooms/study\|Bad.cpp:8" "$tree/out.txt"; then echo "FAIL: a room's own or allowed includes were refused"; status=1; fi
[ "$status" -eq 0 ] || cat "$tree/out.txt"
exit "$status"
