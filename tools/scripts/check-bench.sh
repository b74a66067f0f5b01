#!/usr/bin/env bash
# check-bench.sh [BUILD_DIR]: whether the bench scripts tell a slower build
# from noise.
#
# Builds the program and the benchmarks in BUILD_DIR (default build-bench,
# BUILD_TYPE default RelWithDebInfo) and copies that build folder. Each bench
# script then holds the build against its copy twice:
# - "same": nothing changed; the script must not find a regression;
# - "slowed": the build measured burns 1.3 times its own processor time
#   (tools/slowdown, a library preloaded into its programs alone: a timer on
#   each thread's CPU clock whose handler spins 0.3 times the thread's
#   work), and the script must find the regression (exit 1).
# A script may say instead that the machine is too noisy to judge (exit 3):
# no false alarm and no silent miss, but no answer either.
# The copy is always the build compared with, so that in the slowed run the
# build measured is the slower one. The library is built into a folder of
# this run and is no part of the game: nothing installs it.
#
# SCRIPTS (default bench,window,startup,rest) chooses the scripts; each runs
# with parameters that keep the whole check near half an hour while
# still telling 1.3 times from noise (each can be set as for the script
# itself; see below). LOG_DIR keeps every run's output (a temporary folder
# otherwise, removed at the end). Prints a line per run, its exit status
# and verdict, and a table at the end. Exits 1 when a script alarmed on the
# same build or passed the slowed one, 3 when none did but some run was too
# noisy to judge, 0 when every run answered as it should.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build-bench}
scripts=$(pwd)/tools/scripts
work=$(mktemp -d "${TMPDIR:-/tmp}/tnf-check.XXXXXX")
trap 'rm -rf "$work"' EXIT
logs=${LOG_DIR:-$work/logs}
mkdir -p "$logs" "$work/tmp"

# One configure and build at a time in the build folder: checks side by side
# (SCRIPTS=bench in one, SCRIPTS=window in another...) share it.
mkdir -p "$BUILD"
flock "$BUILD" cmake -S . -B "$BUILD" -DTANIF33_BENCH=ON -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" > /dev/null
flock "$BUILD" cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target tanif33 tanif33-metafile TaOcxPot TaOcxSel TaOcxSpi TaOcxBul \
    mesa_bench reloj_reposo > /dev/null
build=$(realpath "$BUILD")
copy=$work/copy
cp -a "$build" "$copy"
cmake -S tools/slowdown -B "$work/slowdown" -DCMAKE_BUILD_TYPE=Release > /dev/null
cmake --build "$work/slowdown" > /dev/null
slowdown=$work/slowdown/libslowdown.so
tmp=$(realpath "$work/tmp")

# run SCRIPT CASE PATTERNS COMMAND...: one run of a bench script, its
# output in the logs; PATTERNS, for the slowed case, the executables slowed.
declare -a table=()
failed=0
noisy=0
run() {
    local script=$1 case=$2 patterns=$3 log status verdict outcome
    shift 3
    log=$logs/$script-$case.log
    local -a env=(TMPDIR="$tmp")
    [ "$case" = slowed ] && env+=(LD_PRELOAD="$slowdown" SLOWDOWN_ONLY="$patterns")
    local start=$SECONDS
    status=0
    env "${env[@]}" "$@" > "$log" 2>&1 || status=$?
    verdict=$(grep '^verdict:' "$log" | tail -n 1 | cut -c 10- | cut -c 1-60 || true)
    if [ -z "$verdict" ]; then
        verdict="no verdict: $(tail -n 1 "$log" | cut -c 1-60)"
        status=-1
    fi
    case $case-$status in
        same-0) outcome=right ;;
        slowed-1)
            outcome=right
            grep -q REGRESSION "$log" || outcome="only a goal missed" failed=1
            ;;
        *-3) outcome="too noisy" noisy=1 ;;
        same-1) outcome="FALSE ALARM" failed=1 ;;
        slowed-0) outcome="MISSED" failed=1 ;;
        *) outcome="did not run" failed=1 ;;
    esac
    table+=("$(printf '%-18s %-6s exit %s %-13s %4d s  %s' "$script" "$case" "$status" "$outcome" \
        $((SECONDS - start)) "$verdict")")
    echo "${table[-1]}"
    grep -E 'all figures together|after / before|, run by run|: (start-up|processor time|peak memory): ' "$log" |
        sed 's/^/    /' | cut -c 1-240 || true
}

for script in $(echo "${SCRIPTS:-bench,window,startup,rest}" | tr , ' '); do
    for case in same slowed; do
        case $script in
            bench)
                run bench.sh "$case" "$build/bench/mesa_bench" env ROUNDS="${ROUNDS:-12}" \
                    REPETITIONS="${REPETITIONS:-1}" MIN_TIME="${MIN_TIME:-0.05}" WARMUP="${WARMUP:-0.02}" \
                    MESA_BENCH="$build/bench/mesa_bench" \
                    BASE_MESA_BENCH="$copy/bench/mesa_bench" bash "$scripts/bench.sh"
                ;;
            window)
                run bench-window.sh "$case" "$tmp/tnf-window.*/after/*:$build/bench/mesa_bench" \
                    env BUILD_DIR="$build" REPETITIONS="${WINDOW_REPETITIONS:-10}" SHAPES="${SHAPES:-3}" \
                    STEPS="${STEPS:-40}" PACES="${PACES:-12}" MIN_TIME="${WINDOW_MIN_TIME:-0.05}" bash "$scripts/bench-window.sh" "$copy"
                ;;
            startup)
                run measure-startup.sh "$case" "$tmp/tnf-startup.*/0-*/*" env RUNS="${RUNS:-8}" \
                    bash "$scripts/measure-startup.sh" "$build" "$copy"
                ;;
            rest)
                run bench-rest.sh "$case" "$tmp/tnf-rest.*/after/*" env BUILD_DIR="$build" \
                    ROUNDS="${REST_ROUNDS:-8}" SECONDS_AT_REST="${SECONDS_AT_REST:-6}" \
                    bash "$scripts/bench-rest.sh" "$copy"
                ;;
            *)
                echo "check-bench: no script named $script (bench, window, startup, rest)" >&2
                exit 1
                ;;
        esac
    done
done
echo "load $(cut -d ' ' -f 1-3 /proc/loadavg) on $(nproc) processors"
printf '%s\n' "${table[@]}"
if [ "$failed" -ne 0 ]; then
    echo "check-bench: a script alarmed on the same build, passed the slowed one or did not run" >&2
    exit 1
fi
[ "$noisy" -eq 0 ] || exit 3
