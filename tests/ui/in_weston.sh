#!/usr/bin/env bash
# Runs a command as a client of a Weston compositor of its own (headless), for the tests that need
# what a Wayland desktop does with windows and their frames.
#   in_weston.sh COMMAND [ARGUMENTS...]
set -euo pipefail
# shellcheck source=../../scripts/xlib.sh
source "$(dirname "$0")/../../scripts/xlib.sh"
die() { echo "in_weston: $*" >&2; [ -s "${work:-}/weston.log" ] && tail -n 30 "$work/weston.log" >&2; exit 1; }
need_tools in_weston .ci/run weston
make_work weston
weston_pid=""
trap 'stop "$weston_pid"; finish_run $?' EXIT
start_weston "$work"
status=0
env -u DISPLAY XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$weston_socket" QT_QPA_PLATFORM=wayland "$@" ||
  status=$?
exit "$status"
