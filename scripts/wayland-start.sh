#!/usr/bin/env bash
# Starts the game as a native Wayland client, the way a Wayland session runs it with qt6-wayland
# installed, and checks what the compositor shows.
#   scripts/wayland-start.sh BINARY [SHOTS_FOLDER]
# The compositor is Weston with its headless backend and CPU renderer; the game gets
# QT_QPA_PLATFORM=wayland and no X display, so that Qt has nothing to fall back to. A screenshot
# taken through Weston must show the game's window in the frame Qt draws there, and its 736 x 512
# client area must be, pixel for pixel, what the same game draws at start-up in an X server
# (Xvfb), the reference. Then the game is asked to end (SIGTERM:
# a headless Weston has no keyboard to press F10 on) and must close as from its close button,
# writing its settings and leaving with status 0, having printed nothing.
# Needs weston, qt6-wayland, Xvfb, xdotool, xwininfo and ImageMagick (build.sh installs them). The
# screenshots stay in SHOTS_FOLDER (default: a new folder in /tmp, named at the end); nothing else
# is left behind.
set -euo pipefail
# shellcheck source=xlib.sh
source "$(dirname "$0")/xlib.sh"

binary=$(realpath "${1:?usage: wayland-start.sh BINARY [SHOTS_FOLDER]}")
need_tools wayland-start .ci/run weston weston-screenshooter
need_tools wayland-start ./build.sh Xvfb xdotool xwininfo import convert compare

make_work wayland
if [ -n "${2:-}" ]; then
  shots=$2
  rm -rf "$shots"
else
  shots=$(mktemp -d /tmp/morvane-wayland-shots.XXXXXX)
fi
mkdir -p "$shots" "$work/runtime" "$work/screenshooter"
chmod 700 "$work/runtime"
weston_pid=""
xvfb_pid=""
app_pid=""
app_log=""

cleanup() {
  local status=$?
  stop "$app_pid"
  stop "$xvfb_pid"
  stop "$weston_pid"
  if [ "$status" -ne 0 ]; then
    for log in "$app_log" "$work/weston.log"; do
      if [ -n "$log" ] && [ -s "$log" ]; then
        echo "--- $(basename "$log"):" >&2
        tail -n 30 "$log" >&2
      fi
    done
  fi
  echo "screenshots: $shots"
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "wayland-start: FAILED: $*" >&2
  exit 1
}

step() { echo "-- $*"; }


# Starts the game in a fresh home of its own (NAME) with the environment given; sets app_pid.
start_game() {
  local name=$1
  shift
  mkdir -p "$work/$name/home/.config" "$work/$name/run"
  app_log=$work/$name/app.log
  (
    cd "$work/$name/run"
    exec env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_DATA_HOME \
      HOME="$work/$name/home" XDG_CONFIG_HOME="$work/$name/home/.config" "$@" "$binary" >"$app_log" 2>&1
  ) &
  app_pid=$!
}

alive() { kill -0 "$app_pid" 2>/dev/null || die "the game ended early"; }

differing_pixels() {  # differing_pixels A B: pixels that differ by more than 5 %
  local count
  count=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true)
  [[ $count =~ ^[0-9]+$ ]] || count=999999  # different sizes, or unreadable
  echo "$count"
}

client_w=736
client_h=512

# ---- the reference: the same start-up in an X server ---------------------------------------

start_xvfb "$work"

