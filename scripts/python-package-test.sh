#!/usr/bin/env bash
# Installs the Python package as docs/python.md says, into a fresh virtual
# environment, builds its wheel, and checks both against zandrel-cli:
#
#   scripts/python-package-test.sh
#     -> build/python-package/venv with zandrel installed by pip, and
#        build/python-package/dist/zandrel-2.2-*.whl
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/ensure-packages.sh cmake ninja-build g++ python3-dev python3-venv \
  python3-pip python3-setuptools python3-wheel python3-pandas python3-numpy

out=build/python-package
rm -rf "$out/venv" "$out/dist"
mkdir -p "$out"
/usr/bin/python3 -m venv --system-site-packages "$out/venv"
# The engine is compiled once: the wheel is built from the sources, then
# installed, as pip install ./python does in one step.
"$out/venv/bin/pip" wheel --quiet --no-build-isolation --no-deps ./python \
  -w "$out/dist"
"$out/venv/bin/pip" install --quiet --no-deps "$out"/dist/zandrel-*.whl
rm -rf python/build python/*.egg-info

failures=0
wheel=$(ls "$out"/dist/zandrel-*.whl)
[[ -n "$wheel" ]] || { echo "FAILED: no wheel in $out/dist" >&2; failures=1; }
# Read whole, not through a pipe: grep -q would stop reading and, with
# pipefail, unzip's broken pipe would fail the check now and then.
listing=$(unzip -l "$wheel")
grep -q "zandrel/_zandrel.cpython" <<<"$listing" ||
  { echo "FAILED: the wheel holds no extension module" >&2; failures=1; }

scripts/zandrel-cli --version >/dev/null
expected=$(scripts/zandrel-cli staffing --calls 100 --aht 180 \
  --service-level 80 --answer-within 20 --patience 120 --json)
venv_python="$PWD/$out/venv/bin/python"
got=$(cd / && "$venv_python" -c '
import json, zandrel
print(json.dumps(zandrel.calculate("staffing", calls=100, aht=180,
                 service_level=80, answer_within=20, patience=120)))' 2>&1) ||
  true
if [[ "$got" != "$expected" ]]; then
  echo "FAILED: the installed package gives [$got], zandrel-cli [$expected]" >&2
  failures=1
fi
((failures == 0)) && echo "Python package: installed in a venv, wheel $(basename "$wheel")"
exit "$failures"
