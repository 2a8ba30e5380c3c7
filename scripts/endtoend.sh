#!/usr/bin/env bash
# Plays the built game in a real X server, the way a player does, and checks what only the real
# program in a real window system shows: its window mapped from a clean home, the X keyboard
# reaching the game after the menu bar had it (a lone Alt, a menu opened by the keys or the
# mouse), the narrow window of the simple mode, the game-over message box closed with Enter,
# leaving with F10 and on a hang-up with the viewer open, and the files it writes then; and, where
# at-spi2-core is at hand, what a screen reader finds over AT-SPI in Russian and the Alt key that
# starts a game there. The rules, the drawing and the keys themselves are the test programs'
# (tests/ui, tests/play).
#   scripts/endtoend.sh BINARY [SHOTS_FOLDER]
# Needs Xvfb, xdotool, xwininfo and ImageMagick (build.sh installs them). The screenshots stay
# in SHOTS_FOLDER (default: a new folder in /tmp, named at the end); nothing else is left behind.
set -euo pipefail
# shellcheck source=xlib.sh
source "$(dirname "$0")/xlib.sh"

binary=$(realpath "${1:?usage: endtoend.sh BINARY [SHOTS_FOLDER]}")
need_tools endtoend ./build.sh Xvfb xdotool xwininfo import convert

make_work endtoend
if [ -n "${2:-}" ]; then
  shots=$2
  rm -rf "$shots"
else
  shots=$(mktemp -d /tmp/morvane-shots.XXXXXX)
fi
mkdir -p "$shots" "$work/home/.config" "$work/run" "$work/runtime"
chmod 700 "$work/runtime"
config=$work/home/.config
xvfb_pid=""
app_pid=""
app_log=$work/app.log
bus_pids=()

