# Sourced by the scripts that play the title against the local catalogue server on loopback.
# start_catalog LOGFILE [PORT]: starts the server on PORT (default: a free one) with the
# build's sample catalogue ($build must name the build folder), stops it when the script
# exits, and sets $catalog to its address; exits with a message when it does not start.
start_catalog() {
  "$build/catalog-server" --port "${2:-0}" --dir "$build/catalog-sample" >"$1" 2>&1 &
  catalog_server=$!
  trap 'kill "$catalog_server" 2>/dev/null; wait "$catalog_server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do grep -q listening "$1" && break; kill -0 "$catalog_server" 2>/dev/null || break; sleep 0.1; done
  catalog=$(sed -n 's/^listening on //p' "$1")
  [ -n "$catalog" ] || {
    echo "$(basename "$0"): the catalogue server did not start: $(tail -1 "$1")" >&2
    [ "${2:-0}" = 0 ] || echo "$(basename "$0"): is port $2 taken? set ZUNO_CATALOG_PORT to a free port, or leave it unset" >&2
    exit 1
  }
}
