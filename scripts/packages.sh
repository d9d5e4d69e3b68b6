#!/usr/bin/env bash
# Builds every package into build/packages/, from the build trees of the test
# command (build/windows, build/native; configured and built here as far as
# they are missing):
#
#   scripts/packages.sh
#     -> build/packages/zandrel-2.2-windows-x86_64.zip  zandrel.exe,
#                                                        zandrel-cli.exe, README.txt
#        build/packages/zandrel-cli_2.2_amd64.deb       the command line
#        build/packages/zandrel_2.2_amd64.deb           the window under Wine
#        build/packages/python3-zandrel_2.2_amd64.deb   the Python package
#
# The version is the one of project() in CMakeLists.txt.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh cmake ninja-build g++ g++-mingw-w64-x86-64 \
  libgtest-dev libbenchmark-dev dpkg-dev file xz-utils python3-dev \
  python3-pybind11

jobs="$(nproc)"
# CPack installs without building everything first; the programs it packs
# are built here.
skip_all=-DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON

echo "== packages: Windows programs"
cmake --preset windows "$skip_all" >/dev/null
cmake --build --preset windows -j "$jobs" --target zandrel zandrel-cli

echo "== packages: native zandrel-cli, manual page, completion"
cmake --preset native "$skip_all" \
  -DZANDREL_WINDOWS_EXE="$PWD/build/windows/shell/zandrel.exe" >/dev/null
cmake --build --preset native -j "$jobs" --target zandrel-cli package_files \
  python_package

out=build/packages
rm -rf "$out"
mkdir -p "$out"
for tree in windows native; do
  cpack --config "build/$tree/CPackConfig.cmake" -B "$out/cpack-$tree" \
    >"$out/cpack-$tree.log" 2>&1 || { cat "$out/cpack-$tree.log" >&2; exit 1; }
done
mv "$out"/cpack-windows/*.zip "$out"/cpack-native/*.deb "$out"/
rm -rf "$out"/cpack-*
ls -l "$out"
