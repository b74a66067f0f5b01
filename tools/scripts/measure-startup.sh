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
# system, of all its threads, from /proc) is set against the headline time:
# near 1 means the start-up is bound by the processor, not by waiting. Peak memory is the
# process's VmHWM once the table is up. For each build and game prints the
# median of the runs of the time and of the processor time, and the highest
# peak.
#
# Ratios are taken run by run and their median printed with its
# spread: the large game's start over the small one's and over the same
# without its recorder, and, given a second build, each figure of the first
# build (time, processor time, peak memory) over the second's, held to at
# most 1.2 (a start slower than the build before by more than two builds of
# the same code differ by on a shared machine). RUNS (default 9) sets the
# rounds. In a round both builds start at once, each on its own Xvfb
# display, so that they meet the same load at the same moment. The first
# display is the number TANIF33_E2E_DISPLAY names, or one Xvfb picks itself
# among those no server holds; the second is always Xvfb's pick. Exits 0 when all passes, 1 on a
# regression, 3 when nothing failed but a comparison was too noisy to judge
# (tools/scripts/bench_pairs.py).
set -euo pipefail

builds=("${@:-build}")
# GAMES (default all three) chooses the games: small, large, bare.
IFS=, read -r -a games <<< "${GAMES:-small,large,bare}"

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
trap 'rm -rf "$work"' EXIT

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

export HOME=$work/home XDG_RUNTIME_DIR=$work/run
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

# The first build's starts and the second's in random order, the report and the
# verdict: startup_run.py.
python3 "$scripts/startup_run.py" --work "$work" --builds "${#builds[@]}" --names "${builds[@]}" \
    --games "$(IFS=,; echo "${games[*]}")" --runs "${RUNS:-9}" --splash-ms 1500 \
    --min-width 800 --font-cache "$font_cache"
