# Shell steps shared by the scripts that start the game in a display server (sourced, not run):
# their tool checks, work folder, waiting, X server, Weston and clean-up. The sourcing script
# defines die MESSAGE, which reports and exits.

# need_tools NAME WHERE TOOL...: ends the script NAME at the first TOOL missing, saying that
# WHERE (./build.sh, .ci/run) installs it.
need_tools() {
  local name=$1 where=$2 tool
  shift 2
  for tool in "$@"; do
    command -v "$tool" >/dev/null || { echo "$name: $tool is missing ($where installs it)" >&2; exit 1; }
  done
}

# make_work NAME: a fresh folder for this run in /tmp, in $work; finish_run removes it.
make_work() { work=$(mktemp -d "/tmp/morvane-$1.XXXXXX"); }

# finish_run STATUS: the common end of a run: the game (app_pid) and the X server (xvfb_pid)
# stopped, the game's last words (app_log) shown when the run failed, the work folder removed.
finish_run() {
  stop "${app_pid:-}"
  stop "${xvfb_pid:-}"
  if [ "$1" -ne 0 ] && [ -s "${app_log:-}" ]; then
    echo "--- the game's output:" >&2
    tail -n 40 "$app_log" >&2
  fi
  [ -z "${work:-}" ] || rm -rf "$work"
}

# The clock in milliseconds. EPOCHREALTIME's decimal mark is the locale's (a comma in German or
# Russian), so every mark is dropped rather than the dot alone.
now_ms() {
  local micro=${EPOCHREALTIME//[!0-9]/}
  echo $((10#$micro / 1000))
}

# wait_for SECONDS WHAT COMMAND...: runs COMMAND every 100 ms until it succeeds; dies after SECONDS.
wait_for() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$(( $(now_ms) + seconds * 1000 ))
  until "$@"; do
    (( $(now_ms) < deadline )) || die "gave up after ${seconds} s waiting for $what"
    sleep 0.1
  done
}

# find_window: the game's main window (app_pid's), in $window; dies when the game has ended.
window=""
find_window() {
  kill -0 "$app_pid" 2>/dev/null || die "the game ended before its window appeared"
  window=$(xdotool search --onlyvisible --name '^Morvane v' 2>/dev/null | head -n1)
  [ -n "$window" ]
}

# stop PID: SIGTERM, and wait for it.
stop() {
  if [ -n "${1:-}" ] && kill -0 "$1" 2>/dev/null; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
}

# start_xvfb FOLDER [SCREEN]: starts an X server with one screen of SCREEN (default 1024x768x24)
# and sets xvfb_pid and x_display. Xvfb picks a free display
# itself and writes its number to the descriptor given; other X servers on the machine may come
# and go meanwhile, so a display that does not answer is given up for another. Without -noreset
# the server resets when its last client leaves, as the probe below does, and a client that
# connects during the reset is turned away.
start_xvfb() {
  local folder=$1 screen=${2:-1024x768x24} attempt
  xvfb_pid=""
  for attempt in 1 2 3; do
    rm -f "$folder/display"
    Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp -noreset 3>"$folder/display" 2>"$folder/xvfb.log" &
    xvfb_pid=$!
    wait_for 10 "Xvfb to start" test -s "$folder/display"
    x_display=:$(head -n1 "$folder/display")
    xwininfo -root -display "$x_display" >/dev/null 2>&1 && return 0
    echo "-- Xvfb's display $x_display does not answer (attempt $attempt); starting another" >&2
    stop "$xvfb_pid"
    xvfb_pid=""
  done
  die "no X server would start"
}

# start_weston FOLDER: starts a Weston compositor, headless with its CPU renderer, on a
# 1024 x 768 output: a black desktop without a panel, no idle fade, and the screenshot interface
# that weston-screenshooter uses (--debug). Its clients meet it in FOLDER/runtime (their
# XDG_RUNTIME_DIR) at the socket named in $weston_socket; sets weston_pid. Its log is
# FOLDER/weston.log.
start_weston() {
  local folder=$1
  mkdir -p "$folder/runtime"
  # The runtime folder must be private to its user.
  chmod 700 "$folder/runtime"
  cat >"$folder/weston.ini" <<'INI'
[core]
idle-time=0

[shell]
background-color=0xff000000
panel-position=none
INI
  weston_socket=morvane-wayland
  env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$folder/runtime" \
    weston --backend=headless-backend.so --use-pixman --socket="$weston_socket" --debug \
      --config="$folder/weston.ini" --width=1024 --height=768 >"$folder/weston.log" 2>&1 &
  weston_pid=$!
  weston_ready() {
    kill -0 "$weston_pid" 2>/dev/null || die "Weston ended: $(tail -n 5 "$folder/weston.log")"
    [ -S "$folder/runtime/$weston_socket" ]
  }
  wait_for 10 "Weston's socket" weston_ready
}
