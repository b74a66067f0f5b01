#!/usr/bin/env bash
# bench-rest.sh [BASE_BUILD_DIR]: what the game costs at rest.
#
# Builds the program in BUILD_DIR (default build-bench, BUILD_TYPE default
# RelWithDebInfo), installs it into a temporary folder and starts it on a
# 9-piece game on an Xvfb display of its own, beside the floor on another:
# bench/reloj_reposo, a bare Qt window of the screen's size whose clock
# label changes once a second. Both are left alone with their clocks
# running, and in ROUNDS (default 8) spans of SECONDS_AT_REST (default 60)
# the CPU time of each program (all its threads) and of each X server is
# read from /proc, for both over the same span. Prints each round's ratio of
# the game's figure to the floor's, and their median with its spread beside
# its goal (tools/scripts/bench_rest.py says why the floor), with the
# figures per second of rest.
#
# Given BASE_BUILD_DIR, an already built folder of another version, it runs
# beside them, measured over the same spans, and the median of the rounds'
# ratios after / before is held to at most 1.2. Exits 0 when all passes, 1
# when a median of this build misses its goal, 3 when nothing failed but a
# comparison was too noisy to judge (tools/scripts/bench_pairs.py).
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build-bench}
BASE=${1:-}
# One configure and build at a time in a build folder: runs side by side
# (tools/scripts/check-bench.sh) share it.
mkdir -p "$BUILD"
flock "$BUILD" cmake -S . -B "$BUILD" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" -DTANIF33_BENCH=ON > /dev/null
flock "$BUILD" cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target tanif33 tanif33-metafile TaOcxPot TaOcxSel TaOcxSpi TaOcxBul \
  reloj_reposo > /dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/tnf-rest.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$BUILD" --prefix "$work/after" > /dev/null
args=(--prefix "$work/after")
if [ -n "$BASE" ]; then
  [ -f "$BASE/cmake_install.cmake" ] || {
    echo "bench-rest: $BASE is not a build folder" >&2
    exit 1
  }
  cmake --install "$BASE" --prefix "$work/before" > /dev/null
  args+=(--base-prefix "$work/before")
fi
mkdir "$work/shots"
HOME=$work XDG_RUNTIME_DIR=$work python3 tools/scripts/bench_rest.py "${args[@]}" --floor "$BUILD/bench/reloj_reposo" \
  --seconds "${SECONDS_AT_REST:-60}" --rounds "${ROUNDS:-8}" --shots "${SHOTS_DIR:-$work/shots}"
