#!/usr/bin/env bash
# Compares the traces the scenario tests played in two builds, so that a change meant to keep
# behaviour can show it does. Keep the traces of each build with
#   ZUNO_KEEP_TRACES=DIR ctest --test-dir build -R 'Room|Playthrough|Bathroom|Kitchen|Study|Dressing|Template'
# then: scripts/compare-traces.sh BASE_DIR NEW_DIR [--ignore EV,EV]
# Lines whose "ev" is listed in --ignore (default: http, whose timing is the network's) are
# left out of both sides. Prints each trace that differs with its first differences; exits 1
# when any differs or is missing.
set -euo pipefail
base=$1 new=$2
ignore=${4:-http}
[ "${3:-}" = "--ignore" ] || ignore=http
pattern="\"ev\":\"($(echo "$ignore" | sed 's/,/|/g'))\""
status=0
for f in "$base"/*.jsonl; do
  name=$(basename "$f")
  if [ ! -f "$new/$name" ]; then
    echo "missing: $name"
    status=1
    continue
  fi
  if ! diff <(grep -Ev "$pattern" "$f") <(grep -Ev "$pattern" "$new/$name") > /tmp/compare-traces.$$ ; then
    echo "differs: $name"
    head -n 20 /tmp/compare-traces.$$
    status=1
  fi
done
rm -f /tmp/compare-traces.$$
[ $status -eq 0 ] && echo "every trace is the same ($(ls "$base"/*.jsonl | wc -l) traces)"
exit $status
