#!/usr/bin/env bash
# Builds the browser version into build-web/www (or $ZUNO_WEB_BUILD_DIR/www): the page,
# zuno.js, zuno.wasm and zuno.data. The sounds are rendered by the synth tool of the native
# build (build/ or $ZUNO_BUILD_DIR), which is configured and built first when it is missing,
# together with the catalogue server that scripts/serve-web.sh and the browser test use.
set -euo pipefail
cd "$(dirname "$0")/.."
native=${ZUNO_BUILD_DIR:-build}
web=${ZUNO_WEB_BUILD_DIR:-build-web}
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}

command -v emcmake >/dev/null || { echo "web: emscripten is missing: run scripts/setup.sh" >&2; exit 1; }

if [ ! -f "$native/build.ninja" ]; then
  cmake -S . -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=${ZUNO_BUILD_TYPE:-Release}
fi
ninja -C "$native" synth soundenc packer catalog-server zuno_content

if [ ! -f "$web/build.ninja" ]; then
  emcmake cmake -S . -B "$web" -G Ninja -DCMAKE_BUILD_TYPE=${ZUNO_WEB_BUILD_TYPE:-Release} \
    -DZUNO_HOST_SYNTH="$(cd "$native" && pwd)/synth" "$@"
fi
ninja -C "$web"
echo "web: the page is in $web/www (scripts/serve-web.sh serves it)"
