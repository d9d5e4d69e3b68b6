#!/usr/bin/env bash
# Tests what scripts/packages.sh builds into build/packages/:
#   - the zip holds zandrel.exe, zandrel-cli.exe and README.txt, and its
#     zandrel-cli.exe prints under Wine exactly what the native one prints;
#     README.txt's examples print what it shows;
#   - each .deb unpacks to its files and carries the version of CMake; the
#     zandrel package's zandrel.exe is stripped as the zip's;
#     zandrel-cli runs from the unpacked tree, its manual page renders within
#     80 columns and holds all of --help, its completion completes;
#   - lintian finds no errors or warnings;
#   - the zandrel launcher answers --help and --version, refuses other
#     arguments and says that it has no display, at once and without Wine;
#   - the zandrel launcher opens the window under Xvfb and leaves a Wine
#     prefix only in the data folder of a fresh HOME.
#
#   scripts/package-tests.sh
set -euo pipefail
cd "$(dirname "$0")/.."

version=$(sed -n 's/^project(Zandrel VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
packages="$PWD/build/packages"
zip="$packages/zandrel-$version-windows-x86_64.zip"
cli_deb="$packages/zandrel-cli_${version}_amd64.deb"
window_deb="$packages/zandrel_${version}_amd64.deb"
python_deb="$packages/python3-zandrel_${version}_amd64.deb"

failures=0
fail() {
  echo "FAILED: $*" >&2
  failures=$((failures + 1))
}
same() {  # same WHAT EXPECTED ACTUAL
  [[ "$2" == "$3" ]] || fail "$1: expected [$2], got [$3]"
}
files_of() {  # the files and links under a folder, relative, sorted
  (cd "$1" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort)
}

# Runs inside xvfb-run (this script again, with --wine-checks); exits with
# the number of failed checks.
wine_checks() {
  local failures=0 checked=0 input args native_out wine_out
  # The zip's zandrel-cli.exe against the native one: output, message and
  # exit status. Standard error ends its lines in LF on both.
  while IFS="|" read -r input args; do
    # shellcheck disable=SC2086  # the arguments are words
    native_out=$(printf "$input" | "$cli" $args 2>"$work/native.err"; echo "exit $?")
    # shellcheck disable=SC2086
    wine_out=$(printf "$input" | scripts/wine-run.sh "$zip_cli" $args \
      2>"$work/wine.err"; echo "exit $?")
    [[ "$native_out" == "$wine_out" ]] ||
      fail "zandrel-cli.exe $args: [$wine_out], native: [$native_out]"
    cmp -s "$work/native.err" "$work/wine.err" ||
      fail "zandrel-cli.exe $args: standard error differs:" \
        "[$(cat "$work/wine.err")], native: [$(cat "$work/native.err")]"
    checked=$((checked + 1))
  done <<'CASES'
|--version
|erlang-b lines --traffic 10 --desired 1
|extended-erlang-b blocking --traffic 10 --lines 15 --recall 150
|erlang-c wait-beyond --traffic 10 --lines 13 --hold-time 180 --threshold 20 --json
|erlang-b lines --sweep traffic=1:30:1 --desired 1
traffic,lines,recall\n10,15,50\n1e3,999,5\n|extended-erlang-b blocking --csv
|erlang-c --help
|erlang-d lines
CASES
  echo "zandrel-cli.exe: $checked invocations compared with the native program"

  # The launcher in a fresh HOME: the window opens, the prefix goes to
  # ~/.local/share/zandrel/wineprefix and nothing else appears.
  local home="$work/home" launcher opened="" outside
  local prefix="$home/.local/share/zandrel/wineprefix"
  mkdir -p "$home"
  env -u XDG_DATA_HOME HOME="$home" "$work/window/usr/bin/zandrel" \
    >"$work/launcher.out" 2>"$work/launcher.err" &
  launcher=$!
  for _ in $(seq 1 180); do
    if xwininfo -root -tree 2>/dev/null | grep '"Zandrel V2.2"' >/dev/null; then
      opened=yes
      break
    fi
    kill -0 "$launcher" 2>/dev/null || break
    sleep 0.5
  done
  [[ -n "$opened" ]] || fail 'the launcher opened no window "Zandrel V2.2"'
  WINEPREFIX="$prefix" WINEDEBUG=-all wineserver -k 2>/dev/null || true
  # The launcher became zandrel.exe; should it run in another prefix, the
  # wineserver -k above missed it.
  kill -9 "$launcher" 2>/dev/null || true
  wait "$launcher" 2>/dev/null || true
  [[ ! -s "$work/launcher.out" && ! -s "$work/launcher.err" ]] ||
    fail "the launcher wrote: $(cat "$work/launcher.out" "$work/launcher.err")"
  [[ -f "$prefix/system.reg" ]] || fail "no Wine prefix at $prefix"
  [[ -f "$prefix/drive_c/windows/Fonts/marlett.ttf" ]] ||
    fail "the prefix has no Marlett font for the caption buttons"
  outside=$(cd "$home" && find . -mindepth 1 |
    grep -v -x -e ./.local -e ./.local/share -e "./.local/share/zandrel.*" || true)
  [[ -z "$outside" ]] ||
    fail "the launcher left files outside its data folder: $outside"
  ((failures > 0)) ||
    echo "launcher: window opened, Wine prefix in ~/.local/share/zandrel only"
  return "$failures"
}

if [[ "${1:-}" == --wine-checks ]]; then
  wine_checks
  exit
fi

scripts/ensure-packages.sh lintian man-db bsdextrautils unzip python3 xvfb \
  xauth x11-utils wine wine64 fonts-wine
scripts/packages.sh >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

echo "== package tests: file lists and metadata"
[[ -f "$zip" && -f "$cli_deb" && -f "$window_deb" && -f "$python_deb" ]] ||
  fail "packages.sh did not make all of: $(ls "$packages")"

top="zandrel-$version-windows-x86_64"
same "files of the zip" "$(printf '%s\n' "$top/README.txt" "$top/zandrel-cli.exe" \
  "$top/zandrel.exe")" "$(unzip -Z1 "$zip" | grep -v '/$' | LC_ALL=C sort)"
unzip -q "$zip" -d "$work/zip"
for usage in "zandrel-cli.exe PAGE COMMAND" "zandrel-cli.exe staffing --calls"; do
  grep -q "$usage" "$work/zip/$top/README.txt" ||
    fail "README.txt does not show the usage $usage"
done
# The icon resource holds the image of shell/zandrel.ico byte for byte.
python3 -c 'import sys; exe, ico = (open(p, "rb").read() for p in sys.argv[1:])
sys.exit(ico[22:] not in exe)' "$work/zip/$top/zandrel.exe" shell/zandrel.ico ||
  fail "the zip's zandrel.exe does not carry the icon of shell/zandrel.ico"

dpkg-deb -x "$cli_deb" "$work/cli"
same "files of zandrel-cli" "usr/bin/zandrel-cli
usr/share/bash-completion/completions/zandrel-cli
usr/share/doc/zandrel-cli/changelog.gz
usr/share/doc/zandrel-cli/copyright
usr/share/man/man1/zandrel-cli.1.gz" "$(files_of "$work/cli")"
dpkg-deb -x "$window_deb" "$work/window"
same "files of zandrel" "usr/bin/zandrel
usr/lib/zandrel/zandrel.exe
usr/share/applications/zandrel.desktop
usr/share/doc/zandrel/changelog.gz
usr/share/doc/zandrel/copyright
usr/share/icons/hicolor/128x128/apps/zandrel.png
usr/share/icons/hicolor/16x16/apps/zandrel.png
usr/share/icons/hicolor/256x256/apps/zandrel.png
usr/share/icons/hicolor/32x32/apps/zandrel.png
usr/share/icons/hicolor/48x48/apps/zandrel.png
usr/share/icons/hicolor/64x64/apps/zandrel.png
usr/share/man/man1/zandrel.1.gz" "$(files_of "$work/window")"

# The window's zandrel.exe is the zip's, stripped as it is there.
exe_sections() {  # the section table of a PE file
  x86_64-w64-mingw32-objdump -h "$1" | sed -n '/^Sections:/,$p'
}
deb_exe="$work/window/usr/lib/zandrel/zandrel.exe"
same "sections of the zandrel package's zandrel.exe" \
  "$(exe_sections "$work/zip/$top/zandrel.exe")" "$(exe_sections "$deb_exe")"
same "debug sections of the zip's zandrel.exe" "" \
  "$(exe_sections "$work/zip/$top/zandrel.exe" | grep -o '\.debug[_a-z]*' || true)"
same "size of the zandrel package's zandrel.exe" \
  "$(stat -c %s "$work/zip/$top/zandrel.exe")" "$(stat -c %s "$deb_exe")"

dpkg-deb -x "$python_deb" "$work/python"
same "files of python3-zandrel" "usr/lib/python3/dist-packages/zandrel/__init__.py
usr/lib/python3/dist-packages/zandrel/__init__.pyi
usr/lib/python3/dist-packages/zandrel/_zandrel.cpython-311-x86_64-linux-gnu.so
usr/lib/python3/dist-packages/zandrel/py.typed
usr/share/doc/python3-zandrel/changelog.gz
usr/share/doc/python3-zandrel/copyright" "$(files_of "$work/python")"
[[ ", $(dpkg-deb -f "$python_deb" Depends)," == *", python3 (>= 3.11),"* ]] ||
  fail "python3-zandrel: does not depend on python3 (>= 3.11)"

for deb in "$cli_deb" "$window_deb" "$python_deb"; do
  same "version of $(basename "$deb")" "$version" "$(dpkg-deb -f "$deb" Version)"
  same "architecture of $(basename "$deb")" amd64 "$(dpkg-deb -f "$deb" Architecture)"
done
# zandrel-cli's libraries come from dpkg-shlibdeps; zandrel runs under Wine
# and needs its Marlett font.
[[ "$(dpkg-deb -f "$cli_deb" Depends)" == *libc6* ]] ||
  fail "zandrel-cli: no computed Depends on libc6"
for needed in wine wine64 fonts-wine; do
  [[ ", $(dpkg-deb -f "$window_deb" Depends)," == *", $needed,"* ]] ||
    fail "zandrel: does not depend on $needed"
done
same "Recommends of zandrel-cli" bash-completion "$(dpkg-deb -f "$cli_deb" Recommends)"
dpkg-deb -f "$cli_deb" Description | grep staffing >/dev/null ||
  fail "the description of zandrel-cli does not mention staffing"
grep -qx "Icon=zandrel" "$work/window/usr/share/applications/zandrel.desktop" ||
  fail "zandrel.desktop has no Icon=zandrel"

echo "== package tests: lintian"
lintian --fail-on error,warning "$cli_deb" "$window_deb" "$python_deb" 2>&1 |
  grep -v "running with root privileges" || true
lintian --fail-on error,warning "$cli_deb" "$window_deb" "$python_deb" >/dev/null 2>&1 ||
  fail "lintian reports errors or warnings"

echo "== package tests: zandrel-cli from the unpacked package"
cli="$work/cli/usr/bin/zandrel-cli"
same "zandrel-cli --version" "zandrel-cli $version" "$("$cli" --version)"
same "a calculation" "Blocking:B(%)  0.714
Lines:n           18" "$("$cli" erlang-b lines --traffic 10 --desired 1)"

# The Python package of the unpacked tree gives zandrel-cli's object.
same "zandrel.calculate from python3-zandrel" \
  "$("$cli" erlang-c wait-beyond --traffic 10 --lines 13 --hold-time 180 --threshold 20 --json)" \
  "$(PYTHONPATH="$work/python/usr/lib/python3/dist-packages" /usr/bin/python3 -c '
import json, zandrel
print(json.dumps(zandrel.calculate("erlang-c", "wait-beyond", traffic=10,
                 lines=13, hold_time=180, threshold=20)))')"

# README.txt's examples, one command line and the lines it prints; those
# that read or write a file are left out.
python3 - "$cli" "$work/zip/$top/README.txt" <<'PYTHON' || fail "README.txt examples"
import shlex, subprocess, sys
cli, lines = sys.argv[1], open(sys.argv[2]).read().split("\n") + [""]
failed = 0
for i, line in enumerate(lines):
    if not line.startswith("    > zandrel-cli.exe "):
        continue
    words, i = line[22:], i + 1
    while lines[i].startswith("        "):
        words, i = words + " " + lines[i].strip(), i + 1
    shown = []
    while lines[i].startswith("    ") and not lines[i].startswith("    >"):
        shown, i = shown + [lines[i][4:]], i + 1
    if "<" in words or ">" in words:
        continue
    run = subprocess.run([cli] + shlex.split(words), capture_output=True,
                         text=True)
    if run.stdout.splitlines() != shown:
        print(f"README.txt: zandrel-cli {words} prints {run.stdout!r}")
        failed += 1
sys.exit(failed)
PYTHON

man_page="$work/cli/usr/share/man/man1/zandrel-cli.1.gz"
MANWIDTH=80 man -l "$man_page" 2>"$work/man.err" | col -bx >"$work/man.txt" ||
  fail "man -l zandrel-cli.1.gz failed"
warnings=$(man --warnings -l "$man_page" 2>&1 >/dev/null || true)
same "warnings of man -l zandrel-cli.1.gz" "" "$warnings$(cat "$work/man.err")"
same "lines of the manual page wider than 80 columns" "" \
  "$(awk 'length > 80' "$work/man.txt")"
same "Usage: in the manual page (its SYNOPSIS is the usage)" "" \
  "$(grep -n "Usage:" "$work/man.txt" || true)"
words() { tr -s '[:space:]' ' ' | sed 's/^ //; s/ $//'; }
without_usage() { awk '/^Usage:/ { skip = 1 } skip && /^$/ { skip = 0; next } !skip'; }
# The help is read whole before awk leaves off: a reader that closed the
# pipe early would end the program's write with SIGPIPE.
program_help=$("$cli" --help)
same "SYNOPSIS of the manual page" \
  "$(awk '/^Usage:$/ { on = 1; next } on && /^$/ { exit } on' <<<"$program_help" | words)" \
  "$(awk '/^SYNOPSIS/ { on = 1; next } /^[A-Z]/ { on = 0 } on' "$work/man.txt" | words)"
# In step with the program: the program's and each page's --help, but for
# its usage, stand in the page word for word and in order; the prose is
# filled, and the table and example lines that fit stand as lines (the rest
# of a wider one may join the next). 73: the columns of a help line in the
# page, 80 less the indent of 7 (kManRoom of packaging/man_page.h).
pages=$(awk '/^Pages and commands/ { on = 1; next }
  on && /^$/ { exit } on && /^  [^ ]/ { print $1 }' <<<"$program_help")
[[ -n "$pages" ]] || fail "no pages found in zandrel-cli --help"
man_words=$(words <"$work/man.txt")
for page in "" $pages; do
  # shellcheck disable=SC2086  # no page: the program's help
  help=$("$cli" $page --help | without_usage)
  [[ "$man_words" == *"$(words <<<"$help")"* ]] ||
    fail "the words of 'zandrel-cli $page --help' do not stand in the manual page"
  missing=$(awk 'NR == FNR { gsub(/^[ \t]+|[ \t]+$/, ""); shown[$0]; next }
    /^ / && length($0) <= 73 && !after_wide {
      line = $0; gsub(/^[ \t]+|[ \t]+$/, "", line)
      if (!(line in shown)) print line
    }
    { after_wide = length($0) > 73 }' "$work/man.txt" <(echo "$help"))
  same "table lines of 'zandrel-cli $page --help' missing from the manual page" "" "$missing"
done

completion="$work/cli/usr/share/bash-completion/completions/zandrel-cli"
# WORDS|OFFERED; WORDS ending in a blank complete an empty word.
while IFS='|' read -r words expected; do
  read -ra argv <<<"$words"
  [[ "$words" != *" " ]] || argv+=("")
  got=$(bash --norc --noprofile -c '
    source "$1"; shift
    function=$(complete -p zandrel-cli | sed -n "s/.*-F \([^ ]*\).*/\1/p")
    COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()
    "$function"; echo "${COMPREPLY[*]}"' completion "$completion" "${argv[@]}")
  same "completion of '$words'" "$expected" "$got"
done <<'CASES'
zandrel-cli erlang-b l|lines
zandrel-cli erl|erlang-b erlang-c
zandrel-cli erlang-c wait-time --h|--hold-time --help
zandrel-cli erlang-b lines --sweep t|traffic=
zandrel-cli erlang-b lines --sweep |desired= traffic=
zandrel-cli erlang-b lines --sweep l|
zandrel-cli erlang-c wait-beyond --sweep |traffic= lines= hold-time= threshold=
zandrel-cli staffing --sweep |calls= interval-minutes= aht= service-level= answer-within= max-occupancy= shrinkage= patience= max-abandoned= asa-target= what-if-agents= short-abandon= risk= replications= seed= confidence=
zandrel-cli staffing --aht 180 --calls = 10 --sweep |interval-minutes= service-level= answer-within= max-occupancy= shrinkage= patience= max-abandoned= asa-target= what-if-agents= short-abandon= risk= replications= seed= confidence=
zandrel-cli staffing --sweep service-level|service-level=
zandrel-cli staffing --sweep c|calls= confidence=
zandrel-cli staffing --calls 10 --service-level-|--service-level-of
zandrel-cli erlang-b blocking --traffic 10 --j|--json --jsonl --jobs
zandrel-cli erlang-b blocking --as-typed --d|--decimal-comma --decimal-point --delimiter
zandrel-cli st|staffing
zandrel-cli staffing --ca|--calls
zandrel-cli staffing --calls 10 --sh|--shrinkage --short-abandon
CASES

echo "== package tests: the zandrel launcher's answers"
# Each comes at once from the launcher itself, without a display: no Wine
# starts and no data folder is made. Columns: arguments, exit status, first
# line of standard output, first line of standard error.
launcher="$work/window/usr/bin/zandrel"
while IFS='#' read -r args status out err; do
  home="$work/answers-home"
  rm -rf "$home" && mkdir -p "$home"
  # shellcheck disable=SC2086  # the arguments are words
  got_out=$(env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_DATA_HOME HOME="$home" \
    timeout 20 "$launcher" $args 2>"$work/answer.err") && got=0 || got=$?
  same "zandrel $args: exit status" "$status" "$got"
  same "zandrel $args: standard output" "${out//@VERSION@/$version}" \
    "$(head -n 1 <<<"$got_out")"
  same "zandrel $args: standard error" "$err" "$(head -n 1 "$work/answer.err")"
  same "zandrel $args: files made" "" "$(cd "$home" && find . -mindepth 1)"
  # A launcher that started Wine all the same leaves no Wine server behind.
  if [[ -d "$home/.local/share/zandrel/wineprefix" ]]; then
    WINEPREFIX="$home/.local/share/zandrel/wineprefix" WINEDEBUG=-all \
      wineserver -k 2>/dev/null || true
  fi
done <<'CASES'
--version#0#zandrel @VERSION@#
--help#0#Usage: zandrel [--help | --version]#
#1##zandrel: no display; set DISPLAY to an X server
--frob#2##zandrel: unknown option "--frob"
--version --frob#0#zandrel @VERSION@#
notes.txt#2##zandrel: takes no arguments, got "notes.txt"
CASES

echo "== package tests: under Wine and Xvfb"
zip_cli="$work/zip/$top/zandrel-cli.exe"
export cli zip_cli work
xvfb-run -a -s "-screen 0 1024x768x24" "$0" --wine-checks ||
  failures=$((failures + $?))
WINEDEBUG=-all wineserver -k 2>/dev/null || true

if ((failures > 0)); then
  echo "package tests: $failures failed" >&2
  exit 1
fi
echo "package tests passed."
