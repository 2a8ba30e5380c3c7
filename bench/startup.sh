#!/usr/bin/env bash
# Start-up to the first painted frame (median of RUNS), resident memory 3 s after that frame and
# CPU time over 10 s of idling: the game's main window beside a bare Qt window of the same size
# with a menu bar, alternating run by run under one Xvfb, in one run of this script.
#   bench/startup.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-10}
probe=$build/bin/bench_startup_probe
[ -x "$probe" ] || { echo "missing $probe; build the bench_startup_probe target" >&2; exit 1; }
# shellcheck source=../scripts/xlib.sh
source "$root/scripts/xlib.sh"
die() { echo "startup: $*" >&2; exit 1; }
need_tools startup ./build.sh Xvfb xwininfo
make_work startup
xvfb_pid=""
trap 'finish_run $?' EXIT
start_xvfb "$work" 1280x1024x24
scratch=$work/home
mkdir -p "$scratch"
chmod 700 "$scratch"
display=$x_display
export DISPLAY=$display HOME=$scratch XDG_CONFIG_HOME=$scratch/.config XDG_RUNTIME_DIR=$scratch
for k in $(seq "$runs"); do
  for mode in game bare; do
    idle=0
    [ "$k" -eq 1 ] && idle=10
    "$probe" "$mode" "$(date +%s%N)" "$idle" > "$scratch/$mode.$k" 2>/dev/null
  done
done
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
for mode in game bare; do
  s=$(cat "$scratch"/$mode.* | sed -n 's/startup_ms=//p' | median)
  r=$(cat "$scratch"/$mode.* | sed -n 's/rss_kb=//p' | median)
  i=$(sed -n 's/idle_cpu_ms=//p' "$scratch/$mode.1")
  printf '%-5s start-up %7.1f ms   resident %7d kB   idle CPU over 10 s %6.2f ms\n' "$mode" "$s" "$r" "$i"
  eval "${mode}_s=$s ${mode}_r=$r"
done
awk -v a="$game_s" -v b="$bare_s" -v c="$game_r" -v d="$bare_r" \
  'BEGIN { printf "ratio game/bare: start-up %.2f, resident %.2f (of the medians)\n", a / b, c / d }'
# Each game run and the bare run after it meet the same load on the machine, so the median of
# their ratios is steadier where other work comes and goes.
pair_ratio() {
  for k in $(seq "$runs"); do
    awk -v key="$1=" 'index($0, key) == 1 { sub(key, ""); print }' "$scratch/game.$k" "$scratch/bare.$k" |
      paste -sd' ' | awk '{ print $1 / $2 }'
  done | median
}
printf 'ratio game/bare: start-up %.2f, resident %.2f (median of the %d run-by-run ratios)\n' \
  "$(pair_ratio startup_ms)" "$(pair_ratio rss_kb)" "$runs"
