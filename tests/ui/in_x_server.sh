#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb, which picks a free display itself), for the
# tests that need what a real window system does with focus, popups and activation.
#   [X_SCREEN=WxHxDEPTH] in_x_server.sh [--window-manager] COMMAND [ARGUMENTS...]
# The screen is 1024 x 768 unless X_SCREEN names another size. With --window-manager, openbox
# manages the screen before the command starts.
set -euo pipefail
# shellcheck source=../../scripts/xlib.sh
source "$(dirname "$0")/../../scripts/xlib.sh"
die() { echo "in_x_server: $*" >&2; [ -s "${dir:-}/xvfb.log" ] && cat "$dir/xvfb.log" >&2; exit 1; }
need_tools in_x_server ./build.sh Xvfb xprop xwininfo
manager=""
if [ "${1:-}" = "--window-manager" ]; then
  shift
  need_tools in_x_server ./build.sh openbox
  manager=openbox
fi
make_work x
dir=$work
xvfb_pid=""
wm_pid=""
trap 'stop "$wm_pid"; finish_run $?' EXIT
start_xvfb "$dir" "${X_SCREEN:-1024x768x24}"
if [ -n "$manager" ]; then
  DISPLAY=$x_display openbox --sm-disable >"$dir/openbox.log" 2>&1 &
  wm_pid=$!
  # The window manager announces itself on the root window once it manages the screen.
  announced() {
    kill -0 "$wm_pid" 2>/dev/null || die "openbox ended: $(cat "$dir/openbox.log")"
    xprop -display "$x_display" -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
  }
  wait_for 20 "openbox to manage the screen" announced
fi
status=0
DISPLAY=$x_display QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
