#!/usr/bin/env bash
# Configures with the sanitizers, builds the program and its tests (the
# benchmarks are built and run by tools/scripts/bench.sh) and runs every test
# headless; on CI (CI=true) then runs each fuzz target for a minute
# (tools/scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
BUILD=${BUILD_DIR:-build-ci}
"$ROOT/tools/scripts/format-check.sh"
# Test discovery runs the test programs at build time: no display needed there either.
export QT_QPA_PLATFORM=offscreen
cmake -S . -B "$BUILD" -DBUILD_TESTING=ON -DTANIF33_SANITIZE=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTANIF33_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j "$(nproc)"
cd "$BUILD"

# The unit tests first; then the end-to-end games, one at a time on their own
# displays, whatever the unit tests said. Each test program decides for itself
# whether its end is checked for leaks (tanif33_test LEAKS); the installed
# program that the end-to-end games drive is not.
status=0
ctest --output-on-failure -j "$(nproc)" -LE e2e "$@" || status=$?
ASAN_OPTIONS=detect_leaks=0 ctest --output-on-failure -L e2e "$@" || status=$?
[ "$status" -eq 0 ] || exit "$status"

if [ "${CI:-}" = true ]; then
  "$ROOT/tools/scripts/fuzz.sh"
fi
