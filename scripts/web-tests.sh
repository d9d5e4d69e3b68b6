#!/usr/bin/env bash
# The browser edition: builds zandrel.mjs and the static site with Debian's
# emscripten (preset "web"), then runs its tests: WebAssembly against the
# native zandrel-cli on seeded random texts, and the pages in headless
# Chromium. Installs emscripten, chromium, poppler-utils (pdftotext reads
# the printed PDFs) and the pinned npm packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh emscripten node-acorn chromium poppler-utils cmake ninja-build g++
# Any node >= 20 with npm will do; Debian's only where there is none.
if ! command -v node > /dev/null || ! command -v npm > /dev/null; then
  scripts/ensure-packages.sh nodejs npm
fi

# The native zandrel-cli the WebAssembly is compared with.
if [ ! -x build/native/cli/zandrel-cli ]; then
  cmake --preset native
fi
cmake --build --preset native --target zandrel-cli

# emscripten's optimizer finds Debian's acorn only through NODE_PATH.
export NODE_PATH=/usr/share/nodejs
cmake --preset web
cmake --build --preset web

(cd tests/web && npm ci --no-audit --no-fund)
ctest --preset web
