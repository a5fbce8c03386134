#!/usr/bin/env bash
# Records a scripted run three times and measures the mix (docs/sound.md): as it is, with the
# music alone (every other clip silenced) and with the effects alone (the music silenced).
# Music is every clip the trace shows played on /SoundManager/Music.
# Usage: scripts/mix-levels.sh [SCRIPT] [OUTDIR] [RUNNER ARGS...]
#   SCRIPT  default tests/scenario/playthrough.script (the title and the house)
#   OUTDIR  default build/mix-levels: full.wav, music.wav, effects.wav and their traces
#   e.g.    scripts/mix-levels.sh my-room.script out/ --scene "Kitchen"
# ZUNO_CONTENT names another content folder to play (default: the build's).
# Prints the whole recording's level and each second's, the music's and the effects', and each
# effect's RMS over the music under it. The local catalogue server serves the title's list.
# A silenced clip is a silent WAV of the clip's own rate and length, in place of the file the
# game loads (the Ogg, else the WAV), so the three runs keep the same timings. Fails when a
# solo run that silenced some clip sounds exactly like the whole mix or plays differently.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZUNO_BUILD_DIR:-$root/build}
script=$(realpath "${1:-$root/tests/scenario/playthrough.script}")
out=${2:-$build/mix-levels}
shift $(($# < 2 ? $# : 2))
mkdir -p "$out"
out=$(cd "$out" && pwd)
synth=$build/synth
soundenc=$build/soundenc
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
    local loaded=
    for ext in ogg wav; do [ -z "$loaded" ] && [ -e "$dir/sounds/$clip.$ext" ] && loaded=$content/sounds/$clip.$ext; done
    [ -n "$loaded" ] || { echo "mix-levels: no file for clip $clip in $content/sounds" >&2; exit 1; }
    rm -f "$dir/sounds/$clip.ogg" "$dir/sounds/$clip.wav"
    "$soundenc" --silence "$loaded" "$dir/sounds/$clip.wav"
  done
}
# the trace without the lines whose timing is the network's
played() { grep -v '"ev":"http"' "$1"; }

run "$content" "$out/full.wav" "$out/trace.jsonl" "$@"
music=$(grep '"ev":"sound"' "$out/trace.jsonl" | grep '"source":"/SoundManager/Music"' |
        sed -n 's/.*"clip":"\([^"]*\)".*/\1/p' | sort -u)
effects=$(grep '"ev":"sound"' "$out/trace.jsonl" | sed -n 's/.*"clip":"\([^"]*\)".*/\1/p' | sort -u |
          grep -vxF "$music" || true)
silenced "$out/content-music" $effects
silenced "$out/content-effects" $music
run "$out/content-music" "$out/music.wav" "$out/trace-music.jsonl" "$@"
run "$out/content-effects" "$out/effects.wav" "$out/trace-effects.jsonl" "$@"

status=0
for solo in music effects; do
  silenced_clips=$([ $solo = music ] && echo $effects || echo $music)
  if [ -n "$silenced_clips" ] && cmp -s "$out/full.wav" "$out/$solo.wav"; then
    echo "mix-levels: FAILED: the $solo alone is the whole mix: its silenced clips still sound" >&2
    status=1
  fi
  if ! diff -q <(played "$out/trace.jsonl") <(played "$out/trace-$solo.jsonl") >/dev/null; then
    echo "mix-levels: FAILED: the run with the $solo alone plays differently (trace-$solo.jsonl)" >&2
    status=1
  fi
done

echo "music clips: $(echo $music)   effect clips: $(echo $effects)"
echo "whole recording, then each second:"
"$synth" --levels "$out/full.wav" 1
echo "music alone:   $("$synth" --levels "$out/music.wav" 60 | head -1)"
echo "effects alone: $("$synth" --levels "$out/effects.wav" 60 | head -1)"
# each effect clip's length as the game decodes it, "name seconds" a line
for clip in $effects; do
  for ext in ogg wav; do
    f=$content/sounds/$clip.$ext
    [ -e "$f" ] || continue
    if [ $ext = ogg ]; then "$soundenc" --analyze "$f"; else "$synth" --analyze "$f"; fi |
      sed -n "s/.*\"seconds\":\([0-9.e+-]*\).*/$(echo "$clip" | sed 's,/,\\/,g') \1/p"
    break
  done
done >"$out/lengths.txt"
echo "each effect over the music under it (clips: those sounding as it begins, name@scale):"
"$synth" --over "$out/effects.wav" "$out/music.wav" >"$out/over.jsonl"
python3 - "$out/trace.jsonl" "$out/lengths.txt" "$out/over.jsonl" <<'PY'
import json, statistics, sys
trace, lengths, over = sys.argv[1:]
length = dict((n, float(s)) for n, s in (l.split() for l in open(lengths)))
# A sound started in the frame at time t sounds from t - 1/60 on in the recording.
starts = [(e["t"] - 1 / 60, e["clip"], e.get("volume", 1)) for e in map(json.loads, open(trace))
          if e.get("ev") == "sound" and e.get("kind") in ("play", "oneshot") and e.get("source") != "/SoundManager/Music"]
summary = {}
for line in open(over):
    o = json.loads(line)
    sounding = [(c, v) for t, c, v in starts if t - 0.015 <= o["at"] < t + length.get(c, 0)]
    o["clips"] = ["%s@%g" % cv for cv in sounding]
    print(json.dumps(o, sort_keys=True))
    s = summary.setdefault(" + ".join(o["clips"]) or "?", {"n": 0, "over": [], "speaker": [], "peak": -200})
    s["n"] += 1
    s["over"].append(o["overDb"])
    s["speaker"].append(o["speakerOverDb"])
    s["peak"] = max(s["peak"], o["peakDb"])
print("per clip: times heard, peak dBFS, over the music dB (least..most), "
      "as a small speaker plays it (least..most, median):")
for name, s in sorted(summary.items()):
    print("  %-50s %3d  %6.1f  %5.1f..%5.1f  %5.1f..%5.1f %5.1f" % (
        name, s["n"], s["peak"], min(s["over"]), max(s["over"]), min(s["speaker"]), max(s["speaker"]),
        statistics.median(s["speaker"])))
PY
exit $status
