# Sourced by the scripts that play the title against the local catalogue server on loopback.
# start_catalog LOGFILE: starts the server on a free port with the build's sample catalogue
# ($build must name the build folder), stops it when the script exits, and sets $catalog to
# its address; exits with a message when it does not start.
start_catalog() {
  "$build/catalog-server" --port 0 --dir "$build/catalog-sample" >"$1" 2>&1 &
  catalog_server=$!
  trap 'kill "$catalog_server" 2>/dev/null; wait "$catalog_server" 2>/dev/null || true' EXIT
  for _ in $(seq 50); do grep -q listening "$1" && break; sleep 0.1; done
  catalog=$(sed -n 's/^listening on //p' "$1")
  [ -n "$catalog" ] || { echo "$(basename "$0"): the catalogue server did not start"; exit 1; }
}
