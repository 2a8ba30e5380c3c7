#!/usr/bin/env bash
# Runs the README's test command once more as an ordinary user, so that a test that passes only
# for root (which passes over every permission) fails here. Run as root: it makes the account
# when it is missing, builds a copy of the tracked files (committed or not) in a scratch folder
# of that account's, and runs `build.sh test` there as that account. Every package the build and
# the tests need must be installed already (a first `./build.sh test` as root does that).
#   scripts/test-as-user.sh [ACCOUNT]      (default: morvane-test)
# MORVANE_CMAKE_OPTIONS is passed on to the build.
set -euo pipefail

account=${1:-morvane-test}
tree=$(git -C "$(dirname "$0")/.." rev-parse --show-toplevel)
if [ "$(id -u)" -ne 0 ]; then
  echo "test-as-user: run this as root, to make the account and act as it" >&2
  exit 2
fi

if ! id "$account" >/dev/null 2>&1; then
  useradd --create-home --shell /bin/bash --comment "Morvane's tests as an ordinary user" "$account"
  echo "test-as-user: made the account $account"
fi
uid=$(id -u "$account")
[ "$uid" -ne 0 ] || { echo "test-as-user: $account is root" >&2; exit 2; }
home=$(getent passwd "$account" | cut -d: -f6)

# The account's own scratch folder: the checkout itself may lie where it cannot go (under /root).
work=$(runuser -u "$account" -- mktemp -d "${TMPDIR:-/tmp}/morvane-as-user.XXXXXX")
cleanup() { rm -rf "$work"; }
trap cleanup EXIT

# The tracked files as they are now: `git stash create` records uncommitted changes without
# touching the checkout, and names nothing when there are none.
revision=$(git -C "$tree" -c user.name=test-as-user -c user.email=test-as-user@localhost stash create)
git -C "$tree" archive "${revision:-HEAD}" | runuser -u "$account" -- tar -x -C "$work"

echo "test-as-user: building and testing in $work as $account (uid $uid)"
cd "$work"
runuser -u "$account" -- env -u XDG_RUNTIME_DIR -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
  HOME="$home" USER="$account" LOGNAME="$account" MORVANE_CMAKE_OPTIONS="${MORVANE_CMAKE_OPTIONS:-}" \
  ./build.sh test
