#!/usr/bin/env bash
# Installs the Debian packages given as arguments that are not installed yet.
# Runs apt-get update first, and only when something is missing.
#
# Another install may be running (unattended upgrades on a fresh machine):
# every apt-get call waits up to ten minutes for it instead of stopping at
# "Could not get lock".
#
#   scripts/ensure-packages.sh cmake ninja-build
set -euo pipefail

missing=()
for package in "$@"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
lock_wait=600
apt_get() {
  $sudo env DEBIAN_FRONTEND=noninteractive \
    apt-get -o DPkg::Lock::Timeout="$lock_wait" "$@"
}

echo "Installing: ${missing[*]}"
# The option waits for dpkg's locks only; apt-get update takes the lock of
# the package lists, and is tried again while another process holds that.
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT
deadline=$((SECONDS + lock_wait))
until apt_get update 2>"$errors"; do
  cat "$errors" >&2
  if ! grep -q "Could not get lock" "$errors" || ((SECONDS >= deadline)); then
    exit 1
  fi
  echo "Waiting for another apt-get to let go of the package lists..." >&2
  sleep 5
done
cat "$errors" >&2
apt_get install -y "${missing[@]}"
