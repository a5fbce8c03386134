#!/usr/bin/env bash
# Serves the browser build (build-web/www) and the local catalogue server (the sample
# catalogue of the native build) on 127.0.0.1, prints the address to open, and stops both
# on Ctrl-C. Builds first when the page is missing.
#   ZUNO_WEB_PORT      the page's port (default 8080)
#   ZUNO_CATALOG_PORT  the catalogue server's port (default 8765, the game's default address)
set -euo pipefail
cd "$(dirname "$0")/.."
native=${ZUNO_BUILD_DIR:-build}
web=${ZUNO_WEB_BUILD_DIR:-build-web}
page_port=${ZUNO_WEB_PORT:-8080}
catalog_port=${ZUNO_CATALOG_PORT:-8765}

if [ ! -f "$web/www/zuno.js" ] || [ ! -x "$native/catalog-server" ]; then
  bash scripts/web.sh
fi

pids=()
stop() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
}
trap stop EXIT
trap 'exit 130' INT TERM

"$native/catalog-server" --dir "$native/catalog-sample" --host 127.0.0.1 --port "$catalog_port" &
pids+=($!)

# A static server that tells the browser to check for a newer build on every load.
python3 - "$web/www" "$page_port" <<'PY' &
import functools, http.server, sys

class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm"}

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), functools.partial(Handler, directory=sys.argv[1]))
try:
    server.serve_forever()
except KeyboardInterrupt:
    pass
PY
pids+=($!)

sleep 0.5
echo
echo "Open http://127.0.0.1:$page_port/?catalog=http://127.0.0.1:$catalog_port"
echo "(add &trace=1 to see the game's trace in the browser console; Ctrl-C stops both servers)"
wait
