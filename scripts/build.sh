#!/usr/bin/env bash
# Configures (once) and builds the project into build/ (or $ZUNO_BUILD_DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${ZUNO_BUILD_DIR:-build}
if [ ! -f "$dir/build.ninja" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=${ZUNO_BUILD_TYPE:-Release} "$@"
fi
ninja -C "$dir"
