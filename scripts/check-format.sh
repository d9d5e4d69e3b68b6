#!/usr/bin/env bash
# Fails, naming each file, when a C++ source or header of the project is not
# as clang-format (.clang-format at the root) writes it. Example tables in
# comments that clang-format would reflow stand between
# "// clang-format off" and "// clang-format on".
#
#   scripts/check-format.sh          check every tracked .cpp and .h file
#   scripts/check-format.sh --fix    format them in place instead
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [[ "${1:-}" == "--fix" ]]; then
  clang-format -i "${files[@]}"
  exit 0
fi
status=0
for file in "${files[@]}"; do
  if ! clang-format --dry-run --Werror "$file" >/dev/null 2>&1; then
    echo "not formatted: $file (scripts/check-format.sh --fix formats it)" >&2
    status=1
  fi
done
exit "$status"
