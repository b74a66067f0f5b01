#!/usr/bin/env bash
# Builds and runs the table's benchmarks (bench/mesa_bench.cpp) and prints
# each speed figure, the CPU time of the benchmark's thread in ms and as a
# share of the 16.7 ms a 60 Hz screen shows each frame for, beside the goal
# it is held to, which says what the player needs (see each below). The
# windows here are on Qt's offscreen platform: no X server and no screen
# (bench-window.sh measures where the player is). BUILD_DIR (default
# build-bench) and BUILD_TYPE (default RelWithDebInfo) choose the build;
# MESA_BENCH, the mesa_bench of a build made before, is run instead of
# building one (to hold another version to the same goals); extra arguments
# go to the benchmark program.
#
# The program runs ROUNDS times (default 12), REPETITIONS repetitions each
# (default 1), every benchmark for at least MIN_TIME seconds a repetition
# (Google Benchmark's own default when unset) after WARMUP seconds
# (default 0.05) unmeasured; a figure is the median of all
# its repetitions, its spread that of the rounds' medians. BASE_MESA_BENCH,
# the mesa_bench of another version, runs in every round too, the two back
# to back in an order a coin decides each round, and each figure after / before is the median of the
# rounds' ratios, held to at most 1.2 (tools/scripts/bench_pairs.py: the
# spread, "too noisy to judge", the exit status): the goals are ceilings of
# what the player needs, far above what the table takes, and would let a
# build several times slower than the one before pass. Exits 0 when all
# passes, 1 on a regression or a missed goal, 3 when nothing failed but a
# comparison was too noisy to judge.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build-bench}
export QT_QPA_PLATFORM=offscreen
bench=${MESA_BENCH:-}
if [ -z "$bench" ]; then
  cmake -S . -B "$BUILD" -DTANIF33_BENCH=ON -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
  cmake --build "$BUILD" -j "${JOBS:-$(nproc)}" --target mesa_bench >/dev/null
  bench=$BUILD/bench/mesa_bench
fi
base=${BASE_MESA_BENCH:-}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
# A warm-up before each benchmark keeps the first one measured from paying
# for the program's cold start (fonts, caches).
options=(--benchmark_repetitions="${REPETITIONS:-1}" --benchmark_min_warmup_time="${WARMUP:-0.05}"
  --benchmark_out_format=json)
if [ -n "${MIN_TIME:-}" ]; then options+=(--benchmark_min_time="$MIN_TIME"); fi
builds=(after)
[ -n "$base" ] && builds+=(before)
for ((round = 1; round <= ${ROUNDS:-12}; round++)); do
  # Back to back, which first a coin decides afresh each round.
  order=("${builds[@]}")
  [ $((RANDOM % 2)) -eq 0 ] && [ -n "$base" ] && order=(before after)
  for which in "${order[@]}"; do
    program=$bench
    [ "$which" = before ] && program=$base
    "$program" "${options[@]}" --benchmark_out="$out/$which-$round.json" "$@" >/dev/null 2>&1
  done
done
python3 - "$out" "$(cd "$(dirname "$0")" && pwd)" <<'EOF'
import glob, json, re, statistics, sys

sys.path.insert(0, sys.argv[2])
import bench_pairs as pairs  # noqa: E402

FRAME = 1000 / 60  # ms: what a 60 Hz screen shows each frame for


