#!/usr/bin/env bash
# Instructions per fall tick and per lock, the paint of what they touched included, counted by
# callgrind (the same count on every run of the same build, whatever else the machine does).
#   bench/tick_instructions.sh [BUILD_FOLDER] [COUNT]
set -euo pipefail
build=${1:-build}
count=${2:-200}
program=$build/bin/bench_tick_instructions
[ -x "$program" ] || { echo "tick_instructions: build $program first (cmake --build $build)" >&2; exit 2; }
command -v valgrind >/dev/null || { echo "tick_instructions: needs valgrind" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

for mode in fall lock lock-stacked; do
  out=$work/$mode.out
  QT_QPA_PLATFORM=offscreen valgrind --tool=callgrind --callgrind-out-file="$out" --collect-atstart=no \
    --toggle-collect='*MeasuredTick*' "$program" "$mode" "$count" >/dev/null 2>"$work/$mode.log" ||
    { cat "$work/$mode.log" >&2; exit 1; }
  total=$(sed -n 's/^summary: *//p' "$out")
  printf '%-13s %9d instructions per tick (%d ticks)\n' "$mode" $((total / count)) "$count"
done
