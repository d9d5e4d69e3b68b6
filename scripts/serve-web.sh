#!/usr/bin/env bash
# Builds the browser edition and serves build/web/site on 127.0.0.1, printing
# the address. The same folder also works opened from the file system
# (build/web/site/index.html); served, the site installs as a web app and
# its service worker keeps a copy for reloads offline.
#
#   scripts/serve-web.sh          -> http://127.0.0.1:8317/
#   scripts/serve-web.sh 9000     -> http://127.0.0.1:9000/
set -euo pipefail
cd "$(dirname "$0")/.."
port="${1:-8317}"

scripts/ensure-packages.sh emscripten node-acorn cmake ninja-build
if ! command -v node > /dev/null; then scripts/ensure-packages.sh nodejs; fi
export NODE_PATH=/usr/share/nodejs
cmake --preset web > /dev/null
cmake --build --preset web

exec node web/serve_site.mjs build/web/site "$port"
