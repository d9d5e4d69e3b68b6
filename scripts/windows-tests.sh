#!/usr/bin/env bash
# The Windows side of the tests: cross-builds with MinGW-w64, then, inside a
# virtual X display, runs the unit tests and the window tests under Wine and
# takes a screenshot of each tab into build/windows/screenshots/.
#
#   scripts/windows-tests.sh
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh cmake ninja-build g++-mingw-w64-x86-64 wine wine64 \
  xvfb xauth imagemagick

cmake --preset windows
cmake --build --preset windows -j "$(nproc)"

export WINEPREFIX="$PWD/build/windows/wineprefix"
status=0
# The first Wine program of a session starts the Wine server and its services,
# which inherit that program's output pipes: CTest would then wait for them
# until the very last test ends. Start them here, detached, and keep the
# server up for the whole run.
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  quiet() { "$@" </dev/null >/dev/null 2>&1 || true; }
  quiet scripts/wine-run.sh --prefix="$WINEPREFIX" wineboot  # makes the prefix
  quiet env WINEDEBUG=-all wineserver -w
  quiet env WINEDEBUG=-all wineserver -p
  quiet scripts/wine-run.sh --prefix="$WINEPREFIX" wineboot
  ctest --preset windows && scripts/windows-screenshots.sh' || status=$?
# The Wine server outlives its last program by a few seconds; end it here.
WINEDEBUG=-all wineserver -k 2>/dev/null || true
exit "$status"
