#!/usr/bin/env bash
# Builds the Debian package from a build folder and checks it the way Debian and a player would:
# lintian must find nothing at its default settings; the package holds the game and its launcher
# in /usr/games, the manual pages, the copyright file and the changelog; and the game unpacked
# from it, started through its launcher as the menu entry does, in an X server (Xvfb) with a fresh
# home, shows its window, runs in the launcher's data folder, and leaves with F10.
#   scripts/package-check.sh [BUILD_DIR [SHOTS_FOLDER]]
# BUILD_DIR defaults to build; the screenshot stays in SHOTS_FOLDER (default BUILD_DIR/package-check).
# Needs cpack, lintian, Xvfb, xdotool, xwininfo and ImageMagick (build.sh installs them);
# nothing is left behind but the package and the screenshot.
set -euo pipefail
# shellcheck source=xlib.sh
source "$(dirname "$0")/xlib.sh"

build=$(realpath "${1:-build}")
shots=${2:-$build/package-check}
for tool in cpack lintian dpkg-deb Xvfb xdotool xwininfo import; do
  command -v "$tool" >/dev/null || { echo "package-check: $tool is missing (./build.sh installs it)" >&2; exit 1; }
done
[ -f "$build/CMakeCache.txt" ] || { echo "package-check: $build is not a configured build folder" >&2; exit 1; }

work=$(mktemp -d /tmp/morvane-package.XXXXXX)
rm -rf "$shots"
mkdir -p "$shots" "$work/runtime" "$work/elsewhere" "$work/home"
chmod 700 "$work/runtime"
xvfb_pid=""
app_pid=""
app_log=$work/app.log

cleanup() {
  local status=$?
  stop "$app_pid"
  stop "$xvfb_pid"
  if [ "$status" -ne 0 ] && [ -s "$app_log" ]; then
    echo "--- the game's output:" >&2
    tail -n 30 "$app_log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
trap cleanup EXIT
trap 'exit 130' INT TERM

die() {
  echo "package-check: FAILED: $*" >&2
  exit 1
}

step() { echo "-- $*"; }


# ---- the package ----------------------------------------------------------------------------

(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { tail -n 30 "$work/cpack.log" >&2; die "cpack failed"; }
deb=$(sed -n 's/^CPack: - package: \(.*\) generated\.$/\1/p' "$work/cpack.log")
[ -f "$deb" ] || die "cpack named no package: $(tail -n 5 "$work/cpack.log")"
step "package: $deb"

# lintian warns on its own when run as root, as CI is; --allow-root silences that notice alone.
lintian_args=()
[ "$(id -u)" -ne 0 ] || lintian_args+=(--allow-root)
status=0
# Its scratch files go to the work folder, which goes at the end.
findings=$(TMPDIR=$work lintian "${lintian_args[@]}" "$deb" 2>&1) || status=$?
if [ -n "$findings" ] || [ "$status" -ne 0 ]; then
  echo "$findings" >&2
  die "lintian exited with $status and printed the findings above"
fi
step "lintian: no errors, no warnings"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = games ] || die "section is '$(field Section)', not games"
[[ ", $(field Recommends), " == *", qt6-wayland, "* ]] || die "Recommends is '$(field Recommends)', without qt6-wayland"
contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
grep -v '/$' <<<"$contents" | sed 's/^/   /'
for path in usr/games/morvane usr/games/morvane-launcher usr/share/man/man6/morvane.6.gz \
  usr/share/man/man6/morvane-launcher.6.gz usr/share/doc/morvane/copyright usr/share/doc/morvane/changelog.gz \
  usr/share/applications/org.morvane.Morvane.desktop; do
  grep -qx "\./$path" <<<"$contents" || die "the package lacks $path"
done
! grep -q '^\./usr/bin/' <<<"$contents" || die "the package still puts files in usr/bin"

# ---- the game unpacked from it --------------------------------------------------------------

root=$work/root
dpkg-deb -x "$deb" "$root"
entry=$root/usr/share/applications/org.morvane.Morvane.desktop
launcher=$(sed -n 's/^Exec=//p' "$entry")
[ "$launcher" = /usr/games/morvane-launcher ] || die "the menu entry starts '$launcher'"
[ "$(sed -n 's/^TryExec=//p' "$entry")" = "$launcher" ] || die "the menu entry's TryExec is not its Exec"

start_xvfb "$work"
export DISPLAY=$x_display

# As the menu entry does (its command inside the unpacked tree), from an unrelated folder, with
# a home that has nothing in it yet. The launcher hands its process over to the game.
(
  cd "$work/elsewhere"
  exec env -u XDG_DATA_HOME -u XDG_CONFIG_HOME -u WAYLAND_DISPLAY HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb "$root$launcher" >"$app_log" 2>&1
) &
app_pid=$!

window=""
find_window() {
  kill -0 "$app_pid" 2>/dev/null || die "the game ended before its window appeared"
  window=$(xdotool search --onlyvisible --name '^Morvane v' 2>/dev/null | head -n1)
  [ -n "$window" ]
}
wait_for 20 "the game's window" find_window
step "window $window, $(xwininfo -id "$window" | sed -n 's/^ *\(Width\|Height\): *//p' | paste -sd x)"

game=$(readlink "/proc/$app_pid/exe")
[ "$game" = "$(realpath "$root/usr/games/morvane")" ] || die "the running game is $game, not the unpacked one"
data=$work/home/.local/share/morvane
folder=$(readlink "/proc/$app_pid/cwd")
[ "$folder" = "$data" ] || die "the game runs in $folder, not in the launcher's data folder $data"
step "the unpacked game runs in the data folder ${data#"$work/"}"

import -silent -window "$window" "$shots/unpacked-game.png"
colours=$(convert "$shots/unpacked-game.png" -format %k info:)
((colours > 100)) || die "the window shows only $colours colours"

xdotool windowfocus --sync "$window" key F10
app_ended() { ! kill -0 "$app_pid" 2>/dev/null; }
wait_for 15 "the game to leave after F10" app_ended
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || die "the game exited with status $status"
[ -f "$work/home/.config/Morvane.INI" ] || die "no settings file in the fresh home after leaving"
step "left with F10, status 0; screenshot $shots/unpacked-game.png"

echo "package-check: all checks passed"
