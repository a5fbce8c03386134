#!/usr/bin/env bash
# Installs every Debian package the project needs to build, test and play.
# Safe to run again; works as root or through sudo.
set -euo pipefail

packages=(
  # build
  g++ clang cmake ninja-build pkg-config
  # libraries
  nlohmann-json3-dev libstb-dev libcpp-httplib-dev libsdl2-dev libcurl4-openssl-dev libssl-dev
  # content: SVG rasterizing and shrinking, sound compression, the label font and its cut,
  # the browser build's precompressed files
  librsvg2-bin pngquant optipng vorbis-tools fonts-dejavu-core fonttools brotli
  # tests and benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev
  # fuzzing: clang's libFuzzer and sanitizer runtimes; the seed maker (fuzz/seeds.py)
  libclang-rt-14-dev python3
  # the desktop window tests without a display; the kiosk test's keys and clicks; GIO and the
  # schema of GNOME's animations switch (the desktop's wish for reduced motion, and its test)
  xvfb xauth xdotool libglib2.0-0 gsettings-desktop-schemas
  # the browser build and its test (headless Chromium driven from Node.js)
  emscripten chromium
)
# Node.js and npm: any installed ones do (some come with npm inside the nodejs package);
# Debian's are installed only where there are none.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  echo "setup: every package is installed"
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  command -v sudo >/dev/null || { echo "setup: run as root or install sudo" >&2; exit 1; }
  sudo_cmd=(sudo)
fi

echo "setup: installing ${missing[*]}"
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo_cmd[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
