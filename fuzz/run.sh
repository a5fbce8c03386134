#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs each of them for SECONDS; docs/reliability.md has the long command and its figures.
#
#   fuzz/run.sh SECONDS [TARGET[:SECONDS]...]
#     targets: catalog_body image_decode wav_read ogg_read scene_file runner_script (the
#              default, all of them); TARGET:SECONDS gives that target its own time
#   ZUNO_FUZZ_BUILD_DIR  build folder (default build-fuzz, configured here with clang when new;
#                        any folder configured with -DZUNO_FUZZ=ON will do, such as CI's)
#   ZUNO_FUZZ_JOBS       processes per target (default 1); more use libFuzzer's -fork
#
# Seeds are made from the tree and the build's content on every run (fuzz/seeds.py); what a
# target finds new is kept in DIR/fuzz/corpus/TARGET for the next run. A crash, a leak, a
# time-out or a sanitizer report is kept in DIR/fuzz/findings/TARGET/ and makes the script
# exit 1 after the other targets have run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:?usage: fuzz/run.sh SECONDS [TARGET...]}
shift
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(catalog_body image_decode wav_read ogg_read scene_file runner_script)
dir=${ZUNO_FUZZ_BUILD_DIR:-build-fuzz}
jobs=${ZUNO_FUZZ_JOBS:-1}

if [ ! -f "$dir/build.ninja" ]; then
  CC=clang CXX=clang++ cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUNO_FUZZ=ON \
    -DZUNO_TESTS=OFF -DZUNO_BENCH=OFF -DZUNO_DESKTOP=OFF
fi
ninja -C "$dir" zuno_fuzz zuno_content >/dev/null
python3 fuzz/seeds.py "$dir"

export ASAN_OPTIONS=${ASAN_OPTIONS:-halt_on_error=1:abort_on_error=1:detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-halt_on_error=1:print_stacktrace=1}

status=0
for entry in "${targets[@]}"; do
  t=${entry%%:*}
  time=$seconds
  [ "$t" = "$entry" ] || time=${entry#*:}
  corpus=$dir/fuzz/corpus/$t
  findings=$dir/fuzz/findings/$t
  log=$dir/fuzz/$t.log
  mkdir -p "$corpus" "$findings"
  args=(-max_total_time="$time" -dict="$dir/fuzz/$t.dict" -artifact_prefix="$findings/" -timeout=20
        -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1)
  [ "$jobs" -le 1 ] || args+=(-fork="$jobs")
  # The targets that play keep one game for the whole run (its caches grow on purpose): leaks
  # are looked for once, when the process ends, instead of after every input.
  case $t in scene_file|runner_script) args+=(-detect_leaks=0) ;; esac
  before=$(find "$findings" -type f | wc -l)
  found=0
  "$dir/fuzz_$t" "${args[@]}" "$corpus" "$dir/fuzz/seeds/$t" >"$log" 2>&1 || found=1
  after=$(find "$findings" -type f | wc -l)
  [ "$after" -eq "$before" ] || found=1
  runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | tail -n 1 | grep -o '[0-9]*$' || true)
  [ -n "$runs" ] || runs=$(grep -o '#[0-9]*' "$log" | tail -n 1 | tr -d '#' || true)
  if [ $found -eq 0 ]; then
    echo "fuzz: $t: ${runs:-?} runs in ${time} s, $(find "$corpus" -type f | wc -l) inputs in its corpus, nothing found"
  else
    echo "fuzz: $t: FOUND something after ${runs:-?} runs: $findings (log: $log)"
    grep -E 'ERROR: |runtime error|SUMMARY' "$log" | head -n 5 || true
    status=1
  fi
done
exit $status
