#!/usr/bin/env bash
# Runs a Windows program under Wine in a private prefix, quietly.
#
#   scripts/wine-run.sh --prefix=build/windows/wineprefix build/windows/tests/numtext_tests.exe
#
# The prefix is made on first use. Several copies may start at once (CTest runs
# tests in parallel): the first one builds the prefix under a lock, the others
# wait for it instead of racing wineboot.
set -euo pipefail

prefix=""
if [[ "${1:-}" == --prefix=* ]]; then
  prefix="${1#--prefix=}"
  shift
fi
if [[ $# -lt 1 ]]; then
  echo "usage: $0 [--prefix=DIR] PROGRAM.exe [ARGS...]" >&2
  exit 2
fi
if [[ -z "$prefix" ]]; then
  prefix="${WINEPREFIX:-$(cd "$(dirname "$0")/.." && pwd)/build/windows/wineprefix}"
fi

mkdir -p "$(dirname "$prefix")"
prefix="$(cd "$(dirname "$prefix")" && pwd)/$(basename "$prefix")"
export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEARCH=win64
# No Mono or Gecko installer dialogs while the prefix is made.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

wine_bin="$(command -v wine64 || command -v wine)"
if [[ -x /usr/lib/wine/wine64 ]]; then
  # Debian's /usr/bin/wine looks for wine32 first; 64-bit programs need none.
  wine_bin=/usr/lib/wine/wine64
  export WINELOADER=/usr/lib/wine/wine64
fi

if [[ ! -f "$prefix/.zandrel-ready" ]]; then
  (
    flock 9
    if [[ ! -f "$prefix/.zandrel-ready" ]]; then
      "$wine_bin" wineboot --init >/dev/null 2>&1 || true
      # Under Xvfb there is no window manager: Wine draws captions and
      # frames itself, so windows and screenshots look as on Windows.
      "$wine_bin" reg add 'HKCU\Software\Wine\X11 Driver' /v Decorated \
        /t REG_SZ /d N /f >/dev/null 2>&1 || true
      wineserver -w 2>/dev/null || true
      touch "$prefix/.zandrel-ready"
    fi
  ) 9>"$prefix.lock"
fi

# Wine draws caption buttons, check marks and arrows with its Marlett font.
# Debian's Wine 8 looks for its own fonts (fonts-wine) under a path it
# builds as "Z:\usr\share\wine\../fonts", which never resolves, so the
# caption buttons come out as the letters "0 1 r". The prefix's own font
# folder gets Marlett instead; checked on every start, so prefixes made
# before get it too.
fonts="$prefix/drive_c/windows/Fonts"
marlett=/usr/share/wine/fonts/marlett.ttf
if [[ -d "$fonts" && -f "$marlett" && ! -e "$fonts/marlett.ttf" ]]; then
  ln -sf "$marlett" "$fonts/marlett.ttf" 2>/dev/null || true
fi

exec "$wine_bin" "$@"
