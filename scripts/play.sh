#!/usr/bin/env bash
# Builds the game and plays it. Until the desktop window exists this runs the first scene
# in the headless runner and prints its trace.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh >/dev/null
dir=${ZUNO_BUILD_DIR:-build}
exec "$dir/zuno" --headless "$@"
