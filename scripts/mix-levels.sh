#!/usr/bin/env bash
# Records a scripted run three times and measures the mix (docs/sound.md): as it is, with the
# music alone (every other clip silenced) and with the effects alone (the music silenced).
# Music is every clip the trace shows played on /SoundManager/Music.
# Usage: scripts/mix-levels.sh [SCRIPT] [OUTDIR] [RUNNER ARGS...]
#   SCRIPT  default tests/scenario/playthrough.script (the title and the house)
#   OUTDIR  default build/mix-levels: full.wav, music.wav, effects.wav, trace.jsonl
#   e.g.    scripts/mix-levels.sh my-room.script out/ --scene "Kitchen"
# ZUNO_CONTENT names another content folder to play (default: the build's).
# Prints the whole recording's level and each second's, the music's and the effects', and each
# effect's RMS over the music under it. The local catalogue server serves the title's list.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUNO_BUILD_DIR:-$root/build}
script=$(realpath "${1:-$root/tests/scenario/playthrough.script}")
out=${2:-$build/mix-levels}
shift $(($# < 2 ? $# : 2))
mkdir -p "$out"
out=$(cd "$out" && pwd)
synth=$build/synth
content=$(realpath "${ZUNO_CONTENT:-$build/content}")

source "$root/scripts/catalog.sh"
start_catalog "$out/server.txt"

run() {   # content folder, recording, trace, runner arguments...
  local content=$1 recording=$2 trace=$3
  shift 3
  "$build/zuno" --headless --script "$script" --catalog "$catalog" --content "$content" --record "$recording" \
    --trace "$trace" "$@"
}
# a copy of the content whose named clips are silence (links to everything else)
silenced() {   # folder, clip names...
  local dir=$1; shift
  rm -rf "$dir"
  cp -rs "$content" "$dir"
  for clip in "$@"; do
    rm -f "$dir/sounds/$clip.wav"
    cp "$out/silence.wav" "$dir/sounds/$clip.wav"
  done
}

echo '{"instruments": {"s": {"wave": "sine"}}, "notes": [{"at": 0, "inst": "s", "freq": 440, "gain": 0}]}' \
  >"$out/silence.json"
"$synth" "$out/silence.json" "$out/silence.wav"

run "$content" "$out/full.wav" "$out/trace.jsonl" "$@"
music=$(grep '"ev":"sound"' "$out/trace.jsonl" | grep '"source":"/SoundManager/Music"' |
        sed -n 's/.*"clip":"\([^"]*\)".*/\1/p' | sort -u)
effects=$(grep '"ev":"sound"' "$out/trace.jsonl" | sed -n 's/.*"clip":"\([^"]*\)".*/\1/p' | sort -u |
          grep -vxF "$music" || true)
silenced "$out/content-music" $effects
silenced "$out/content-effects" $music
run "$out/content-music" "$out/music.wav" /dev/null "$@"
run "$out/content-effects" "$out/effects.wav" /dev/null "$@"

echo "music clips: $(echo $music)   effect clips: $(echo $effects)"
echo "whole recording, then each second:"
"$synth" --levels "$out/full.wav" 1
echo "music alone:   $("$synth" --levels "$out/music.wav" 60 | head -1)"
echo "effects alone: $("$synth" --levels "$out/effects.wav" 60 | head -1)"
echo "each effect over the music under it:"
"$synth" --over "$out/effects.wav" "$out/music.wav"
