"""The speed of the table as the player meets it: the installed program in a
real X window (Xvfb), driven by real pointer events (xdotool), and the table
benchmarks run in a real X window beside it.

tools/scripts/bench-window.sh builds, installs and runs this; see there.

What is measured, and how:

- The installed program: a new game of the largest puzzle of each shape
  (the panel's shuffle button on a saved game of that shape), one drag step
  and a whole pick, drag and drop on a shuffled 9-piece and 900-piece table.
  Each figure is the CPU time of the game process, all its threads, from the
  gesture until the process is idle again (no more than 1 % of a processor
  for a quarter of a second), less the idle process's own rate over the same
  time. The X server's CPU time over the same span is printed beside it.
- mesa_bench, the table benchmarks, with its windows on the same Xvfb
  display (QT_QPA_PLATFORM=xcb): the new game with and without the per-piece
  shows, as the benchmark measures them (wall time of the calls, and the
  CPU time of its thread).

Every figure of the installed program is also given as a share of the
16.7 ms a 60 Hz screen shows each frame for, and each is held to a goal that
says what the player needs (see GOALS); the exit status is 1 when a median
misses its goal. With a second build (--base) every figure is measured on
both, turn by turn in the same run, and the ratio after / before of each
figure is held to REGRESSION as well: the goals above are ceilings of what
the player needs, far above what the game takes, and would let a build
several times slower than the one before pass.
"""

import argparse
import json
import os
import random
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import tanif_e2e as e2e  # noqa: E402

PICTURE_W, PICTURE_H = 1024, 768
SHAPES = range(8)
PER_CELL = [1, 1, 1, 4, 2, 2, 2, 2]
FRAME = 1000 / 60  # ms: what a 60 Hz screen shows each frame for

# The goals, in ms of the game's CPU, and why:
# - a new game answers the click on the shuffle button within 0.1 s (six
#   frames), which a player takes as immediate; its CPU time is what the
#   machine cannot hide;
# - a drag step: a mouse reports a move every 8 ms or sooner, two a frame;
#   a step within a tenth of a frame keeps the game to a fifth of a
#   processor while the piece follows the pointer;
# - a pick, ten steps and a drop: twelve events over at least eleven pointer
#   moves (88 ms at the quickest pace here) within two frames, which keeps
#   the game below a third of a processor through the gesture.
GOALS = {"new": 100, "step": FRAME / 10, "whole": 2 * FRAME}
# Against the build before, measured turn by turn in the same run: what two
# builds of the same code differ by on a shared machine, and no more.
REGRESSION = 1.2
NAMES = ["Cuadrados", "Curvados", "Irregulares", "Triángulos", "Diagonales", "Rombos", "Hexágonos", "Tiras"]


def side_of(shape):
    """The most pieces a side the game allows for a shape."""
    return 15 if shape == 3 else 20