start_game x DISPLAY="$x_display" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$work/runtime"
window=""
find_window() {
  alive
  window=$(DISPLAY=$x_display xdotool search --onlyvisible --name '^Morvane v' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
wait_for 20 "the window in the X server" find_window
geometry() { DISPLAY=$x_display xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
# No window manager, so no frame: the client area is the window's lowest 512 rows.
x_crop="${client_w}x${client_h}+$(geometry 'Absolute upper-left X')+$(( $(geometry 'Absolute upper-left Y') + $(geometry Height) - client_h ))"
reference=$shots/x-client.png
previous=""
drawn() {  # two looks in a row alike, and more than a few colours: the window is drawn
  alive
  DISPLAY=$x_display import -silent -window root "$work/x.png"
  convert "$work/x.png" -crop "$x_crop" +repage "$reference"
  local look
  look=$(convert "$reference" -format %# info:)
  [ "$look" = "$previous" ] && (( $(convert "$reference" -format %k info:) > 100 )) && return 0
  previous=$look
  return 1
}
wait_for 20 "the X window to be drawn" drawn
stop "$app_pid"
app_pid=""
stop "$xvfb_pid"
xvfb_pid=""
step "reference: the client area in Xvfb at $x_crop, $(convert "$reference" -format %k info:) colours"

# ---- Weston ---------------------------------------------------------------------------------

start_weston "$work"
socket=$weston_socket
step "Weston listening on $socket"

start_game wayland XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland

# The platform plugin that Qt loaded is mapped into the game's memory.
wayland_plugin() { alive; grep -q '/platforms/libqwayland' "/proc/$app_pid/maps"; }
wait_for 20 "the game to load Qt's Wayland platform plugin" wayland_plugin
step "the game runs on Qt's Wayland platform ($(grep -o '[^/]*libqwayland[^ ]*' "/proc/$app_pid/maps" | sort -u | tr '\n' ' '))"

screenshot=$shots/wayland.png
client=$shots/wayland-client.png
box="" differing=""
shows_game() {
  alive
  rm -f "$work/screenshooter"/*.png
  (cd "$work/screenshooter" &&
    XDG_RUNTIME_DIR="$work/runtime" WAYLAND_DISPLAY="$socket" timeout 10 weston-screenshooter >/dev/null 2>&1) || return 1
  local file
  file=$(ls "$work/screenshooter"/*.png 2>/dev/null | head -n1)
  [ -n "$file" ] || return 1
  mv "$file" "$screenshot"
  # The window with the frame Qt draws around it (Weston leaves the frames to its clients):
  # everything that is not the black desktop.
  box=$(convert "$screenshot" -alpha off -trim -format '%w %h %X %Y' info:)
  local w h x y side
  read -r w h x y <<<"${box//+/}"
  box="a window of ${w}x${h} at $x,$y"
  differing=""
  side=$(( (w - client_w) / 2 ))
  (( w >= client_w && (w - client_w) % 2 == 0 && side < 40 && h > client_h + 2 * side )) || return 1
  # The client area sits in the middle, above a bottom border as wide as the side borders.
  convert "$screenshot" -crop "${client_w}x${client_h}+$((x + side))+$((y + h - side - client_h))" +repage "$client"
  differing=$(differing_pixels "$client" "$reference")
  box+=", borders $side"
  ((differing <= 20))
}
deadline=$(( $(now_ms) + 20000 ))
until shows_game; do
  (( $(now_ms) < deadline )) ||
    die "no framed game window in Weston's screenshots after 20 s: the last shows ${box:-nothing}; client area differing from the X one in ${differing:-all} pixels"
  sleep 0.1
done
step "Weston shows ${box}; its client area differs from the X one in $differing pixels"

# Asked to end (a headless Weston has no keyboard to press F10 on), the game closes as from its
# close button: it writes its settings and leaves with status 0; no crash, no hang, nothing in
# its log.
kill -TERM "$app_pid"
ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 5 "the game to end on SIGTERM" ended
status=0
wait "$app_pid" || status=$?
app_pid=""
((status == 0)) || die "the game ended with status $status after SIGTERM, not 0"
[ -f "$work/wayland/home/.config/Morvane.INI" ] || die "the game wrote no settings file on SIGTERM"
[ ! -s "$app_log" ] || die "the game printed: $(head -n 20 "$app_log")"
! grep -qi 'protocol error' "$work/weston.log" || die "Weston reported a protocol error"
step "the game closed on SIGTERM with status 0, wrote its settings and printed nothing"

echo "wayland-start: all checks passed"
