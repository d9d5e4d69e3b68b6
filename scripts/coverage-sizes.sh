#!/usr/bin/env bash
# Shows that the seeded random runs, at the sizes the test command gives them,
# reach every line and branch of models/ and pages/ that their full sizes
# reach. Builds with gcov coverage (the "coverage" preset), runs each
# differential test and the other native tests once at each size, and
# compares the lines and branches each run covered, and all runs together.
#
#   scripts/coverage-sizes.sh              -> one line per run, "same" or the
#                                             places only one size reached
#   scripts/coverage-sizes.sh --keep-full  -> reuses the full-size reports of
#                                             an earlier run (for tuning sizes)
#
# The reports (gcovr JSON) stay in build/coverage/sizes/. The full sizes take
# some 70 CPU-minutes, one thread per test: about 25 minutes on many cores.
set -euo pipefail
cd "$(dirname "$0")/.."

keep_full=0
[ "${1:-}" = "--keep-full" ] && keep_full=1

scripts/ensure-packages.sh cmake ninja-build g++ gcovr libgtest-dev \
  libbenchmark-dev

cmake --preset coverage >/dev/null
cmake --build --preset coverage -j "$(nproc)"

out="$PWD/build/coverage/sizes"
mkdir -p "$out"
differential=build/coverage/tests/reference/differential_tests
gcno_files=$(find "$PWD/build/coverage/numtext" "$PWD/build/coverage/models" \
  "$PWD/build/coverage/pages" -name '*.gcno')

# One run, with its counts kept apart under its own GCOV_PREFIX: the tests
# named by a gtest filter on one thread, or "rest" for every native test but
# the differential ones.
run() {
  local size=$1 name=$2
  local base="$size-${name//\//_}"
  local counts="$out/counts/$base" file="$out/$base.json" log="$out/$base.log"
  if [ "$size" = full ] && [ "$keep_full" = 1 ] && [ -f "$file" ]; then return; fi
  rm -rf "$counts"
  local full=0
  [ "$size" = full ] && full=1
  export GCOV_PREFIX="$counts" ZANDREL_FULL_SIZE=$full ZANDREL_THREADS=1
  if [ "$name" = rest ]; then
    ctest --preset coverage -LE differential >"$log" 2>&1
  else
    "$differential" --gtest_filter="$name" >"$log" 2>&1
  fi || { echo "$size $name: tests failed, see $log"; return 1; }
  for gcno in $gcno_files; do
    mkdir -p "$counts$(dirname "$gcno")"
    cp "$gcno" "$counts$gcno"
  done
  flock "$out/gcovr.lock" gcovr -r . --filter 'models/' --filter 'pages/' --exclude-throw-branches \
    --json -o "$file" "$counts"
}
export -f run
export out differential gcno_files keep_full

names=(rest)
while read -r test; do names+=("$test"); done < <(
  GCOV_PREFIX="$out/counts/listing" "$differential" --gtest_list_tests |
    awk '/^[^ ]/ { suite = $1 } /^  / { print suite $1 }')

# The full runs first, since they set the length of the whole.
for size in full quick; do
  for name in "${names[@]}"; do echo "$size $name"; done
done | xargs -P "$(nproc)" -L 1 bash -c 'run "$@"' _

status=0
for name in "${names[@]}"; do
  scripts/coverage_sets.py compare "$out/quick-${name//\//_}.json" \
    "$out/full-${name//\//_}.json" "$name" || status=1
done

for size in quick full; do
  args=()
  for name in "${names[@]}"; do
    args+=(--add-tracefile "$out/$size-${name//\//_}.json")
  done
  gcovr -r . "${args[@]}" --json -o "$out/$size-all.json"
  echo "all runs, $size size: $(scripts/coverage_sets.py summary "$out/$size-all.json")"
done
scripts/coverage_sets.py compare "$out/quick-all.json" "$out/full-all.json" \
  "all runs" || status=1
exit $status
