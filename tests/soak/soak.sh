#!/usr/bin/env bash
# The long soak: an automatic player plays PIECES pieces (default 100000) through the
# window's keys and buttons, in the sanitizer build when there is one.
#   tests/soak/soak.sh [PIECES] [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
pieces=${1:-100000}
build=${2:-build-asan}
if [ ! -d "$build" ]; then
  cmake -S . -B "$build" -G Ninja -DMORVANE_SANITIZE=ON -DMORVANE_BENCH=OFF
fi
cmake --build "$build" --target soak_automatic_player
# QtTest stops a test function after five minutes unless told otherwise.
MORVANE_SOAK_PIECES=$pieces QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 QTEST_FUNCTION_TIMEOUT=86400000 \
  "$build/bin/soak_automatic_player" 2>&1 | grep -v propagateSizeHints
