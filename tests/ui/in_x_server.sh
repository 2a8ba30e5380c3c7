#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb, which picks a free display itself), for the
# tests that need what a real window system does with focus, popups and activation.
#   [X_SCREEN=WxHxDEPTH] in_x_server.sh COMMAND [ARGUMENTS...]
# The screen is 1024 x 768 unless X_SCREEN names another size.
set -euo pipefail
# shellcheck source=../../scripts/xlib.sh
source "$(dirname "$0")/../../scripts/xlib.sh"
die() { echo "in_x_server: $*" >&2; [ -s "${dir:-}/xvfb.log" ] && cat "$dir/xvfb.log" >&2; exit 1; }
command -v Xvfb >/dev/null || die "Xvfb is missing (./build.sh installs it)"
dir=$(mktemp -d /tmp/morvane-x.XXXXXX)
xvfb_pid=""
trap 'stop "$xvfb_pid"; rm -rf "$dir"' EXIT
start_xvfb "$dir" "${X_SCREEN:-1024x768x24}"
status=0
DISPLAY=$x_display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
