#!/bin/bash
# measure-startup.sh [BUILD_DIR...]: how fast the installed program starts
# and how much memory and processor it takes, on its own Xvfb display.
#
# Each build is installed into a temporary folder, which is the program's
# work folder, holding the settings and a saved moving-pieces game, written
# with the end-to-end tests' file code: the program starts as for a
# returning player, straight to the table. Three games are measured: 3 x 3
# of an 800 x 600 JPEG; 15 x 15 cells of triangles (900 pieces) with a full
# recorder (1424 moves); and the same without its recorder, which tells the
# recorder's share from the pieces'. A first run of each, not counted, fills
# the system's caches. Each measured run times the program from its start to
# the moment the table's window is painted (tools/scripts/startup_run.py
# stamps the X server's reports of the window's map and of the drawing on
# the screen): printed whole, as what the player waits from the launch, and
# as the headline figure minus the splash screen's wait, which is 1500 ms by
# design (at the neutral speed the splash sets), the part the program's own
# work takes. The processor time the program used up to the paint (user and
# system, from /proc, in 10 ms ticks) is set against the headline time:
# near 1 means the start-up is bound by the processor, not by waiting. Peak memory is the
# process's VmHWM once the table is up. For each build and game prints the
# median of 7 runs of the time and of the processor time, and the highest
# peak; with several builds their runs take turns, so that they share the
# machine's load.
#
# Ratios are taken run by run, the two starts of a ratio following each
# other so that they meet the same load, and their median printed: the
# large game's start over the small one's, and, given a second build, each
# figure of the first build (time, processor time; the peaks are the highest
# of each) over the second's, held to at most 1.2 (a start slower than the
# build before by more than two builds of the same code differ by on a
# shared machine). Exits 1 when a goal is missed.
set -euo pipefail

builds=("${@:-build}")
runs=7
splash_ms=1500
table_min_width=800 # the table covers the screen; the splash and the message boxes are narrower
games=(small large bare)
declare -A game_name=([small]="9 pieces" [large]="900 pieces, 1424 recorded moves"
    [bare]="900 pieces, no recorder")

for tool in Xvfb xdotool python3; do
    command -v "$tool" > /dev/null || {
        echo "measure-startup: $tool is missing (tools/scripts/install-deps.sh installs it)" >&2
        exit 1
    }
done
for build in "${builds[@]}"; do
    [ -f "$build/cmake_install.cmake" ] || {
        echo "measure-startup: $build is not a build folder" >&2
        exit 1
    }
done

scripts=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/tnf-startup.XXXXXX")
xvfb_pid=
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
    stop "$xvfb_pid"
    rm -rf "$work"
}
trap cleanup EXIT

# One program folder per build and game.
for b in "${!builds[@]}"; do
    for game in "${games[@]}"; do
        cmake --install "${builds[$b]}" --prefix "$work/$b-$game" > /dev/null
        PYTHONPATH="$scripts/../e2e" python3 - "$work/$b-$game" "$game" << 'EOF_PY'
import random
import sys
from pathlib import Path
import tanif_e2e as e2e

