#!/usr/bin/env bash
# A longer fuzzing session: builds the "fuzz" preset (clang, libFuzzer,
# ASan + UBSan) and runs each fuzz target in turn for the given time.
#
#   scripts/fuzz.sh                      # 60 s per target, every target
#   scripts/fuzz.sh 600                  # ten minutes per target
#   scripts/fuzz.sh 600 erlang_b_page    # only the targets named
#   scripts/fuzz.sh --merge 600          # then add the new inputs that widen
#                                        # coverage to fuzz/corpus/<target>/
#
# Each target starts from its committed corpus fuzz/corpus/<target>/ (read
# only) and collects new inputs in build/fuzz/corpus/<target>/. A crash, a
# sanitizer report, a broken check or an input slower than FUZZ_TIMEOUT
# seconds (default 10) is saved in build/fuzz/artifacts/<target>/, and the
# script then fails. Replay a saved input with
#   build/fuzz/fuzz/<target>_fuzzer build/fuzz/artifacts/<target>/crash-...
set -euo pipefail
cd "$(dirname "$0")/.."

merge=0
if [[ "${1:-}" == --merge ]]; then
  merge=1
  shift
fi
seconds="${1:-60}"
shift || true
targets=("$@")

scripts/ensure-packages.sh cmake ninja-build clang libclang-rt-14-dev
cmake --preset fuzz
cmake --build --preset fuzz -j "$(nproc)"

if [[ ${#targets[@]} -eq 0 ]]; then
  for dir in fuzz/corpus/*/; do
    target="$(basename "$dir")"
    [[ -x "build/fuzz/fuzz/${target}_fuzzer" ]] && targets+=("$target")
  done
fi

failed=()
for target in "${targets[@]}"; do
  binary="build/fuzz/fuzz/${target}_fuzzer"
  work="build/fuzz/corpus/${target}"
  artifacts="build/fuzz/artifacts/${target}"
  mkdir -p "$work" "$artifacts"
  echo "== ${target}: ${seconds} s"
  if ! "$binary" -max_total_time="$seconds" -timeout="${FUZZ_TIMEOUT:-10}" \
      -dict=fuzz/number_text.dict -print_final_stats=1 \
      -artifact_prefix="${artifacts}/" "$work" "fuzz/corpus/${target}"; then
    failed+=("$target")
  fi
  if [[ $merge -eq 1 ]]; then
    "$binary" -merge=1 -dict=fuzz/number_text.dict \
      "fuzz/corpus/${target}" "$work"
  fi
done

if [[ ${#failed[@]} -gt 0 ]]; then
  echo "Findings (see build/fuzz/artifacts/): ${failed[*]}" >&2
  exit 1
fi
echo "No findings in ${targets[*]}."
