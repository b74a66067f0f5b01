#!/bin/bash
# measure-startup.sh [BUILD_DIR]: how fast the installed program starts and
# how much memory it takes, on its own Xvfb display.
#
# The build is installed into a temporary folder, which is the program's
# work folder, holding the settings and a saved moving-pieces game (3 x 3 of
# an 800 x 600 JPEG), written with the end-to-end tests' file code: the
# program starts as for a returning player, straight to the table. A first
# run, not counted, fills the system's caches. Each measured run times it from
# its start to the moment the window system maps the table's window (an X
# client watching the root window stamps the events), minus the splash
# screen's wait, which is 1500 ms by design (a busy wait of fixed length at
# the neutral speed the splash sets). Peak memory is the process's VmHWM
# once the table is up. Prints two lines: the median of 7 times, and the
# highest peak of the 7 runs.
set -euo pipefail

build=${1:-build}
runs=7
splash_ms=1500
table_min_width=800 # the table covers the screen; the splash and the message boxes are narrower

for tool in Xvfb xev xdotool stdbuf; do
    command -v "$tool" > /dev/null || {
        echo "measure-startup: $tool is missing (tools/scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done
[ -f "$build/cmake_install.cmake" ] || {
    echo "measure-startup: $build is not a build folder" >&2
    exit 1
}

work=$(mktemp -d "${TMPDIR:-/tmp}/tnf-startup.XXXXXX")
xvfb_pid=
watch_pid=
program_pid=
stop() { # stop PID: SIGTERM, then SIGKILL if it lingers
    local pid=$1
    [ -n "$pid" ] && kill -0 "$pid" 2> /dev/null || return 0
    kill "$pid" 2> /dev/null || true
    for _ in $(seq 50); do
        kill -0 "$pid" 2> /dev/null || return 0
        sleep 0.1
    done
    kill -9 "$pid" 2> /dev/null || true
}
cleanup() {
    stop "$program_pid"
    stop "$watch_pid"
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$work/Tanif33" > /dev/null
program=$work/Tanif33/tanif33
PYTHONPATH="$(dirname "$0")/../e2e" python3 - "$work/Tanif33" << 'EOF_PY'
import sys
from pathlib import Path
import tanif_e2e as e2e

prefix = Path(sys.argv[1])
cell_w, cell_h = 400 // 3, 300 // 3
slots = [(450 + (i % 3) * 140, 20 + (i // 3) * 120) for i in range(9)]
pieces = [dict(X=slots[(i * 4) % 9][0], Y=slots[(i * 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w,
               YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0) for i in range(9)]
folder = str(prefix / "Imagenes") + "/"
e2e.write_settings(prefix, 21)
e2e.write_state(e2e.state_file(prefix, 21), ["/", folder, "Atardecer.jpg", folder + "Atardecer.jpg"],
                e2e.default_header(JuegoActual=21, ZoomImagen=50, AnchoImagenReal=800, AltoImagenReal=600,
                                   NumPiezas=9, PiezasPorLado=3),
                pieces, list(range(1, 10)))
EOF_PY

# A display of our own: the first free number from 50 to 99.
for n in $(seq 50 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp > /dev/null 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 100); do
        DISPLAY=:$n xdotool getdisplaygeometry > /dev/null 2>&1 && break
        kill -0 "$xvfb_pid" 2> /dev/null || break
        sleep 0.1
    done
    if kill -0 "$xvfb_pid" 2> /dev/null && DISPLAY=:$n xdotool getdisplaygeometry > /dev/null 2>&1; then
        export DISPLAY=:$n
        break
    fi
    stop "$xvfb_pid"
    xvfb_pid=
done
[ -n "$xvfb_pid" ] || {
    echo "measure-startup: no free X display between :50 and :99" >&2
    exit 1
}
export QT_QPA_PLATFORM=xcb HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir "$HOME" "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"

# Stamps every event of the root window's children with the wall clock (in
# seconds with a point, whatever the locale's decimal sign).
watch() {
    # xev's own pid is kept: once it ends, the stamping loop reads the end.
    stdbuf -oL xev -root -event substructure \
        > >(while IFS= read -r line; do printf '%s %s\n' "${EPOCHREALTIME/,/.}" "$line"; done > "$1") &
    watch_pid=$!
    sleep 0.3 # xev has selected the events
}

# The stamp of the first map of a window at least table_min_width wide
# (its width from its creation or its last configuration), if any.
table_mapped() {
    awk -v min="$table_min_width" '
        $2 ~ /Notify$/ { kind = $2 }
        {
            if (match($0, /window 0x[0-9a-f]+, \([-0-9]+,[-0-9]+\), width [0-9]+/)) {
                split(substr($0, RSTART, RLENGTH), f, /[ ,]+/)
                width[f[2]] = f[6]
            }
            if (kind == "MapNotify" && match($0, /event 0x[0-9a-f]+, window 0x[0-9a-f]+/)) {
                split(substr($0, RSTART, RLENGTH), f, /[ ,]+/)
                if (width[f[4]] + 0 >= min) { print $1; exit }
            }
        }' "$1"
}

# One start: sets start (the clock before the program runs) and mapped.
launch() {
    local events=$1
    watch "$events"
    start=${EPOCHREALTIME/,/.}
    (cd "$work/Tanif33" && exec "$program" > "$work/program.log" 2>&1) &
    program_pid=$!
    mapped=
    for _ in $(seq 600); do
        mapped=$(table_mapped "$events")
        [ -n "$mapped" ] && break
        kill -0 "$program_pid" 2> /dev/null || break
        sleep 0.1
    done
    [ -n "$mapped" ] || {
        echo "measure-startup: the table was not shown within a minute (a window before it?)" >&2
        cat "$work/program.log" >&2
        exit 1
    }
}

finish() {
    stop "$program_pid"
    program_pid=
    stop "$watch_pid"
    watch_pid=
}

launch "$work/events-0"
sleep 1
finish

times=()
peak_kb=0
for run in $(seq "$runs"); do
    launch "$work/events-$run"
    times+=("$(awk -v a="$start" -v b="$mapped" -v s="$splash_ms" 'BEGIN { printf "%d", (b - a) * 1000 - s }')")
    sleep 0.5 # the welcome message is up
    kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$program_pid/status" 2> /dev/null || echo 0)
    [ "${kb:-0}" -gt "$peak_kb" ] && peak_kb=$kb
    finish
done

median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n "$(((runs + 1) / 2))p")
echo "start-up to the shown table: $median ms (median of $runs runs, the ${splash_ms} ms splash wait excluded; all: ${times[*]})"
echo "peak memory: $((peak_kb / 1024)) MB (highest VmHWM of the $runs runs)"
