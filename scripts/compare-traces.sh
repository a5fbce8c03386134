#!/usr/bin/env bash
# Compares the traces the scenario tests played in two builds, so that a change meant to keep
# behaviour can show it does. Keep the traces of each build with
#   ZUNO_KEEP_TRACES=DIR ctest --test-dir build -R 'Room|Playthrough|Bathroom|Kitchen|Study|Dressing|Template'
# then: scripts/compare-traces.sh BASE_DIR NEW_DIR [--ignore EV,EV] [--new-fields FIELD,FIELD]
# Lines whose "ev" is listed in --ignore (default: http, whose timing is the network's) are
# left out of both sides. Fields listed in --new-fields (fields the newer build adds to
# events, such as the "label" of a labelled script line's events) are taken out of every line
# of both sides before they are compared (values that are strings, numbers, bools or null).
# Prints each trace that differs with its first differences; exits 1 when any differs or is
# missing.
set -euo pipefail
base=$1 new=$2
shift 2
ignore=http
fields=
while [ $# -gt 0 ]; do
  case "$1" in
    --ignore) ignore=$2; shift 2 ;;
    --new-fields) fields=$2; shift 2 ;;
    *) echo "compare-traces: unknown option $1 (use --ignore EV,EV or --new-fields FIELD,FIELD)" >&2; exit 2 ;;
  esac
done
pattern="\"ev\":\"($(echo "$ignore" | sed 's/,/|/g'))\""
strip='s/^//'
[ -z "$fields" ] || strip="s/,\"($(echo "$fields" | sed 's/,/|/g'))\":(\"([^\"\\\\]|\\\\.)*\"|[-0-9.eE+]+|true|false|null)//g"
lines() { grep -Ev "$pattern" "$1" | sed -E "$strip" || true; }
status=0
for f in "$base"/*.jsonl; do
  name=$(basename "$f")
  if [ ! -f "$new/$name" ]; then
    echo "missing: $name"
    status=1
    continue
  fi
  if ! diff <(lines "$f") <(lines "$new/$name") > /tmp/compare-traces.$$ ; then
    echo "differs: $name"
    head -n 20 /tmp/compare-traces.$$
    status=1
  fi
done
rm -f /tmp/compare-traces.$$
[ $status -eq 0 ] && echo "every trace is the same ($(ls "$base"/*.jsonl | wc -l) traces)"
exit $status
