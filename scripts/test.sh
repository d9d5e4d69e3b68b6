#!/usr/bin/env bash
# Builds everything and runs every test: the native unit, differential and
# command-line tests, the same unit tests under ASan and UBSan, and the
# Windows build (unit tests and window tests under Wine in Xvfb).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh cmake ninja-build g++ clang libclang-rt-14-dev \
  libgtest-dev libbenchmark-dev

jobs="$(nproc)"

echo "== native build and tests"
cmake --preset native
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

echo "== ASan + UBSan build and tests"
cmake --preset sanitize
cmake --build --preset sanitize -j "$jobs"
ctest --preset sanitize -j "$jobs"

echo "== Windows build, unit tests and window tests under Wine"
scripts/windows-tests.sh

echo "== Browser edition: WebAssembly build, node and headless Chromium tests"
scripts/web-tests.sh

echo "All test suites passed."
