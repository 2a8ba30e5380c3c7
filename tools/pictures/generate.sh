#!/usr/bin/env bash
# Builds the picture generator and repaints assets/pictures/1.jpg .. 15.jpg.
#   tools/pictures/generate.sh [N ...]          only the given pictures
#   PREVIEW=DIR tools/pictures/generate.sh      also writes N.png previews into DIR
# Needs qt6-base-dev, libturbojpeg0-dev, cmake and ninja-build; `identify` (imagemagick)
# is used, when present, to show what was written.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${PICTURES_BUILD_DIR:-$root/build-pictures}
out=$root/assets/pictures

cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build"
args=("$out")
if [ -n "${PREVIEW:-}" ]; then
  args+=(--preview "$PREVIEW")
fi
"$build/makepictures" "${args[@]}" "$@"

if command -v identify >/dev/null; then
  for f in "$out"/*.jpg; do
    identify -format '%f %wx%h %[jpeg:sampling-factor] %[interlace] %[colorspace] %b\n' "$f"
  done | sort -n
fi
