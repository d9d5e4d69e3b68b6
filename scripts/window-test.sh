#!/usr/bin/env bash
# Runs one group of window tests on an X display and in a Wine prefix of its
# own, so that groups run side by side: a window that opens takes the keyboard
# focus only on its own display and from its own Wine server.
#
#   scripts/window-test.sh build/windows/wineprefix focus_cycle \
#       build/windows/tests/window/zandrel_window_tests.exe --gtest_filter=...
#
# The group's prefix is a copy of the given one (made ready by
# windows-tests.sh) that shares its DLLs, kept beside it as wineprefix-GROUP
# for the next run.
set -euo pipefail

if [[ $# -lt 3 ]]; then
  echo "usage: $0 BASE_PREFIX GROUP PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
here="$(cd "$(dirname "$0")" && pwd)"
base="$1" group="$2"
shift 2
prefix="$base-$group"

quiet() { "$@" </dev/null >/dev/null 2>&1 || true; }

# The base prefix first, under the lock wine-run.sh takes for it.
quiet "$here/wine-run.sh" --prefix="$base" wineboot
# Wine 8 copies its DLLs into every prefix: 630 of a prefix's 700 MB, and a
# dozen groups filled a CI disk. Wine only reads them once a prefix is up to
# date, so a group's prefix links them to the base's; the registry and the
# rest, which Wine writes, are copies.
shared=(drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs)
# A base that Wine has updated since (a new Wine) makes the group's anew.
if [[ ! -f "$prefix/.zandrel-ready" ]] ||
  ! cmp -s "$base/.update-timestamp" "$prefix/.update-timestamp"; then
  rm -rf "$prefix" "$prefix.tmp"
  mkdir "$prefix.tmp"
  # Programs of other tests may run in the base meanwhile: their temporary
  # files are no part of a prefix, and a file that changes as it is read
  # (the registry, which Wine saves by renaming a new file into place) is
  # taken as tar found it; tar says so with status 1.
  { tar -C "$base" "${shared[@]/#/--exclude=./}" \
      --exclude='./drive_c/users/*/Temp' --warning=no-file-changed -cf - . ||
      (($? == 1)); } | tar -C "$prefix.tmp" -xf -
  for dir in "${shared[@]}"; do
    if [[ -d "$base/$dir" ]]; then
      cp -al "$base/$dir" "$prefix.tmp/$dir" 2>/dev/null || {
        rm -rf "${prefix:?}.tmp/$dir"
        cp -a "$base/$dir" "$prefix.tmp/$dir"
      }
    fi
  done
  mv "$prefix.tmp" "$prefix"
fi

# A display of its own: Xvfb picks a free number and tells it on a pipe.
display_pipe="$(mktemp -u)"
mkfifo "$display_pipe"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$display_pipe" \
  </dev/null >/dev/null 2>&1 &
xvfb_pid=$!
read -r display_number <"$display_pipe"
rm -f "$display_pipe"
export DISPLAY=":$display_number"
export WINEPREFIX="$prefix" WINEDEBUG=-all

finish() {
  WINEPREFIX="$prefix" quiet wineserver -k
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
}
trap finish EXIT

# The group's Wine server and services start detached, so that they do not
# hold the test's output pipes open after it ends.
quiet wineserver -p
quiet "$here/wine-run.sh" --prefix="$prefix" wineboot

"$here/wine-run.sh" --prefix="$prefix" "$@"
