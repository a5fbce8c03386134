#!/usr/bin/env bash
# The layer check on a small tree: each kind of wrong include is named with its file and
# line, backends are left out, and a tree whose includes run downward passes.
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
"$check" "$tree" >"$tree/clean.txt" || { cat "$tree/clean.txt"; echo "FAIL: a clean tree was refused"; exit 1; }

put platform/scene/Bad.cpp "platform/sequence/Sequence.h" "platform/engine/Engine.h"
put platform/tween/Peer.h "platform/input/InputSystem.h"
put platform/ui/Device.cpp "platform/backend/web/Web.h"
put platform/ui/Game.cpp "core/Curtain.h"
put platform/gadgets/Gadget.h "platform/math/Math.h"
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
  "check-layers: 5 fault(s)"; do
  grep -qF "$expected" "$tree/out.txt" || { echo "FAIL: missing \"$expected\""; status=1; }
done
if grep -q "^platform/backend" "$tree/out.txt"; then echo "FAIL: a backend's includes were checked"; status=1; fi
[ "$status" -eq 0 ] || cat "$tree/out.txt"
exit "$status"