def leidos(build):
    """The CPU times of each benchmark (ms), by name, one list per round."""
    rondas = []
    for archivo in sorted(glob.glob(f"{sys.argv[1]}/{build}-*.json"), key=lambda a: int(re.findall(r"(\d+)\.json$", a)[0])):
        tiempos = {}
        for b in json.load(open(archivo))["benchmarks"]:
            if b.get("run_type") == "iteration":
                t = b["cpu_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]
                tiempos.setdefault(b["run_name"], []).append(t)
        rondas.append(tiempos)
    return rondas


despues, antes = leidos("after"), leidos("before")


def por_ronda(rondas, nombre):
    """The median of each round's repetitions of `nombre`, 0 for a round
    without it (the rounds stay in step)."""
    return [statistics.median(r[nombre]) if r.get(nombre) else 0 for r in rondas]


def todos(rondas, nombre):
    return [t for r in rondas for t in r.get(nombre, [])]


def informe(veredictos):
    """Every figure's line, judged by `veredictos`."""
    todas = []  # each compared figure's rounds' ratios

    def frente_a_antes(texto, de_despues, de_antes):
        """The text after a figure that compares it with the build before's, round by round."""
        if not antes or not de_antes:
            return ""
        todas.append(pairs.paired(de_despues, de_antes))
        return "; after / before " + veredictos.judge(texto, pairs.ratios(de_despues, de_antes), pairs.REGRESSION)

    def figura(texto, nombre, meta, por_que):
        """One line: the median CPU time of `nombre`, in ms and in frames, against a goal in ms."""
        valores = todos(despues, nombre)
        if not valores:
            return
        t = statistics.median(valores)
        if t > meta:
            veredictos.miss(texto)
        print(f"{texto}: {t:.3f} ms = {t / FRAME:.3f} frame (goal <= {meta:.3g} ms, {por_que}"
              f"{', MISSED' if t > meta else ''}; rounds {pairs.summary(por_ronda(despues, nombre), '%.3f')} ms)"
              + frente_a_antes(texto, por_ronda(despues, nombre), por_ronda(antes, nombre)))

    def cociente(texto, a, b, meta):
        """One line: the ratio of two benchmarks' times, round by round, judged against a goal."""
        r = pairs.ratios(por_ronda(despues, a), por_ronda(despues, b))
        if r:
            print(f"{texto}: " + veredictos.judge(texto, r, meta))

    # A new game answers the click on the shuffle button: an answer within 0.1 s
    # (six frames) is one a player takes as immediate.
    for forma in range(8):
        figura(f"new game, largest puzzle of shape {forma}, off screen", f"BM_JuegoNuevoFueraDePantalla/{forma}", 100,
               "an answer within 0.1 s")
    for forma in range(8):
        figura(f"new game, largest puzzle of shape {forma}, in an offscreen-platform window",
               f"BM_JuegoNuevoVentana/{forma}", 100, "an answer within 0.1 s")
    # The window's showing of the dealt pieces one by one costs no more than the
    # deal itself: the shows follow the pieces dealt (900 for shape 3, 400 or 800
    # for the others), each shown once, while the deal's own work follows the
    # picture's area, the same for every shape.
    for forma in range(8):
        cociente(f"new game, shape {forma}, in an offscreen-platform window / the same without the per-piece shows",
                 f"BM_JuegoNuevoVentana/{forma}", f"BM_JuegoNuevoVentanaSinCajas/{forma}", 2)
    # The four events of a gesture (hover, press, one step, release): the table's
    # own work for all four within a twentieth of a frame leaves each event
    # nearly its whole frame for Qt's delivery, the repaint and the X server,
    # which cost several times the table's part (bench-window.sh).
    for forma in range(8):
        figura(f"hover + lift + step + drop through the handlers, shuffled largest puzzle of shape {forma}, off screen",
               f"BM_CogeArrastraSuelta/{forma}", FRAME / 20, "a twentieth of a frame for four events")
    for forma in range(8):
        figura(f"the same in an offscreen-platform window, shape {forma}", f"BM_CogeArrastraSueltaVentana/{forma}",
               FRAME / 20, "a twentieth of a frame for four events")
    # A mouse reports a move every 8 ms (half a frame), a quick one every few ms:
    # the table's own share of a step is held to a thirtieth of a frame, so that
    # the step with Qt's delivery and the repaint keeps up with the quickest.
    for nombre, texto in (("BM_PasoPiezaMayor", "drag step of the largest piece, off screen"),
                          ("BM_PasoPiezaMayorManejador",
                           "drag step of the largest piece through the move handler, off screen"),
                          ("BM_PasoVentana", "drag step of the largest piece in an offscreen-platform window")):
        figura(texto, nombre, FRAME / 30, "a thirtieth of a frame")
    if todas:
        juntas = pairs.together(todas)
        print("all figures together, after / before (geometric mean of each round's ratios): "
              + veredictos.judge("all figures together", juntas, pairs.REGRESSION, weight=len(todas)))


sys.exit(pairs.report(informe))
EOF
