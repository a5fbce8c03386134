#!/usr/bin/env bash
# Builds and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
dir=${ZUNO_BUILD_DIR:-build}
jobs=$(nproc 2>/dev/null || echo 2)
(cd "$dir" && ctest --output-on-failure -j "$jobs")