def cell_of(real_w, real_h, zoom, side, shape):
    """The cell of a moving-pieces puzzle, as the game computes it."""
    w, h = (real_w * zoom // 100) // side, (real_h * zoom // 100) // side
    if shape == 1:
        w -= 1 - w % 2
        h -= 1 - h % 2
    elif shape == 3:
        w -= 1 - w % 2
        h -= h % 2
    return w, h


# --- measuring -------------------------------------------------------------------


def cpu_ns(pid):
    """The CPU time of a process, all its threads, in nanoseconds."""
    total = 0
    for task in Path("/proc/%d/task" % pid).iterdir():
        try:
            total += int((task / "schedstat").read_text().split()[0])
        except (OSError, ValueError, IndexError):
            pass  # a thread that just ended
    return total


class Meter:
    """Measures gestures on a running program by the CPU time they cost."""

    QUIET = 0.25  # seconds without work that end a gesture
    IDLE_SHARE = 0.01  # what counts as no work

    def __init__(self, program, display):
        self.program, self.pid, self.server = program, program.proc.pid, display.proc.pid
        self.idle_rate = 0.0
        self.settle()
        self.idle_rate = self.rate(1.0)

    def rate(self, seconds):
        c0, t0 = cpu_ns(self.pid), time.monotonic()
        time.sleep(seconds)
        return (cpu_ns(self.pid) - c0) / (time.monotonic() - t0)

    def settle(self, timeout=60):
        """Waits until the program is idle; answers the moment it went idle
        and its CPU time then."""
        samples = [(time.monotonic(), cpu_ns(self.pid))]
        end = samples[0][0] + timeout
        while time.monotonic() < end:
            time.sleep(0.02)
            samples.append((time.monotonic(), cpu_ns(self.pid)))
            t, c = samples[-1]
            old = [s for s in samples if t - s[0] >= self.QUIET]
            if old and c - old[-1][1] <= self.IDLE_SHARE * 1e9 * (t - old[-1][0]) + self.idle_rate * (t - old[-1][0]):
                return old[-1]
        raise e2e.Failure("the program did not settle")

    def measure(self, gesture):
        """Runs `gesture` and answers (game CPU, X server CPU) in ms."""
        self.settle()
        c0, s0, t0 = cpu_ns(self.pid), cpu_ns(self.server), time.monotonic()
        gesture()
        t1, c1 = self.settle()
        s1 = cpu_ns(self.server)
        return (c1 - c0 - self.idle_rate * (t1 - t0)) / 1e6, (s1 - s0) / 1e6


def xdotool(program, *commands):
    """One xdotool run of several chained commands."""
    program.xdotool(*commands)


# --- the saved games ------------------------------------------------------------


def picture(folder):
    """A 1024 x 768 JPEG with detail everywhere, as a photo has."""
    path = Path(folder) / "Imagenes" / "Prueba1024.jpg"
    if not path.exists():
        subprocess.run(["convert", "-seed", "33", "-size", "%dx%d" % (PICTURE_W, PICTURE_H), "plasma:fractal",
                        str(path)], check=True)
    return path


def write_game(prefix, shape, side, real, zoom, pieces, order):
    folder = str(Path(prefix) / "Imagenes") + "/"
    name = real.name
    e2e.write_settings(prefix, 21)
    w, h = cell_of(*real_size(real), zoom, side, shape)
    header = e2e.default_header(JuegoActual=21, ZoomImagen=zoom, AnchoImagenReal=real_size(real)[0],
                                AltoImagenReal=real_size(real)[1], NumPiezas=len(pieces), PiezasPorLado=side,
                                FormaPiezas=shape)
    e2e.write_state(e2e.state_file(prefix, 21), ["/", folder, name, folder + name], header, pieces, order)
    return w, h


def real_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", str(path)], check=True, capture_output=True, text=True)
    w, h = out.stdout.split()
    return int(w), int(h)


def pieces_of(shape, side, cell, places):
    """Pieces of a puzzle, each at the place `places` gives its index."""
    w, h = cell
    pieces = []
    for i in range(side * side * PER_CELL[shape]):
        k = i // PER_CELL[shape]
        x, y = places(i)
        pieces.append(dict(X=x, Y=y, Giro=0, Volteo=0, XFinal=k % side * w, YFinal=k // side * h, GiroFinal=0,
                           VolteoFinal=0))
    return pieces


def new_game_state(prefix, shape):
    """The largest puzzle of a shape, assembled: the shuffle button deals it."""
    real = picture(prefix)
    side = side_of(shape)
    cell = cell_of(PICTURE_W, PICTURE_H, 100, side, shape)
    pieces = pieces_of(shape, side, cell, lambda i: (0, 0))
    for p in pieces:
        p["X"], p["Y"] = p["XFinal"], p["YFinal"]
    write_game(prefix, shape, side, real, 100, pieces, list(range(1, len(pieces) + 1)))


# Where the dragged piece lies on the screen (the table is not scrolled).
DRAG_AT = (300, 300)


def drag_state(prefix, big):
    """A shuffled table: 3 x 3 squares of 133 x 100 of an 800 x 600 picture,
    or 900 triangles of 67 x 50 of the 1024 x 768 one. The pieces lie at
    random (the same every run) over the table; the pieces of the first cell
    lie on top of all, their box's top-left corner at DRAG_AT, so that a
    press there lifts one of them."""
    if big:
        real, zoom, shape, side = picture(prefix), 100, 3, 15
    else:
        real, zoom, shape, side = Path(prefix) / "Imagenes" / "Atardecer.jpg", 50, 0, 3
    rw, rh = real_size(real)
    cell = cell_of(rw, rh, zoom, side, shape)
    table_w, table_h = rw * zoom // 100 + 200, rh * zoom // 100 + 200
    rnd = random.Random(33)
    top = PER_CELL[shape]

    def place(i):
        if i < top:
            return DRAG_AT
        return rnd.randint(1, table_w - cell[0]), rnd.randint(1, table_h - cell[1])

    pieces = pieces_of(shape, side, cell, place)
    write_game(prefix, shape, side, real, zoom, pieces, list(range(1, len(pieces) + 1)))
    return cell


# --- the installed program -----------------------------------------------------------


class Run:
    """One program folder of one build on the shared display."""

    def __init__(self, label, prefix, display, shots):
        self.label, self.prefix, self.display, self.shots = label, Path(prefix), display, shots

    def start(self, scenario):
        program = e2e.Program(self.prefix, self.display, self.shots, "%s-%s" % (self.label, scenario)).start()
        program.answer("Return")
        program.move(*e2e.ASIDE)
        return program, Meter(program, self.display)

    def new_games(self, shape, repeats):
        new_game_state(self.prefix, shape)
        program, meter = self.start("shape%d" % shape)
        try:
            x, y = e2e.panel_button(1)
            program.move(x, y)
            figures = [meter.measure(lambda: xdotool(program, "mousedown", 1, "sleep", 0.03, "mouseup", 1))
                       for _ in range(repeats)]
            program.shot("shape%d-dealt" % shape, settle=0.2)
        finally:
            program.stop()
        return figures

    def drags(self, big, steps, repeats, pace):
        """The drag figures with the pointer moving every `pace` ms."""
        cell = drag_state(self.prefix, big)
        program, meter = self.start("drag%d-%gms" % (900 if big else 9, pace))
        # Inside the pieces of the first cell, whichever lies on top there.
        x, y = DRAG_AT[0] + cell[0] // 2, DRAG_AT[1] + cell[1] // 4
        try:
            program.move(x, y)
            # One drag step: the piece lifted, the pointer goes to and fro.
            meter.measure(lambda: xdotool(program, "mousedown", 1))
            to_and_fro = []
            for i in range(steps):
                to_and_fro += ["sleep", pace / 1000, "mousemove", x + 5 * (i % 2 == 0), y - 3 * (i % 2 == 0)]
            step = [meter.measure(lambda: xdotool(program, *to_and_fro)) for _ in range(repeats)]
            step = [(a / steps, b / steps) for a, b in step]
            meter.measure(lambda: xdotool(program, "mousemove", x, y, "mouseup", 1))
            # Pick, ten steps of (5, -3) and drop; the next one brings it back.
            whole = []
            for r in range(repeats):
                sign = 1 if r % 2 == 0 else -1
                x0, y0 = (x, y) if sign > 0 else (x + 50, y - 30)
                gesture = ["mousemove", x0, y0, "mousedown", 1]
                for i in range(1, 11):
                    gesture += ["sleep", pace / 1000, "mousemove", x0 + sign * 5 * i, y0 - sign * 3 * i]
                gesture += ["sleep", pace / 1000, "mouseup", 1]
                whole.append(meter.measure(lambda: xdotool(program, *gesture)))
            program.shot("drag%d-%gms-dropped" % (900 if big else 9, pace), settle=0.2)
        finally:
            program.stop()
        return step, whole


# --- the benchmarks in the real window ---------------------------------------------------


def run_bench(binary, display, filter_, repetitions, kind="real_time"):
    """Times of each benchmark's repetitions (ns), by name: `kind` real_time
    (wall time) or cpu_time (the benchmark thread's CPU time)."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb")
        subprocess.run([str(binary), "--benchmark_filter=" + filter_, "--benchmark_repetitions=%d" % repetitions,
                        "--benchmark_out=" + out.name, "--benchmark_out_format=json"], env=env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times = {}
        for b in json.load(open(out.name))["benchmarks"]:
            if b.get("run_type") == "iteration":
                t = b[kind] * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
                times.setdefault(b["run_name"], []).append(t)
        return times


# --- the report -------------------------------------------------------------------------


def median(values):
    return statistics.median(values) if values else float("nan")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the installed program folder")
    parser.add_argument("--bench", required=True, help="its mesa_bench")
    parser.add_argument("--base-prefix", help="the installed program of a build to compare with")
    parser.add_argument("--base-bench", help="that build's mesa_bench")
    parser.add_argument("--repeats", type=int, default=5)
    parser.add_argument("--steps", type=int, default=100, help="drag steps per measured run")
    parser.add_argument("--paces", default="12,8",
                        help="the pointer's pauses between drag steps, in ms (a mouse reports every 8 ms or less)")
    parser.add_argument("--shots", default=tempfile.gettempdir(), help="where the screenshots go")
    parser.add_argument("--parts", default="new,drag,bench",
                        help="what to measure: new (new games), drag (drag steps), bench (the benchmarks)")
    args = parser.parse_args()
    e2e.need_tools()

    builds = [("after", args.prefix, args.bench)]
    if args.base_prefix:
        builds.insert(0, ("before", args.base_prefix, args.base_bench))

    with e2e.Display() as display:
        runs = {label: Run(label, prefix, display, args.shots) for label, prefix, _ in builds}
        results = {label: {} for label in runs}
        # Turn by turn, so that both builds meet the same load of the machine.
        parts = args.parts.split(",")
        for shape in SHAPES if "new" in parts else ():
            for label, run in runs.items():
                results[label][("new", shape)] = run.new_games(shape, args.repeats)
        paces = [float(p) for p in args.paces.split(",")]
        for big in (False, True) if "drag" in parts else ():
            for pace in paces:
                for label, run in runs.items():
                    step, whole = run.drags(big, args.steps, args.repeats, pace)
                    results[label][("step", big, pace)] = step
                    results[label][("whole", big, pace)] = whole
        window = {"wall": {}, "CPU": {}}
        window_filter = "BM_JuegoNuevoVentana"
        for label, _, bench in builds if "bench" in parts else ():
            for kind, key in (("wall", "real_time"), ("CPU", "cpu_time")):
                window[kind][label] = run_bench(bench, display, window_filter, args.repeats, key)

    missed = []

    def line(text, key, goal):
        if key not in results["after"]:
            return
        after = results["after"][key]
        game, server = median([a for a, _ in after]), median([b for _, b in after])
        out = "%s: %.2f ms CPU = %.3f frame (X server %.2f ms; goal <= %.3g ms%s)" % (
            text, game, game / FRAME, server, goal, "" if game <= goal else ", MISSED")
        if game > goal:
            missed.append(text)
        if "before" in results:
            before = median([a for a, _ in results["before"][key]])
            server_before = median([b for _, b in results["before"][key]])
            change = game / before
            out += "; before %.2f ms (X server %.2f ms), after / before %.2f (goal <= %g%s)" % (
                before, server_before, change, REGRESSION, "" if change <= REGRESSION else ", MISSED")
            if change > REGRESSION:
                missed.append(text)
        print(out)

    if results["after"]:
        print("The installed program in a real X window (Xvfb): CPU time of the game process, median of %d" %
              args.repeats)
    for shape in SHAPES:
        n = side_of(shape) ** 2 * PER_CELL[shape]
        line("new game, shape %d (%s, %d pieces)" % (shape, NAMES[shape], n), ("new", shape), GOALS["new"])
    for big in (False, True):
        n = 900 if big else 9
        for pace in paces if "drag" in parts else ():
            line("drag step, %d-piece table, pointer every %g ms" % (n, pace), ("step", big, pace), GOALS["step"])
            line("pick + 10 steps + drop, %d-piece table, pointer every %g ms" % (n, pace), ("whole", big, pace),
                 GOALS["whole"])

    def ratio(kind, text, a, b, goal):
        figures = {}
        for label, t in window[kind].items():
            if a in t and b in t:
                figures[label] = median(t[a]) / median(t[b])
        if "after" not in figures:
            return
        r = figures["after"]
        out = "%s: %.2f (goal <= %g%s)" % (text, r, goal, "" if r <= goal else ", MISSED")
        if r > goal:
            missed.append(text)
        if "before" in figures:
            change = median(window[kind]["after"][a]) / median(window[kind]["before"][a])
            out += "; before %.2f; %s after / before %.2f (goal <= %g%s)" % (
                figures["before"], kind, change, REGRESSION, "" if change <= REGRESSION else ", MISSED")
            if change > REGRESSION:
                missed.append(text)
        print(out)

    for kind, what in (("wall", "wall time"), ("CPU", "CPU time of the benchmark's thread")):
        if not window[kind]:
            continue
        print("The table benchmarks in a real X window (Xvfb), %s, median of %d" % (what, args.repeats))
        for shape in SHAPES:
            ratio(kind, "new game, shape %d, in the window / the same without the per-piece shows" % shape,
                  "BM_JuegoNuevoVentana/%d" % shape, "BM_JuegoNuevoVentanaSinCajas/%d" % shape, 2)
    return 1 if missed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except e2e.Failure as failure:
        print("bench-window: %s" % failure, file=sys.stderr)
        sys.exit(1)
