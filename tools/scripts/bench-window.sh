#!/usr/bin/env bash
# bench-window.sh [BASE_BUILD_DIR]: the speed of the table in a real X window.
#
# Builds the program and the table benchmarks in BUILD_DIR (default
# build-bench, BUILD_TYPE default RelWithDebInfo), installs the program into
# a temporary folder and, on an Xvfb display of its own:
# - drives the installed program with real pointer events: a new game of the
#   largest puzzle of each shape, one drag step and a whole pick, drag and
#   drop on a shuffled 9-piece and 900-piece table, each figure the CPU time
#   of the game process (all its threads) until it is idle again;
# - runs the table benchmarks of the real window (new game with and without
#   the per-piece shows) with their windows on that display, wall time and
#   the CPU time of the benchmark's thread.
# Each figure is the median of REPETITIONS (default 10) gestures or runs,
# printed as a share of the 16.7 ms frame of a 60 Hz screen beside the goal
# it is held to (bench_window.py says why those). PARTS (default
# new,drag,bench) chooses what is measured; SHAPES (default 0,1,...,7) the
# shapes whose new game is; STEPS (default 100) the drag steps of one
# measured drag; PACES (default 12,8) the pointer's pauses
# between drag steps in ms, each measured apart: a mouse reports its moves
# every 8 ms, a quicker one more often; MIN_TIME each benchmark's least time
# a run, in seconds (Google Benchmark's own default when unset).
#
# Given BASE_BUILD_DIR, an already built folder of another version (built
# with TANIF33_BENCH=ON), both programs run at once, each on its own display,
# the gestures going to one and the other in random order; each figure after /
# before is the median of the rounds' ratios, held to at most 1.2. Exits 0
# when all passes, 1 on a regression or a missed goal, 3 when nothing
# failed but a comparison was too noisy to judge (bench_pairs.py).
# Nothing here runs in CI: Xvfb, xdotool and ImageMagick come from
# tools/scripts/install-deps.sh all the same.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build-bench}
BASE=${1:-}
# One configure and build at a time in a build folder: runs side by side
# (tools/scripts/check-bench.sh) share it.
mkdir -p "$BUILD"
flock "$BUILD" cmake -S . -B "$BUILD" -DTANIF33_BENCH=ON -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" > /dev/null
flock "$BUILD" cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target tanif33 tanif33-metafile TaOcxPot TaOcxSel TaOcxSpi TaOcxBul \
  mesa_bench > /dev/null
work=$(mktemp -d "${TMPDIR:-/tmp}/tnf-window.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake --install "$BUILD" --prefix "$work/after" > /dev/null
args=(--prefix "$work/after" --bench "$BUILD/bench/mesa_bench")
if [ -n "$BASE" ]; then
  [ -x "$BASE/bench/mesa_bench" ] || {
    echo "bench-window: $BASE holds no built mesa_bench" >&2
    exit 1
  }
  cmake --install "$BASE" --prefix "$work/before" > /dev/null
  args+=(--base-prefix "$work/before" --base-bench "$BASE/bench/mesa_bench")
fi
mkdir "$work/shots"
HOME=$work XDG_RUNTIME_DIR=$work python3 tools/scripts/bench_window.py "${args[@]}" \
  --repeats "${REPETITIONS:-10}" --parts "${PARTS:-new,drag,bench}" --shapes "${SHAPES:-0,1,2,3,4,5,6,7}" \
  --steps "${STEPS:-100}" \
  --paces "${PACES:-12,8}" --shots "${SHOTS_DIR:-$work/shots}" ${MIN_TIME:+--min-time "$MIN_TIME"}
