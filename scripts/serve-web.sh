#!/usr/bin/env bash
# Serves the browser build (build-web/www) and the local catalogue server (the sample
# catalogue of the native build) on 127.0.0.1, prints the address to open, and stops both
# on Ctrl-C. Builds first when the page is missing.
#   ZUNO_WEB_PORT      the page's port (default 8080)
#   ZUNO_CATALOG_PORT  the catalogue server's port (default 8765, the game's default address)
#   ZUNO_WEB_LOG       set: log every request of the page's server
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

# A static server as a production host would be (docs/web.md, "Hosting"): a file's
# precompressed .br or .gz when the browser accepts it, with Content-Encoding and Vary;
# content packs (their names change with their contents) cached for a year, every other
# file checked for a newer build on each load.
python3 - "$web/www" "$page_port" <<'PY' &
import functools, http.server, os, re, sys

TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".css": "text/css",
         ".wasm": "application/wasm", ".svg": "image/svg+xml", ".png": "image/png", ".json": "application/json",
         ".webmanifest": "application/manifest+json", ".pack": "application/octet-stream"}

class Handler(http.server.SimpleHTTPRequestHandler):
    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        root = os.path.realpath(self.directory)
        if not os.path.realpath(path).startswith(root + os.sep) or not os.path.isfile(path):
            self.send_error(404)
            return None
        accepts = self.headers.get("Accept-Encoding", "")
        encoding, served = None, path
        for name, ext in (("br", ".br"), ("gzip", ".gz")):
            if re.search(r"\b%s\b" % name, accepts) and os.path.isfile(path + ext):
                encoding, served = name, path + ext
                break
        f = open(served, "rb")
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(path)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(os.fstat(f.fileno()).st_size))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        immutable = "/packs/" in path and path.endswith(".pack")
        self.send_header("Cache-Control", "public, max-age=31536000, immutable" if immutable else "no-cache")
        self.end_headers()
        return f

    def log_message(self, *args):
        if os.environ.get("ZUNO_WEB_LOG"):
            super().log_message(*args)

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
