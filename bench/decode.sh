#!/usr/bin/env bash
# Decoding time per reward picture: our decoder (bench_picture_decode, median of 9 runs) beside
# libjpeg-turbo's own tjbench (decompress only, same files, same BGRX output), picture by
# picture in one run so that both see the same machine load.
#   bench/decode.sh [BUILD_DIR]        BUILD_DIR defaults to ./build
# Needs the bench_picture_decode target built and tjbench (Debian libjpeg-turbo-progs).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
bench=$build/bin/bench_picture_decode
if [ ! -x "$bench" ]; then
  echo "missing $bench; build it with: cmake --build $build --target bench_picture_decode" >&2
  exit 1
fi
if ! command -v tjbench >/dev/null; then
  echo "tjbench not found; install libjpeg-turbo-progs" >&2
  exit 1
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

printf '%-8s %-9s %12s %12s %7s\n' picture size "ours ms" "tjbench ms" ratio
worst_ratio=0
worst_ms=0
for n in $(seq 1 15); do
  file=$root/assets/pictures/$n.jpg
  ours=$("$bench" --benchmark_filter="^DecodePicture/$n/" --benchmark_format=csv 2>/dev/null |
    awk -F, '/_median"/ { t = $3; u = $5; gsub(/"/, "", u);
                         f = (u == "ns") ? 1e-6 : (u == "us") ? 1e-3 : (u == "ms") ? 1 : 1e3;
                         printf "%.3f", t * f }')
  # tjbench writes nothing with -nowrite, but runs in the scratch folder to be sure.
  theirs=$(cd "$scratch" && tjbench "$file" -bgrx -benchtime 1 -warmup 0.3 -nowrite |
    awk '/Decompress/ && /Frame rate/ { printf "%.3f", 1000 / $(NF - 1) }')
  size=$(identify -format '%wx%h' "$file" 2>/dev/null || echo '?')
  ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN { printf "%.2f", a / b }')
  printf '%-8s %-9s %12s %12s %7s\n' "$n" "$size" "$ours" "$theirs" "$ratio"
  worst_ratio=$(awk -v a="$worst_ratio" -v b="$ratio" 'BEGIN { print (b > a) ? b : a }')
  worst_ms=$(awk -v a="$worst_ms" -v b="$ours" 'BEGIN { print (b > a) ? b : a }')
done
echo "slowest picture: $worst_ms ms; largest ratio to tjbench: $worst_ratio"
