#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS, starting from the seeds,
# the saved regressions and the corpus grown by earlier runs; prints the executions per target.
#   scripts/fuzz.sh [SECONDS] [TARGET...]      (default 60 s; targets: progress settings picture)
# A crash leaves its input in BUILD/crashes/TARGET/ and fails the run: copy that file into
# fuzz/regressions/TARGET/ so the replay test keeps it.
# MORVANE_FUZZ_BUILD_DIR chooses the build folder (default build-fuzz).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

seconds=${1:-60}
shift || true
targets=("$@")
((${#targets[@]})) || targets=(progress settings picture)
case $seconds in '' | *[!0-9]*) echo "SECONDS must be a whole number, not '$seconds'" >&2; exit 2 ;; esac

build=${MORVANE_FUZZ_BUILD_DIR:-build-fuzz}
case $build in /*) ;; *) build=$root/$build ;; esac

if [ ! -f "$build/CMakeCache.txt" ]; then
  # shellcheck disable=SC2086
  CC=clang CXX=clang++ cmake -S fuzz -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${MORVANE_CMAKE_OPTIONS:-} >/dev/null
fi
cmake --build "$build" -j2 --target "${targets[@]/%/_fuzzer}"


# Leaks count as failures, as in the sanitizer build of the tests.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

failed=()
summary=()
for t in "${targets[@]}"; do
  corpus=$build/corpus/$t
  crashes=$build/crashes/$t
  log=$build/$t.log
  mkdir -p "$corpus" "$crashes" "fuzz/regressions/$t"
  echo "== $t: ${seconds} s"
  status=0
  # The first folder collects new inputs; the seeds and the regressions are only read. The
  # picture decoder starts from the game's own pictures too.
  extra=()
  [ "$t" != picture ] || extra=(assets/pictures)
  "$build/bin/${t}_fuzzer" "$corpus" "fuzz/seeds/$t" "${extra[@]}" "fuzz/regressions/$t" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="$crashes/" >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s/p' "$log" | tail -1)
  if [ "$status" -ne 0 ]; then
    failed+=("$t")
    summary+=("$t: FAILED (exit $status), see $log")
    grep -E 'check failed|ERROR: |SUMMARY: |runtime error' "$log" | head -5 >&2 || true
    ls "$crashes" >&2 || true
  else
    summary+=("$t: ${runs:-no count in $log}, corpus $(find "$corpus" -type f | wc -l) files")
  fi
done

echo "== fuzzing summary (${seconds} s per target)"
printf '%s\n' "${summary[@]}"
if ((${#failed[@]})); then
  echo "crash inputs are in $build/crashes/; keep each in fuzz/regressions/<target>/" >&2
  exit 1
fi
