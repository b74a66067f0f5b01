#!/usr/bin/env bash
# Builds and runs the table's benchmarks (bench/mesa_bench.cpp) and prints
# each speed figure as one ratio a line, beside the goal it is held to.
# BUILD_DIR (default build-bench) and BUILD_TYPE (default RelWithDebInfo)
# choose the build; extra arguments go to the benchmark program.
set -euo pipefail
cd "$(dirname "$0")/../.."
BUILD=${BUILD_DIR:-build-bench}
export QT_QPA_PLATFORM=offscreen
cmake -S . -B "$BUILD" -DTANIF33_BENCH=ON -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
cmake --build "$BUILD" -j "${JOBS:-3}" --target mesa_bench >/dev/null
json=$(mktemp)
trap 'rm -f "$json"' EXIT
# Every benchmark is repeated, and the median of its repetitions stands for
# it: other work on the machine slows some repetitions, and the fastest one
# is the luckiest, not the usual. The fastest is printed beside each ratio,
# so a noisy run shows as one.
"$BUILD/bench/mesa_bench" --benchmark_repetitions=${REPETITIONS:-9} \
  --benchmark_out="$json" --benchmark_out_format=json "$@" >/dev/null 2>&1
python3 - "$json" <<'EOF'
import json, statistics, sys

# Times of each benchmark's repetitions, by name.
tiempos = {}
for b in json.load(open(sys.argv[1]))["benchmarks"]:
    if b.get("run_type") == "iteration":
        t = b["real_time"] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
        tiempos.setdefault(b["run_name"], []).append(t)

def cociente(texto, a, b, meta):
    if a not in tiempos or b not in tiempos:
        return
    r = statistics.median(tiempos[a]) / statistics.median(tiempos[b])
    rapidas = min(tiempos[a]) / min(tiempos[b])
    print(f"{texto}: {r:.2f} (goal <= {meta}{'' if r <= meta else ', MISSED'}; fastest {rapidas:.2f})")

for forma in range(8):
    cociente(f"new game, shape {forma}, in the window / the same without the per-piece shows",
             f"BM_JuegoNuevoVentana/{forma}", f"BM_JuegoNuevoVentanaSinCajas/{forma}", 2)
for forma in range(8):
    cociente(f"new game, shape {forma}, in the window / a memcpy of the table",
             f"BM_JuegoNuevoVentana/{forma}", "BM_CopiaMesa", 100)
for forma in range(8):
    cociente(f"new game, shape {forma}, off screen / a memcpy of the table",
             f"BM_JuegoNuevoFueraDePantalla/{forma}", "BM_CopiaMesa", 100)
for forma in range(8):
    cociente(f"hover + lift + step + drop through the handlers, shuffled largest puzzle of shape {forma}"
             " / a memcpy of the piece's two boxes",
             f"BM_CogeArrastraSuelta/{forma}", f"BM_CopiaDosCajas/{forma}", 10)
for forma in range(8):
    cociente(f"the same in the window, shape {forma} / a memcpy of the piece's two boxes",
             f"BM_CogeArrastraSueltaVentana/{forma}", f"BM_CopiaDosCajas/{forma}", 10)
cociente("drag step in the window / the repaint of the two boxes alone",
         "BM_PasoVentana", "BM_RepintaDosCajasVentana", 5)
cociente("drag step of the largest piece, off screen / a memcpy of its two boxes",
         "BM_PasoPiezaMayor", "BM_CopiaDosCajasPiezaMayor", 5)
cociente("drag step of the largest piece through the move handler, off screen / a memcpy of its two boxes",
         "BM_PasoPiezaMayorManejador", "BM_CopiaDosCajasPiezaMayor", 5)
EOF
