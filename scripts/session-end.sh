#!/usr/bin/env bash
# The session ends the game by a signal at the moments when no one is there to answer it: with
# a start-up error box open, while a large settings file loads, with the settings unwritable at
# the close or larger than the file-size limit; each time the game must leave at once with
# status 0. A game started with SIGHUP ignored (nohup) keeps ignoring it.
#   scripts/session-end.sh BINARY
# Needs Xvfb, xdotool and xwininfo (build.sh installs them).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=xlib.sh
source "$(dirname "$0")/xlib.sh"

binary=$(realpath "${1:?usage: session-end.sh BINARY}")
need_tools session-end ./build.sh Xvfb xdotool xwininfo

make_work session-end
xvfb_pid=""
app_pid=""
app_log=$work/app.log
trap 'finish_run $?' EXIT
trap 'exit 130' INT TERM

die() {
  echo "session-end: FAILED: $*" >&2
  exit 1
}
step() { echo "-- $*"; }

start_xvfb "$work"
export DISPLAY=$x_display

# start_game CONFIG [PREFIX...]: the game in a fresh folder of its own, its configuration
# folder CONFIG, started through PREFIX (nohup, say).
start_game() {
  local config=$1
  shift
  rm -rf "$work/run" "$work/runtime"
  mkdir -p "$work/run" "$work/home" "$work/runtime"
  chmod 700 "$work/runtime"
  (
    cd "$work/run"
    export HOME=$work/home XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
    [ -z "${progress:-}" ] || printf '%b' "$progress" >tumbrix.sav
    exec "$@" "$binary" >"$app_log" 2>&1
  ) &
  app_pid=$!
}

# A box is a window of the game's of its own, beside the main window if there is one yet.
find_box() {
  kill -0 "$app_pid" 2>/dev/null || die "the game ended before its box appeared"
  local ids
  ids=$(xdotool search --onlyvisible --class morvane 2>/dev/null || true)
  [ -n "$ids" ] && grep -qvx "${window:-none}" <<<"$ids"
}
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }

# ends_with_status_0 SIGNAL WHAT: the game leaves within a few seconds of the signal, with 0.
ends_with_status_0() {
  kill "-$1" "$app_pid"
  wait_for 10 "the game to leave on SIG$1 $2" app_ended
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || die "SIG$1 $2: the game ended with status $status, not 0"
  ! grep -qE 'Sanitizer|runtime error' "$app_log" || die "the game's run drew a sanitizer report"
}

# 1. A progress file of two bytes: the start-up error box is open when the session ends.
config=$work/config
mkdir -p "$config"
progress='\x07\x00'
window=""
start_game "$config"
wait_for 20 "the start-up error box" find_box
ends_with_status_0 TERM "with the start-up error box open"
grep -qxF 'Language=en' "$config/Morvane.INI" || die "the settings were not written on SIGTERM at start-up"
step "SIGTERM with the start-up error box open: status 0, settings written"

# 2. A 50 MB settings file still loading: the signal waits for the loading, then closes the game
# the same way, and the file keeps everything but the values.
progress=""
{
  echo '[Options]'
  echo 'Language=ru'
  head -c 50000000 /dev/zero | tr '\0' 'k'
  printf '\n[Keep]\nafter=1\n'
} >"$config/Morvane.INI"
size_before=$(stat -c %s "$config/Morvane.INI")
start_game "$config"
# The file is open while it loads; looked for without a pause, as the loading is quick.
loading() { [ -n "$(find "/proc/$app_pid/fd" -lname '*/Morvane.INI' -print -quit 2>/dev/null)" ]; }
deadline=$(( $(now_ms) + 20000 ))
until loading; do
  kill -0 "$app_pid" 2>/dev/null || die "the game ended before it read its settings"
  (( $(now_ms) < deadline )) || die "gave up waiting for the settings file to be read"
done
ends_with_status_0 INT "while a 50 MB settings file loads"
# Only the missing key is new: "Simple=0" and its line end.
size_after=$(stat -c %s "$config/Morvane.INI")
[ "$size_after" -eq $((size_before + 9)) ] || die "the settings file went from $size_before to $size_after bytes"
head -n 3 "$config/Morvane.INI" | cut -c1-20 | tr '\n' ' ' | grep -qxF '[Options] Language=ru Simple=0 ' ||
  die "the settings file begins: $(head -n 3 "$config/Morvane.INI" | cut -c1-20)"
tail -n 1 "$config/Morvane.INI" | grep -qxF 'after=1' || die "the settings file lost its last line"
step "SIGINT while a 50 MB settings file loads: status 0, the file kept whole"

# 3. Settings that cannot be written: the close's error goes to standard error, not to a box
# that no one will answer.
echo blocked >"$work/not-a-folder"
start_game "$work/not-a-folder/config"
wait_for 20 "the main window" find_window
ends_with_status_0 TERM "with the settings unwritable"
grep -q 'Cannot write' "$app_log" || die "the failed settings write was not reported: $(cat "$app_log")"
step "SIGTERM with the settings unwritable: status 0, reported on standard error"

# 4. Started with SIGHUP ignored, as nohup does: a hang-up leaves it running.
window=""
start_game "$config" nohup
wait_for 20 "the main window" find_window
kill -HUP "$app_pid"
# Handled at once if it were handled at all: the window closes within a moment of the signal.
# The window is what is looked at: a game that left is a zombie until waited for, and kill -0
# still reaches that.
sleep 1
xwininfo -id "$window" 2>/dev/null | grep -q 'Map State: IsViewable' ||
  die "a game started under nohup closed its window on SIGHUP"
ends_with_status_0 TERM "after an ignored SIGHUP"
step "started under nohup: SIGHUP ignored, SIGTERM still closes it with status 0"

# 5. A file-size limit (ulimit -f) of 1 kB, for the game alone, and settings of 3.7 kB that lack
# a key, so that the close must write them: the write fails as "file too large" instead of the
# limit's signal ending the game, and the old file stays as it was.
{
  printf '[Options]\nLanguage=en\n'
  for line in $(seq -w 1 60); do
    printf '; %s: a note the game keeps as it is, byte for byte .........\n' "$line"
  done
} >"$config/Morvane.INI"
cp "$config/Morvane.INI" "$work/settings-before"
window=""
# shellcheck disable=SC2016 # expanded by the inner shell
start_game "$config" bash -c 'ulimit -f 1 && exec "$0" "$@"'
wait_for 20 "the main window" find_window
ends_with_status_0 TERM "with the settings larger than the file-size limit"
grep -qE 'Cannot write ".*/Morvane\.INI": file too large' "$app_log" ||
  die "the write past the file-size limit was not reported as too large: $(cat "$app_log")"
[ ! -e "$config/Morvane.INI.new" ] || die "the failed write left Morvane.INI.new behind"
cmp -s "$work/settings-before" "$config/Morvane.INI" || die "the failed write changed Morvane.INI"
step "SIGTERM with the settings over the file-size limit: status 0, file too large, file kept"

echo "session-end: all checks passed"
