#!/usr/bin/env bash
# Sets up what the build needs, builds, and then runs the game or the tests.
#   ./build.sh          install what is missing, configure and build
#   ./build.sh run      ... then start the game
#   ./build.sh test     ... then run every test
set -euo pipefail
cd "$(dirname "$0")"

packages=(
  cmake ninja-build g++ pkg-config
  qt6-base-dev qt6-qpa-plugins libgl-dev
  libturbojpeg0-dev libjpeg-turbo-progs libsimpleini-dev libicu-dev
  libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra
  xvfb xauth x11-utils xdotool imagemagick qt6-gtk-platformtheme openbox libxcb1-dev
  desktop-file-utils appstream dpkg-dev lintian man-db
  weston qt6-wayland
  clang libclang-rt-14-dev
)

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
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
fi
cmake --build "$build"

case "${1:-}" in
  run) exec "$build/bin/morvane" ;;
  test) exec ctest --test-dir "$build" --output-on-failure -j2 ;;
  "") ;;
  *) echo "usage: $0 [run|test]" >&2; exit 2 ;;
esac
