#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (every library instrumented, with
# AddressSanitizer and UndefinedBehaviorSanitizer) in their own build folder
# and runs each for FUZZ_SECONDS (60) on a working copy of its corpus, all at
# once. Exits non-zero when any target finds a crash, a leak of time or memory
# or a broken check; the input that did it is kept in <build>/fuzz-findings/.
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
BUILD=${FUZZ_BUILD_DIR:-build-fuzz}
SECONDS_EACH=${FUZZ_SECONDS:-60}
JOBS=${FUZZ_JOBS:-$(nproc)}

# target, folder of its program in the build, seed files
TARGETS=(
  "fuzz_configuracion shell shell/tests/corpus/config_*"
  "fuzz_partida shell shell/tests/corpus/partida_*"
  "fuzz_modelos shell shell/tests/corpus/modelo*"
  "fuzz_picture platform/raster platform/raster/tests/corpus/*"
  "fuzz_archivo_historial records records/tests/corpus/historico_*"
)

CC=${FUZZ_CC:-clang} CXX=${FUZZ_CXX:-clang++} cmake -S . -B "$BUILD" -DTANIF33_FUZZ=ON \
  -DTANIF33_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
names=()
for t in "${TARGETS[@]}"; do names+=("${t%% *}"); done
cmake --build "$BUILD" -j "$JOBS" --target "${names[@]}"

FINDINGS=$ROOT/$BUILD/fuzz-findings
mkdir -p "$FINDINGS"
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
pids=()
for t in "${TARGETS[@]}"; do
  read -r name folder seeds <<<"$t"
  corpus=$ROOT/$BUILD/fuzz-corpus/$name
  mkdir -p "$corpus"
  # shellcheck disable=SC2086  # the seeds are a glob
  cp -n $seeds "$corpus"/ 2>/dev/null || true
  "$ROOT/$BUILD/$folder/$name" "$corpus" -max_total_time="$SECONDS_EACH" -timeout=25 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$FINDINGS/$name-" \
    >"$ROOT/$BUILD/$name.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!pids[@]}"; do
  name=${names[$i]}
  if wait "${pids[$i]}"; then
    echo "$name: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "$BUILD/$name.log" | grep -o '[0-9]*$') runs, nothing found"
  else
    failed=1
    echo "$name: FOUND A FAULT (log $BUILD/$name.log, input in $BUILD/fuzz-findings/)"
    tail -n 40 "$BUILD/$name.log"
  fi
done
exit $failed