prefix, game = Path(sys.argv[1]), sys.argv[2]
folder = str(prefix / "Imagenes") + "/"
picture = ["/", folder, "Atardecer.jpg", folder + "Atardecer.jpg"]
e2e.write_settings(prefix, 21)
if game == "small":
    cell_w, cell_h = 400 // 3, 300 // 3
    slots = [(450 + (i % 3) * 140, 20 + (i // 3) * 120) for i in range(9)]
    pieces = [dict(X=slots[(i * 4) % 9][0], Y=slots[(i * 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w,
                   YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0) for i in range(9)]
    e2e.write_state(e2e.state_file(prefix, 21), picture,
                    e2e.default_header(JuegoActual=21, ZoomImagen=50, AnchoImagenReal=800, AltoImagenReal=600,
                                       NumPiezas=9, PiezasPorLado=3),
                    pieces, list(range(1, 10)))
else:
    # Triangles, four a cell: cells of 53 x 40 (an odd width, an even height).
    side, cell_w, cell_h, count, moves = 15, 53, 40, 900, 1424
    rng = random.Random(33)
    pieces = [dict(X=rng.randrange(0, 760), Y=rng.randrange(0, 560), Giro=rng.randrange(4), Volteo=0,
                   XFinal=(i // 4) % side * cell_w, YFinal=(i // 4) // side * cell_h, GiroFinal=0, VolteoFinal=0)
              for i in range(count)]
    order = list(range(1, count + 1))
    rng.shuffle(order)
    recorded = [dict(NumPieza=rng.randrange(1, count + 1), XAntes=rng.randrange(0, 760), YAntes=rng.randrange(0, 560),
                     GiroAntes=rng.randrange(4), VolteoAntes=0, XDespues=rng.randrange(0, 760),
                     YDespues=rng.randrange(0, 560), GiroDespues=rng.randrange(4), VolteoDespues=0)
                for _ in range(moves)]
    e2e.write_state(e2e.state_file(prefix, 21), picture,
                    e2e.default_header(JuegoActual=21, ZoomImagen=100, AnchoImagenReal=800, AltoImagenReal=600,
                                       NumPiezas=count, PiezasPorLado=side, FormaPiezas=3,
                                       PosGrabacion=moves if game == "large" else 0),
                    pieces, order, recorded if game == "large" else [])
EOF_PY
    done
done

# A display of our own: the first free number from 50 to 99.
for n in $(seq 50 99); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 1024x768x24 -nolisten tcp -noreset > /dev/null 2>&1 &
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

# Fontconfig's caches, of our own. Run as root, fontconfig reads and writes
# the system's cache folder (/var/cache/fontconfig), which every program on
# the machine shares. A program run under a frozen clock that fakes files'
# times too (libfaketime, as same_output.py runs the diagnostic tool) sees
# every font folder made at that moment, finds those caches out of date and
# writes them again with that date; every program then started without it
# finds them out of date in turn, reads all the font files again (150-300
# ms) and writes them back, until the next such run. Starts measured on such
# a machine are swamped by that work, coming and going. So the program reads
# the system's font configuration with one cache folder only, in the work
# folder, filled here before any start and touched by no other program: the
# same fonts, chosen the same way.
fonts_conf=${FONTCONFIG_FILE:-/etc/fonts/fonts.conf}
font_cache=$work/fontconfig
if [ -r "$fonts_conf" ] && command -v fc-cache > /dev/null; then
    conf_dir=$(cd "$(dirname "$fonts_conf")" && pwd)
    # Includes by a relative name are found beside the system's file.
    sed -e '/<cachedir/d' \
        -e "s#<include\([^>]*\)>\([^/~<][^<]*\)</include>#<include\1>$conf_dir/\2</include>#" \
        -e "s#</fontconfig>#<cachedir>$font_cache</cachedir>\n</fontconfig>#" "$fonts_conf" > "$work/fonts.conf"
    export FONTCONFIG_FILE=$work/fonts.conf
    fc-cache > /dev/null 2>&1 || true
else
    echo "measure-startup: no fontconfig configuration or fc-cache; fontconfig's shared caches are used," \
        "and a start that finds them out of date reads the fonts again" >&2
fi
# cache_state: the private caches' names and times, to tell whether a start rebuilt them.
cache_state() { ls -l --time-style=full-iso "$font_cache" 2> /dev/null || true; }

# One start: "mapped painted cpu peak" (startup_run.py).
launch() {
    python3 "$scripts/startup_run.py" "$work/$1/tanif33" "$table_min_width"
}

for b in "${!builds[@]}"; do
    for game in "${games[@]}"; do launch "$b-$game" > /dev/null; done
done
declare -A times waits cpus peaks
caches_before=$(cache_state)
for run in $(seq "$runs"); do
    for b in "${!builds[@]}"; do
        for game in "${games[@]}"; do
            read -r _ painted cpu peak < <(launch "$b-$game")
            times[$b-$game]+="$((painted - splash_ms)) "
            waits[$b-$game]+="$painted "
            cpus[$b-$game]+="$cpu "
            [ "$peak" -gt "${peaks[$b-$game]:-0}" ] && peaks[$b-$game]=$peak
        done
    done
done

[ "$(cache_state)" = "$caches_before" ] || echo "measure-startup: fontconfig rebuilt its caches during" \
    "the measured starts (the fonts changed?); the figures include that work" >&2

median() { printf '%s\n' $1 | sort -n | sed -n "$(((runs + 1) / 2))p"; }
# ratios A B: the run-by-run ratios of two lists of figures.
ratios() { paste -d ' ' <(printf '%s\n' $1) <(printf '%s\n' $2) | awk '{ printf "%.3f\n", ($2 > 0 ? $1 / $2 : 0) }'; }
missed=0
# goal TEXT RATIOS LIMIT: prints the median of the ratios against its limit.
goal() {
    local m
    m=$(median "$2")
    echo "  $1: $m (median of the runs' ratios: $(echo $2); goal <= $3$(awk -v m="$m" -v g="$3" \
        'BEGIN { if (m > g) print ", MISSED" }'))"
    awk -v m="$m" -v g="$3" 'BEGIN { exit !(m > g) }' && missed=1
    return 0
}
for b in "${!builds[@]}"; do
    echo "${builds[$b]}:"
    for game in "${games[@]}"; do
        t=$(median "${times[$b-$game]}")
        c=$(median "${cpus[$b-$game]}")
        echo "  ${game_name[$game]}: start-up to the painted table $t ms (median of $runs runs, the ${splash_ms} ms" \
            "splash wait excluded; all: ${times[$b-$game]% })"
        echo "  ${game_name[$game]}: what the player waits, launch to the painted table, splash included:" \
            "$(median "${waits[$b-$game]}") ms (median; all: ${waits[$b-$game]% })"
        echo "  ${game_name[$game]}: processor time to the paint $c ms (median; all: ${cpus[$b-$game]% })," \
            "$(awk -v c="$c" -v t="$t" 'BEGIN { printf "%.2f", (t > 0 ? c / t : 0) }') x the start-up without the wait"
        echo "  ${game_name[$game]}: peak memory $((${peaks[$b-$game]} / 1024)) MB (highest VmHWM of the $runs runs)"
    done
    r=$(ratios "${times[$b-large]}" "${times[$b-small]}")
    echo "  the large game's start / the small one's: $(median "$r") (median of the runs' ratios: $(echo $r))"
    r=$(ratios "${times[$b-large]}" "${times[$b-bare]}")
    echo "  the large game's start / the same without its recorder: $(median "$r") (median of the runs' ratios:" \
        "$(echo $r))"
done
if [ "${#builds[@]}" -gt 1 ]; then
    echo "${builds[0]} / ${builds[1]}, run by run:"
    for game in "${games[@]}"; do
        goal "${game_name[$game]}: start-up" "$(ratios "${times[0-$game]}" "${times[1-$game]}")" 1.2
        goal "${game_name[$game]}: processor time" "$(ratios "${cpus[0-$game]}" "${cpus[1-$game]}")" 1.2
        peak=$(ratios "${peaks[0-$game]}" "${peaks[1-$game]}")
        echo "  ${game_name[$game]}: peak memory $peak (the highest peaks'; goal <= 1.2$(awk -v m="$peak" \
            'BEGIN { if (m > 1.2) print ", MISSED" }'))"
        awk -v m="$peak" 'BEGIN { exit !(m > 1.2) }' && missed=1
    done
fi
exit $missed
