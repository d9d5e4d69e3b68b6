#!/usr/bin/env bash
# Builds zandrel.exe with MinGW-w64 and opens its window under Wine.
#
#   scripts/run.sh        (needs a display: a desktop session, or xvfb-run)
#
# On Windows, build/windows/shell/zandrel.exe is the program itself.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh cmake ninja-build g++-mingw-w64-x86-64 wine wine64

cmake --preset windows
cmake --build --preset windows --target zandrel

if [[ -z "${DISPLAY:-}" ]]; then
  echo "No DISPLAY: run this from a desktop session, or under xvfb-run." >&2
  exit 1
fi
exec scripts/wine-run.sh --prefix="$PWD/build/windows/wineprefix" \
  build/windows/shell/zandrel.exe
