#!/usr/bin/env bash
# Checks the formatting, then builds everything and runs every test: the
# native unit, differential and command-line tests, the same unit tests under
# ASan and UBSan, the Windows build (unit tests and window tests under Wine in
# Xvfb), the browser edition (node and headless Chromium), the Python package
# (its pytest tests run with the native ones) and the packages.
#
#   scripts/test.sh          the test command: the seeded random runs at the
#                            sizes that reach every line and branch their full
#                            sizes reach (scripts/coverage-sizes.sh shows it)
#   scripts/test.sh --long   the same with the seeded runs at full size
#                            (about 70 CPU-minutes more)
set -euo pipefail
cd "$(dirname "$0")/.."

case "${1:-}" in
  "") export ZANDREL_FULL_SIZE=0 ;;
  --long) export ZANDREL_FULL_SIZE=1 ;;
  *) echo "usage: $0 [--long]" >&2; exit 2 ;;
esac

scripts/ensure-packages.sh cmake ninja-build g++ clang libclang-rt-14-dev \
  libgtest-dev libbenchmark-dev clang-format python3-dev python3-pybind11 \
  python3-pytest python3-pandas python3-numpy mypy

# Wine's prefix is the largest part of the build trees: about 2.5 GB in all.
free_mb="$(df -Pm . | awk 'NR == 2 { print $4 }')"
if [[ "$free_mb" =~ ^[0-9]+$ ]] && ((free_mb < 3000)); then
  echo "warning: ${free_mb} MB free here; the tests need about 2,500 MB" >&2
fi

jobs="$(nproc)"
stage() { echo "== $1 (at ${SECONDS} s)"; }

stage "formatting: every C++ file as clang-format writes it"
scripts/check-format.sh

stage "native build and tests"
cmake --preset native
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

stage "ASan + UBSan build and tests"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

stage "Windows build, unit tests and window tests under Wine"
scripts/windows-tests.sh

stage "browser edition: WebAssembly build, node and headless Chromium tests"
scripts/web-tests.sh

stage "Python package: installed in a virtual environment, and its wheel"
scripts/python-package-test.sh

stage "packages"
scripts/package-tests.sh

echo "All test suites passed, in ${SECONDS} s."