cleanup() {
  local status=$?
  stop "${app_pid:-}"
  app_pid=""
  # The accessibility bus's launcher, the bus it started and the session bus, last first.
  local i
  for ((i = ${#bus_pids[@]} - 1; i >= 0; i--)); do stop "${bus_pids[i]}"; done
  finish_run "$status"
  echo "screenshots: $shots"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "endtoend: FAILED: $*" >&2
  shot failure >/dev/null 2>&1 || true
  exit 1
}

step() { echo "-- $*"; }


# ---- the X server and the game ----------------------------------------------------------

start_xvfb "$work"
export DISPLAY=$x_display

# A prepared progress file: level 3 reached, so "Show pictures" and Ctrl+S are available.
printf '\x03\x00\x00\x00' >"$work/run/tumbrix.sav"

# start_game: the game in its folder, with the home prepared here; sets app_pid.
start_game() {
  (
    cd "$work/run"
    export HOME=$work/home XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$work/runtime QT_QPA_PLATFORM=xcb
    exec "$binary" >"$app_log" 2>&1
  ) &
  app_pid=$!
}

start_game
wait_for 20 "the main window" find_window
step "main window $window on display $DISPLAY"

geometry() { xwininfo -id "$window" | sed -n "s/^ *$1: *//p"; }
win_x=$(geometry 'Absolute upper-left X')
win_y=$(geometry 'Absolute upper-left Y')
win_w=$(geometry Width)
win_h=$(geometry Height)
# No window manager, so no frame: the window is the menu bar and the 512-pixel client area.
menu_h=$((win_h - 512))
client_x=$win_x
client_y=$((win_y + menu_h))
[ "$win_w" -eq 736 ] || die "the full window is $win_w pixels wide, not 736"
(( menu_h > 0 && menu_h < 60 )) || die "implausible menu bar height $menu_h (window height $win_h)"
step "client area at $client_x,$client_y; menu bar $menu_h pixels high"

# ---- looking at the screen --------------------------------------------------------------

shot() {
  local file=$shots/$1.png
  import -silent -window root "$file"
  echo "$file"
}

click_client() { xdotool mousemove --sync $((client_x + $1)) $((client_y + $2)) click 1; }
key() { xdotool key --delay 50 "$@"; }

# The occupied cells of the well in a screenshot, as "column,row" words in reading order. A
# drawn cell has a black outline, so its top-left pixel is black; an empty cell has none.
cell_format=""
for r in $(seq 1 25); do
  for c in $(seq 1 14); do
    cell_format+="%[hex:p{$((client_x + 20 * c - 15)),$((client_y + 20 * r - 15))}] "
  done
done
well_cells() {
  local pixels i=0 r c out=()
  read -ra pixels < <(convert "$1" -format "$cell_format" info:)
  ((${#pixels[@]} == 350)) || die "could not read the well's pixels from $1"
  for r in $(seq 1 25); do
    for c in $(seq 1 14); do
      [[ ${pixels[i]} == 000000* ]] && out+=("$c,$r")
      i=$((i + 1))
    done
  done
  echo "${out[*]}"
}

count() { local -a words; read -ra words <<<"$1"; echo "${#words[@]}"; }

sorted() { tr ' ' '\n' <<<"$1" | sed '/^$/d' | sort -t, -k2,2n -k1,1n | tr '\n' ' ' | sed 's/ $//'; }

moved() {  # moved CELLS DX DY
  local cell out=()
  for cell in $1; do out+=("$((${cell%,*} + $2)),$((${cell#*,} + $3))"); done
  sorted "${out[*]}"
}

lowest_row() {
  local cell low=0
  for cell in $1; do ((${cell#*,} > low)) && low=${cell#*,}; done
  echo "$low"
}

without() {  # the cells of $1 that are not in $2
  local cell out=()
  for cell in $1; do [[ " $2 " == *" $cell "* ]] || out+=("$cell"); done
  echo "${out[*]}"
}

cells=""
look() { cells=$(sorted "$(well_cells "$(shot "${1:-current}")")"); }

# ---- playing ----------------------------------------------------------------------------

look before-start
[ -z "$cells" ] || die "the well is not empty before the first game: $cells"

fresh_piece() { look; [ "$(count "$cells")" -eq 4 ] && (( $(lowest_row "$cells") <= 6 )); }
# Start game clicked with the X server's mouse. Where the piece comes in, and how the keys move,
# turn, drop and pause it, the tests of the main window check.
click_client 336 28
wait_for 5 "a new piece at the top after clicking Start game" fresh_piece
shot started >/dev/null
step "game started, piece at $cells"

# ---- the keyboard after the menu bar ----------------------------------------------------

# The falling piece is what the well shows less the pieces lying on the floor (none yet). These
# checks run with the game paused: an arrow key resumes it and starts a fresh gravity period, and
# the Space that follows at once pauses it again, so the piece stands exactly where the key put it.
floor_piece=""
falling_moved_by() {  # falling_moved_by CELLS DX: the falling piece is CELLS moved DX columns
  look
  [ "$(sorted "$(without "$cells" "$floor_piece")")" = "$(moved "$1" "$2" 0)" ]
}
# On a busy machine the steps between two looks can take long enough for the falling piece to
# land and the next to come: cells beyond the four topmost ones that are not on the floor yet
# belong to pieces that landed since, below the new one, and join the floor.
take_falling() {
  look "${1:-current}"
  local others top rest
  read -ra others <<<"$(sorted "$(without "$cells" "$floor_piece")")"
  top=("${others[@]:0:4}")
  rest=("${others[@]:4}")
  piece="${top[*]}"
  [ "${#top[@]}" -eq 4 ] || die "expected one falling piece of four cells, the well shows $cells"
  if ((${#rest[@]})); then
    (( $(lowest_row "$piece") < ${rest[0]#*,} )) ||
      die "expected one falling piece of four cells above the ones that landed, the well shows $cells"
    floor_piece="$floor_piece ${rest[*]}"
  fi
}

# Menus, the viewer and message boxes are windows of their own beside the main window.
popup=""
find_popup() {
  popup=$(xdotool search --onlyvisible --class morvane 2>/dev/null | grep -vx "$window" | head -n1 || true)
  [ -n "$popup" ]
}
no_popup() { ! find_popup; }

# A lone Alt gives the keyboard to the menu bar (its first title lit); Escape takes it back, and
# the arrows steer the piece again.
xdotool mousemove --sync $((client_x + 150)) $((client_y + 250))
key space  # paused for the looks that follow
take_falling before-alt
key alt
key Escape
key Left space
wait_for 3 "Left to move the piece after Alt and Escape" falling_moved_by "$piece" -1
step "Alt, Escape, then Left moved the piece: $cells"

# While the bar has the keyboard the arrows are its own: Right goes on to Language, which Down
# opens, and the piece keeps its column. Escape closes the menu, a second Escape leaves the bar.
take_falling
key alt
key Right
key Down
# The Language menu opens under its title, right of File's.
language_open() {
  find_popup && (( $(xwininfo -id "$popup" | sed -n 's/^ *Absolute upper-left X: *//p') > win_x + 30 ))
}
wait_for 3 "Alt, Right, Down to open the Language menu" language_open
shot menu-language-by-keys >/dev/null
key Escape
wait_for 3 "Escape to close the Language menu" no_popup
# Looked at once the menu, which lies over the top of the well, has gone; the game is paused.
falling_moved_by "$piece" 0 || die "the arrows moved the piece while the menu bar had the keyboard: $piece became $cells"
key Escape
take_falling
key Right space
wait_for 3 "Right to move the piece after the bar let go of the keyboard" falling_moved_by "$piece" 1
step "Alt, Right, Down opened Language with the piece in place; Escape twice, then Right moved the piece"

# A menu opened by the mouse and closed with Escape leaves the keys to the game as well.
take_falling
click_client 18 $((-menu_h / 2))
wait_for 3 "the File menu to open under the mouse" find_popup
shot menu-file-by-mouse >/dev/null
key Escape
wait_for 3 "Escape to close the File menu" no_popup
shot menu-file-escaped >/dev/null
key Left space
wait_for 3 "Left to move the piece after the File menu" falling_moved_by "$piece" -1
step "File opened by the mouse, Escape, then Left moved the piece"

# ---- menus ------------------------------------------------------------------------------

# The first menu of the bar starts at its left edge in both languages; the arrow keys reach
# the rest of the bar from there.
open_file_menu() {
  click_client 18 $((-menu_h / 2))
  wait_for 3 "the File menu to open" find_popup
}

# Russian and the simple mode are chosen here for the settings file the game writes when it
# leaves; the texts that come with the language are the tests' of the main window.
# The pointer rests over the well, so that no button is drawn lit in the shots.
xdotool mousemove --sync $((client_x + 150)) $((client_y + 250))
shot english >/dev/null
open_file_menu
shot menu-file >/dev/null
# Right opens the next menu of the bar, Language, with its first item chosen; Up goes round
# to the last, Russian (and would choose it as well with no item chosen).
file_menu=$popup
language_menu_open() { find_popup && [ "$popup" != "$file_menu" ]; }
key Right
wait_for 3 "the Language menu to open" language_menu_open
key Up
shot menu-language >/dev/null
key Return
wait_for 3 "the menu to close" no_popup
xdotool mousemove --sync $((client_x + 150)) $((client_y + 250))
shot russian >/dev/null
step "Russian chosen from the Language menu"

# The window system narrows the window itself: the main window's tests see only its widgets.
window_width() { xwininfo -id "$window" | sed -n 's/^ *Width: *//p'; }
simple_width() { [ "$(window_width)" -eq 384 ]; }
# A menu opened by the mouse has no item chosen; Down chooses the first, the simple mode.
open_file_menu
key Down Return
wait_for 3 "the window to narrow to 384 pixels in the simple mode" simple_width
wait_for 3 "the menu to close" no_popup
look simple
(($(count "$cells") >= 4)) || die "the well lost its cells in the simple mode: $cells"
step "simple mode: window $(window_width) pixels wide, well still showing ${cells// /, }"

# ---- game over and the program's own message box -----------------------------------------

# Down drops every piece at once, so the pieces pile up in the middle of the well until a new
# one finds no room: the game is over, and the program says so in a message box of its own.
box=""
find_box() {
  box=$(xdotool search --onlyvisible --name '^Morvane$' 2>/dev/null | head -n1 || true)
  [ -n "$box" ]
}
drop_until_over() { find_box || { key Down; find_box; }; }
wait_for 40 "the game-over message box" drop_until_over
box_shot=$(shot game-over)
box_info=$(xwininfo -id "$box")
box_geometry() { sed -n "s/^ *$1: *//p" <<<"$box_info"; }
box_w=$(box_geometry Width)
box_h=$(box_geometry Height)
((box_w > 100 && box_h > 50)) || die "the message box is only ${box_w}x${box_h}"
# The box shows its text and its button: more than the one colour of an empty window.
box_colours=$(convert "$box_shot" -crop \
  "${box_w}x${box_h}+$(box_geometry 'Absolute upper-left X')+$(box_geometry 'Absolute upper-left Y')" \
  +repage -format %k info:)
((box_colours > 2)) || die "the message box looks empty: $box_colours colours"
step "game over: message box $box, ${box_w}x${box_h}, $box_colours colours"
key Return
box_closed() { ! xwininfo -id "$box" 2>/dev/null | grep -q IsViewable; }
wait_for 3 "Enter to close the message box" box_closed
step "Enter closed the box"

# F10 leaves the program, which writes the settings on the way out. With no window manager
# nobody hands the keyboard back to the main window when the box goes; a window manager would,
# so do its part.
xdotool windowfocus --sync "$window"
key F10
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 15 "the game to exit after F10" app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || die "the game exited with status $status"
! grep -qE 'Sanitizer|runtime error' "$app_log" || die "the game's run drew a sanitizer report"
step "exited with status 0 after F10"

ini=$config/Morvane.INI
[ -f "$ini" ] || die "no settings file at $ini after leaving"
tr -d '\r' <"$ini" >"$work/ini"
for line in '[Options]' 'Language=ru' 'Simple=1'; do
  grep -qxF "$line" "$work/ini" || die "the settings file lacks the line $line; it holds: $(cat "$work/ini")"
done
step "settings written: $(tr '\n' ' ' <"$work/ini")"

progress=$(od -An -tx1 "$work/run/tumbrix.sav" | tr -d ' \n')
[ "$progress" = 03000000 ] || die "leaving changed the progress file to $progress"

# The session may end the game by a signal instead: a hang-up (a terminal closed, a logout)
# closes it as from its close button, with the pictures viewer open, and keeps the language
# chosen in this run. SIGTERM and SIGINT reach the same handling; scripts/session-end.sh sends
# them to the game at its other moments. Up goes round from the last item, Russian, to English,
# whether or not the menu opened with an item chosen.
start_game
wait_for 20 "the main window again" find_window
xdotool windowfocus --sync "$window"
key alt Right Down
wait_for 3 "the Language menu to open" find_popup
key Up Up Return
wait_for 3 "the menu to close" no_popup
# Ctrl+S opens the viewer (level 3 reached), on the first reward picture.
key ctrl+s
wait_for 5 "the pictures viewer to open" find_popup
shot viewer >/dev/null
step "viewer open: window $popup, named \"$(xdotool getwindowname "$popup")\""
kill -HUP "$app_pid"
wait_for 10 "the game to close on SIGHUP" app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || die "the game ended with status $status on SIGHUP, not 0"
! grep -qE 'Sanitizer|runtime error' "$app_log" || die "the game's run drew a sanitizer report"
tr -d '\r' <"$ini" >"$work/ini"
grep -qxF "Language=en" "$work/ini" || die "after SIGHUP the settings file holds: $(cat "$work/ini")"
step "SIGHUP with the viewer open: status 0, Language=en written"
progress=$(od -An -tx1 "$work/run/tumbrix.sav" | tr -d ' \n')
[ "$progress" = 03000000 ] || die "a signal changed the progress file to $progress"

# ---- a screen reader's view, over AT-SPI -------------------------------------------------

# The game in Russian on a session bus of its own with the accessibility bus of at-spi2-core, as
# a desktop with a screen reader runs it; what a screen reader finds is read with dbus-send.
launcher=/usr/libexec/at-spi-bus-launcher
if [ ! -x "$launcher" ] || ! command -v dbus-daemon >/dev/null || ! command -v dbus-send >/dev/null; then
  step "at-spi2-core or D-Bus is missing (build.sh test installs them): AT-SPI not checked"
  echo "endtoend: all checks passed"
  exit 0
fi
mapfile -t session < <(dbus-daemon --session --fork --print-address=1 --print-pid=1 2>"$work/dbus.log")
((${#session[@]} == 2)) || die "no D-Bus session bus would start: $(cat "$work/dbus.log")"
bus_pids+=("${session[1]}")
export DBUS_SESSION_BUS_ADDRESS=${session[0]}
# The bus's socket goes into the run's own folders.
HOME=$work/home XDG_RUNTIME_DIR=$work/runtime "$launcher" --launch-immediately >"$work/at-spi.log" 2>&1 &
bus_pids+=("$!")
a11y=""
a11y_bus() {
  a11y=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus org.a11y.Bus.GetAddress \
    2>/dev/null | tr -d ' ')
  [ -n "$a11y" ]
}
wait_for 10 "the accessibility bus" a11y_bus
launched=$(pgrep -P "${bus_pids[1]}" | tr '\n' ' ' || true)
# shellcheck disable=SC2206
bus_pids+=($launched)
step "accessibility bus at $a11y"

atspi() {  # atspi BUS PATH INTERFACE.METHOD [ARGUMENTS...]: one call, its reply as dbus-send prints it
  local bus=$1 path=$2 method=$3
  shift 3
  dbus-send --bus="$a11y" --print-reply --dest="$bus" "$path" "org.a11y.atspi.$method" "$@" 2>/dev/null
}
property() {  # property BUS PATH NAME: a string property of the Accessible interface
  dbus-send --bus="$a11y" --print-reply=literal --dest="$1" "$2" org.freedesktop.DBus.Properties.Get \
    string:org.a11y.atspi.Accessible "string:$3" 2>/dev/null | sed 's/^ *variant *//'
}
children() {  # children BUS PATH: "bus path" a line
  atspi "$1" "$2" Accessible.GetChildren | sed -n 's/^ *string "\(.*\)"$/\1/p; s/^ *object path "\(.*\)"$/\1/p' |
    paste -d' ' - -
}
# tree BUS PATH DEPTH: each object under PATH as "role|name|description", children after their parent.
tree() {
  local bus=$1 path=$2 depth=$3 role child
  role=$(atspi "$bus" "$path" Accessible.GetRoleName | sed -n 's/^ *string "\(.*\)"$/\1/p')
  echo "$role|$(property "$bus" "$path" Name)|$(property "$bus" "$path" Description)"
  ((depth < 8)) || return 0
  while read -r bus child; do
    [ -n "$child" ] && tree "$bus" "$child" $((depth + 1))
  done < <(children "$bus" "$path")
}

printf '[Options]\r\nLanguage=ru\r\nSimple=0\r\n' >"$config/Morvane.INI"
QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 start_game
wait_for 20 "the main window in Russian" find_window
game_bus=""
registered() {
  game_bus=$(children org.a11y.atspi.Registry /org/a11y/atspi/accessible/root | while read -r bus _; do
    [ "$(property "$bus" /org/a11y/atspi/accessible/root Name)" = Morvane ] && echo "$bus"
  done | head -n1)
  [ -n "$game_bus" ]
}
wait_for 20 "the game on the accessibility bus" registered
xdotool windowfocus --sync "$window"
# Alt+S starts a game in Russian too, whose captions underline no letter.
key alt+s
wait_for 5 "a new piece after Alt+S in Russian" fresh_piece
found=$(tree "$game_bus" /org/a11y/atspi/accessible/root 0)
printf '%s\n' "$found" >"$shots/at-spi-tree.txt"
for wanted in 'push button|Начать игру|' 'label|Очки: 0|' 'label|Уровень: 1|' 'filler|Стакан|' \
  'menu item|Файл|' 'menu item|Язык|'; do
  grep -qF -- "$wanted" <<<"$found" || die "over AT-SPI no \"$wanted\" in the main window: $found"
done
grep -qE '^filler\|Следующая фигура\|.+' <<<"$found" ||
  die "over AT-SPI the preview box does not say which piece comes next: $found"
step "over AT-SPI, in Russian: $(grep -cv '^$' <<<"$found") objects, the start button, the read-outs, the well and the menus named; Alt+S started the game"
key F10
wait_for 15 "the game to exit after F10" app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || die "with a screen reader's bus the game exited with status $status"
! grep -qE 'Sanitizer|runtime error' "$app_log" || die "the game's run over AT-SPI drew a sanitizer report"

echo "endtoend: all checks passed"
