#!/usr/bin/env bash
# Builds and runs the table's benchmarks (bench/mesa_bench.cpp) and prints
# each speed figure, the median of its repetitions in ms and as a share of
# the 16.7 ms a 60 Hz screen shows each frame for, beside the goal it is held
# to, which says what the player needs (see each below). Exits 1 when a
# median misses its goal. The windows here are on Qt's offscreen platform:
# no X server and no screen (bench-window.sh measures where the player is).
# BUILD_DIR (default build-bench) and BUILD_TYPE (default RelWithDebInfo)
# choose the build; MESA_BENCH, the mesa_bench of a build made before, is
# run instead of building one (to hold another version to the same goals);
# extra arguments go to the benchmark program. BASE_MESA_BENCH, the
# mesa_bench of another version, is run too, in turns with this one (three
# rounds each of a third of the repetitions), and each figure after / before
# is held to at most 1.2: the goals are ceilings of what the player needs,
# far above what the table takes, and would let a build several times
# slower than the one before pass.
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
# Every benchmark is repeated, and the median of its repetitions stands for
# it: other work on the machine slows some repetitions, and the fastest one
# is the luckiest, not the usual. The fastest is printed beside each figure,
# so a noisy run shows as one.
repetitions=${REPETITIONS:-9}
if [ -z "$base" ]; then
  "$bench" --benchmark_repetitions="$repetitions" \
    --benchmark_out="$out/after-1.json" --benchmark_out_format=json "$@" >/dev/null 2>&1
else
  for round in 1 2 3; do
    for which in after before; do
      program=$bench
      [ "$which" = before ] && program=$base
      "$program" --benchmark_repetitions=$(((repetitions + 2) / 3)) \
        --benchmark_out="$out/$which-$round.json" --benchmark_out_format=json "$@" >/dev/null 2>&1
    done
  done
fi
python3 - "$out" <<'EOF'
import glob, json, statistics, sys

FRAME = 1000 / 60  # ms: what a 60 Hz screen shows each frame for

# Times of each benchmark's repetitions (ms), by build and name.
def leidos(build):
    tiempos = {}
    for archivo in sorted(glob.glob(f"{sys.argv[1]}/{build}-*.json")):
        for b in json.load(open(archivo))["benchmarks"]:
            if b.get("run_type") == "iteration":
                t = b["real_time"] * {"ns": 1e-6, "us": 1e-3, "ms": 1, "s": 1e3}[b["time_unit"]]
                tiempos.setdefault(b["run_name"], []).append(t)
    return tiempos


tiempos, antes = leidos("after"), leidos("before")
REGRESION = 1.2  # after / before, measured in turns in the same run
missed = 0


def frente_a_antes(nombre, valor, de_antes):
    """The text after a figure that compares it with the build before's, counting a miss."""
    global missed
    if not antes or de_antes is None:
        return ""
    r = valor / de_antes
    missed += r > REGRESION
    return f"; before {de_antes:.3f}, after / before {r:.2f} (goal <= {REGRESION:g}{', MISSED' if r > REGRESION else ''})"


def figura(texto, nombre, meta, por_que):
    """One line: the median time of `nombre`, in ms and in frames, against a goal in ms."""
    global missed
    if nombre not in tiempos:
        return
    t = statistics.median(tiempos[nombre])
    missed += t > meta
    de_antes = statistics.median(antes[nombre]) if nombre in antes else None
    print(f"{texto}: {t:.3f} ms = {t / FRAME:.3f} frame (goal <= {meta:.3g} ms, {por_que}"
          f"{', MISSED' if t > meta else ''}; fastest {min(tiempos[nombre]):.3f} ms)"
          + frente_a_antes(nombre, t, de_antes))


def cociente(texto, a, b, meta):
    """One line: the ratio of two medians against a goal."""
    global missed
    if a not in tiempos or b not in tiempos:
        return
    r = statistics.median(tiempos[a]) / statistics.median(tiempos[b])
    missed += r > meta
    de_antes = statistics.median(antes[a]) / statistics.median(antes[b]) if a in antes and b in antes else None
    print(f"{texto}: {r:.2f} (goal <= {meta:g}{', MISSED' if r > meta else ''};"
          f" fastest {min(tiempos[a]) / min(tiempos[b]):.2f})" + frente_a_antes(a, r, de_antes))


# A new game answers the click on the shuffle button: an answer within 0.1 s
# (six frames) is one a player takes as immediate.
for forma in range(8):
    figura(f"new game, largest puzzle of shape {forma}, off screen", f"BM_JuegoNuevoFueraDePantalla/{forma}", 100,
           "an answer within 0.1 s")
for forma in range(8):
    figura(f"new game, largest puzzle of shape {forma}, in an offscreen-platform window",
           f"BM_JuegoNuevoVentana/{forma}", 100, "an answer within 0.1 s")
# The window's showing of the dealt pieces one by one costs no more than the
# deal itself. Shape 3 comes nearest: its largest puzzle deals the most
# pieces (900; 400 or 800 for the others), each shown once, while the deal's
# own work follows the picture's area, the same for every shape.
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
sys.exit(1 if missed else 0)
EOF
