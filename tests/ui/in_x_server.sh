#!/usr/bin/env bash
# Runs a command in an X server of its own (Xvfb, which picks a free display itself), for the
# tests that need what a real window system does with focus, popups and activation.
#   in_x_server.sh COMMAND [ARGUMENTS...]
set -euo pipefail
command -v Xvfb >/dev/null || { echo "in_x_server: Xvfb is missing (./build.sh installs it)" >&2; exit 1; }
dir=$(mktemp -d /tmp/morvane-x.XXXXXX)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/log" &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$dir"' EXIT
for _ in $(seq 100); do
  [ -s "$dir/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || break
  sleep 0.1
done
[ -s "$dir/display" ] || { echo "in_x_server: Xvfb did not start" >&2; cat "$dir/log" >&2; exit 1; }
status=0
DISPLAY=:$(head -n1 "$dir/display") QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
