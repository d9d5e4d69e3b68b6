#!/usr/bin/env bash
# Takes a PNG of each tab of zandrel.exe, with a worked example on it, into
# build/windows/screenshots/. Runs inside an X display (windows-tests.sh
# calls it under xvfb-run) after the windows preset is built.
set -euo pipefail
cd "$(dirname "$0")/.."

# The caption buttons need Wine's Marlett font (see scripts/wine-run.sh).
scripts/ensure-packages.sh fonts-wine

build=build/windows
out="$build/screenshots"
names=(erlang-b extended-erlang-b erlang-c)
mkdir -p "$out"

coproc DRIVER {
  scripts/wine-run.sh --prefix="$PWD/$build/wineprefix" \
    "$build/tests/window/zandrel_screenshot_driver.exe" \
    --zandrel="$PWD/$build/shell/zandrel.exe"
}
exit_code=""
while read -r tab x y width height <&"${DRIVER[0]}"; do
  if [[ "$tab" == exit ]]; then
    exit_code="${x%$'\r'}"
    break
  fi
  height="${height%$'\r'}"
  import -window root -crop "${width}x${height}+${x}+${y}" +repage \
    "$out/${names[$tab]}.png"
  echo "screenshot: $out/${names[$tab]}.png"
  echo next >&"${DRIVER[1]}"
done
wait "$DRIVER_PID" 2>/dev/null || true
if [[ "$exit_code" != 0 ]]; then
  echo "zandrel.exe did not close cleanly (exit: ${exit_code:-none})" >&2
  exit 1
fi
