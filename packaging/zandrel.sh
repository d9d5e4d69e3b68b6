#!/bin/sh
# zandrel: opens the Zandrel calculator window under Wine.
#
# The Wine prefix lives in the user's own data folder,
# ${XDG_DATA_HOME:-$HOME/.local/share}/zandrel/wineprefix. The first start
# makes it, quietly: no offer to install Wine's Mono or Gecko, no menu
# entries, nothing on the console.
set -e

here=$(dirname "$(readlink -f "$0")")
exe="$here/../lib/zandrel/zandrel.exe"
if [ ! -f "$exe" ]; then
  echo "zandrel: $exe is missing" >&2
  exit 1
fi
if [ -z "${XDG_DATA_HOME:-}" ] && [ -z "${HOME:-}" ]; then
  echo "zandrel: neither XDG_DATA_HOME nor HOME is set" >&2
  exit 1
fi

data="${XDG_DATA_HOME:-$HOME/.local/share}/zandrel"
export WINEPREFIX="$data/wineprefix"
export WINEARCH=win64
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

# Debian's /usr/bin/wine prefers a 32-bit Wine; zandrel.exe is 64-bit.
if [ -x /usr/lib/wine/wine64 ]; then
  wine=/usr/lib/wine/wine64
  export WINELOADER="$wine"
else
  wine=$(command -v wine64 || command -v wine || true)
fi
if [ -z "$wine" ]; then
  echo "zandrel: Wine is not installed" >&2
  exit 1
fi

mkdir -p "$data"
(
  # Two starts at once make the prefix once.
  flock 9
  if [ ! -f "$WINEPREFIX/.zandrel-ready" ]; then
    "$wine" wineboot --init >/dev/null 2>&1 || true
    touch "$WINEPREFIX/.zandrel-ready"
  fi
  # Wine draws caption buttons, check marks and arrows with its Marlett font,
  # but Debian's Wine 8 looks for its fonts under a path it builds as
  # "Z:\usr\share\wine\../fonts", which never resolves (the caption buttons
  # come out as the letters "0 1 r"). The font from fonts-wine goes into the
  # prefix's own font folder instead.
  fonts="$WINEPREFIX/drive_c/windows/Fonts"
  if [ -d "$fonts" ] && [ ! -e "$fonts/marlett.ttf" ]; then
    ln -sf /usr/share/wine/fonts/marlett.ttf "$fonts/marlett.ttf"
  fi
) 9>"$data/wineprefix.lock"

exec "$wine" "$exe" >/dev/null 2>&1
