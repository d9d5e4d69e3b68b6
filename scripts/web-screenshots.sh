#!/usr/bin/env bash
# Screenshots of the browser edition for the README: each tab after one
# calculation, and the Erlang B page at phone width, into docs/web-*.png.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh emscripten node-acorn chromium cmake ninja-build
export NODE_PATH=/usr/share/nodejs
cmake --preset web > /dev/null
cmake --build --preset web
(cd tests/web && npm ci --no-audit --no-fund)
node tests/web/screenshots.mjs build/web/site docs
ls docs/web-*.png
