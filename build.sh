#!/usr/bin/env bash
# Sets up what the build needs, builds, and then runs the game or the tests.
#   ./build.sh          install what building needs, configure and build
#   ./build.sh run      ... then start the game
#   ./build.sh test     ... with the test tools installed too, then run every test
# MORVANE_CMAKE_OPTIONS adds options to the configure step (CI turns warnings into errors).
set -euo pipefail
cd "$(dirname "$0")"

# What building and playing need (xdg-open, from xdg-utils, opens the game's links).
packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev qt6-gtk-platformtheme qt6-wayland
  qt6-tools-dev qt6-l10n-tools
  libturbojpeg0-dev
  fonts-dejavu-core fonts-dejavu-extra
  xdg-utils
)
# What the tests and the benchmarks need besides: an X server and its tools, screenshots,
# the desktop files' validators, the manual pages' and changelog's readers, a window manager,
# the accessibility bus a screen reader reads the game over (and D-Bus to reach it), and Qt's
# platform headers, through which the tests switch accessibility on as a screen reader does.
if [ "${1:-}" = test ]; then
  packages+=(
    libbenchmark-dev libjpeg-turbo-progs
    xvfb xauth x11-utils xdotool imagemagick openbox
    desktop-file-utils appstream dpkg-dev man-db
    at-spi2-core dbus qt6-base-private-dev
  )
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done
if ((${#missing[@]})); then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    echo "Installing: ${missing[*]}"
    sudo apt-get update -qq
    sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
  else
    echo "These Debian packages are needed and missing; install them as root:" >&2
    echo "  apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi

build=${MORVANE_BUILD_DIR:-build}
# Configured every time: quick when nothing changed, and a tool installed since (Weston for the
# Wayland test) is found.
# shellcheck disable=SC2086
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${MORVANE_CMAKE_OPTIONS:-} >/dev/null
cmake --build "$build"

case "${1:-}" in
  run) exec "$build/bin/morvane" ;;
  test) exec ctest --test-dir "$build" --output-on-failure -j2 ;;
  "") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
