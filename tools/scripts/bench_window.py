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
says what the player needs (see GOALS).

With a second build (--base-prefix, --base-bench) each build's program runs
on an Xvfb display of its own, both started for each scenario, and the
gestures go to the one and the other in an order a coin decides each
round: a round is one gesture on each, milliseconds apart,
and its figure the ratio after / before of the game's CPU time. The
benchmarks run in rounds of one run of each program, in random order too, and
are compared by the CPU time of the benchmark's thread. Each comparison is
the median of its rounds' ratios with their spread, held to REGRESSION
(tools/scripts/bench_pairs.py: the spread, "too noisy to judge", the exit
status): the goals above are ceilings of what the player needs, far above
what the game takes, and would let a build several times slower than the
one before pass. The exit status is 0 when all passes, 1 on a regression
or a missed goal, 3 when nothing failed but a comparison was too noisy to
judge.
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

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import bench_pairs as pairs  # noqa: E402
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
    """The CPU time of a process, all its threads, those that have ended
    too, in nanoseconds: its CPU clock (clock_getcpuclockid's number for
    it), or the sum of its live threads' where that clock cannot be read."""
    try:
        return time.clock_gettime_ns(((~pid) << 3) | 2)  # the process's scheduler clock
    except OSError:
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
    """One program folder of one build on its display."""

    def __init__(self, label, prefix, display, shots):
        self.label, self.prefix, self.display, self.shots = label, Path(prefix), display, shots

    def start(self, scenario):
        program = e2e.Program(self.prefix, self.display, self.shots, "%s-%s" % (self.label, scenario)).start()
        program.answer("Return")
        program.move(*e2e.ASIDE)
        return program, Meter(program, self.display)


class Scenario:
    """The same scenario on every build at once, each program on its own
    display: `rounds(n, gesture)` measures n rounds of one gesture on each,
    in random order."""

    def __init__(self, runs, name):
        self.runs, self.name = runs, name
        self.started = {}

    def __enter__(self):
        try:
            for label, run in self.runs.items():
                self.started[label] = run.start(self.name)
        except BaseException:
            self.__exit__()
            raise
        return self

    def __exit__(self, *exc):
        for program, _ in self.started.values():
            program.stop()

    def each(self, act):
        """`act(program)` on every build's program, unmeasured."""
        for program, _ in self.started.values():
            act(program)

    def rounds(self, n, gesture):
        """{label: [(game ms, X server ms) of each round]}: `gesture(program,
        round)` measured on each program, in a new random order each round."""
        figures = {label: [] for label in self.started}
        for r in range(n):
            for label in pairs.in_random_order(self.started):
                program, meter = self.started[label]
                figures[label].append(meter.measure(lambda: gesture(program, r)))
        return figures

    def shot(self, step):
        for program, _ in self.started.values():
            program.shot(step, settle=0.2)


def new_games(runs, shape, repeats):
    for run in runs.values():
        new_game_state(run.prefix, shape)
    with Scenario(runs, "shape%d" % shape) as scenario:
        x, y = e2e.panel_button(1)
        scenario.each(lambda program: program.move(x, y))
        figures = scenario.rounds(repeats, lambda program, r: xdotool(program, "mousedown", 1, "sleep", 0.03,
                                                                      "mouseup", 1))
        scenario.shot("shape%d-dealt" % shape)
    return figures


def drags(runs, big, steps, repeats, pace):
    """The drag figures with the pointer moving every `pace` ms: ({label:
    step figures}, {label: whole-gesture figures})."""
    for run in runs.values():
        cell = drag_state(run.prefix, big)
    name = "drag%d-%gms" % (900 if big else 9, pace)
    with Scenario(runs, name) as scenario:
        # Inside the pieces of the first cell, whichever lies on top there.
        x, y = DRAG_AT[0] + cell[0] // 2, DRAG_AT[1] + cell[1] // 4
        scenario.each(lambda program: program.move(x, y))
        # One drag step: the piece lifted, the pointer goes to and fro.
        scenario.each(lambda program: xdotool(program, "mousedown", 1))
        to_and_fro = []
        for i in range(steps):
            to_and_fro += ["sleep", pace / 1000, "mousemove", x + 5 * (i % 2 == 0), y - 3 * (i % 2 == 0)]
        step = scenario.rounds(repeats, lambda program, r: xdotool(program, *to_and_fro))
        step = {label: [(a / steps, b / steps) for a, b in figures] for label, figures in step.items()}
        scenario.each(lambda program: xdotool(program, "mousemove", x, y, "mouseup", 1))

        # Pick, ten steps of (5, -3) and drop; the next round brings it back.
        def whole(program, r):
            sign = 1 if r % 2 == 0 else -1
            x0, y0 = (x, y) if sign > 0 else (x + 50, y - 30)
            gesture = ["mousemove", x0, y0, "mousedown", 1]
            for i in range(1, 11):
                gesture += ["sleep", pace / 1000, "mousemove", x0 + sign * 5 * i, y0 - sign * 3 * i]
            gesture += ["sleep", pace / 1000, "mouseup", 1]
            xdotool(program, *gesture)

        wholes = scenario.rounds(repeats, whole)
        scenario.shot(name + "-dropped")
    return step, wholes


# --- the benchmarks in the real window ---------------------------------------------------


def run_bench(binary, display, filter_, min_time=None):
    """One run of the benchmarks `filter_` picks: {"wall": {name: ns},
    "CPU": {name: ns}}, wall time and the benchmark thread's CPU time."""
    with tempfile.NamedTemporaryFile(suffix=".json") as out:
        env = dict(os.environ, DISPLAY=display.name, QT_QPA_PLATFORM="xcb")
        # The warm-up keeps the first benchmark from paying for the program's cold start.
        command = [str(binary), "--benchmark_filter=" + filter_, "--benchmark_out=" + out.name,
                   "--benchmark_out_format=json", "--benchmark_min_warmup_time=0.05"]
        if min_time:
            command.append("--benchmark_min_time=%g" % min_time)
        subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        times = {"wall": {}, "CPU": {}}
        for b in json.load(open(out.name))["benchmarks"]:
            if b.get("run_type") == "iteration":
                unit = {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[b["time_unit"]]
                times["wall"][b["run_name"]] = b["real_time"] * unit
                times["CPU"][b["run_name"]] = b["cpu_time"] * unit
        return times


# --- the report -------------------------------------------------------------------------


def median(values):
    return statistics.median(values) if values else float("nan")


class Displays:
    """One Xvfb display for each build. TANIF33_E2E_DISPLAY names the first
    one's number; Xvfb picks the others'."""

    def __init__(self, count):
        self.count, self.open = count, []

    def __enter__(self):
        wanted = os.environ.get("TANIF33_E2E_DISPLAY")
        try:
            for i in range(self.count):
                if i == 1 and wanted is not None:
                    del os.environ["TANIF33_E2E_DISPLAY"]
                self.open.append(e2e.Display().__enter__())
        except BaseException:
            self.__exit__()
            raise
        finally:
            if wanted is not None:
                os.environ["TANIF33_E2E_DISPLAY"] = wanted
        return self.open

    def __exit__(self, *exc):
        for display in self.open:
            display.__exit__()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the installed program folder")
    parser.add_argument("--bench", required=True, help="its mesa_bench")
    parser.add_argument("--base-prefix", help="the installed program of a build to compare with")
    parser.add_argument("--base-bench", help="that build's mesa_bench")
    parser.add_argument("--repeats", type=int, default=10, help="gestures measured on each build, or benchmark runs")
    parser.add_argument("--steps", type=int, default=100, help="drag steps per measured run")
    parser.add_argument("--paces", default="12,8",
                        help="the pointer's pauses between drag steps, in ms (a mouse reports every 8 ms or less)")
    parser.add_argument("--shapes", default="0,1,2,3,4,5,6,7", help="the shapes whose new game is measured")
    parser.add_argument("--min-time", type=float, help="each benchmark's least time a run, in seconds")
    parser.add_argument("--shots", default=tempfile.gettempdir(), help="where the screenshots go")
    parser.add_argument("--parts", default="new,drag,bench",
                        help="what to measure: new (new games), drag (drag steps), bench (the benchmarks)")
    args = parser.parse_args()
    e2e.need_tools()

    builds = [("after", args.prefix, args.bench)]
    if args.base_prefix:
        builds.append(("before", args.base_prefix, args.base_bench))
    parts = args.parts.split(",")
    shapes = [int(shape) for shape in args.shapes.split(",") if shape]
    paces = [float(p) for p in args.paces.split(",")]

    results = {label: {} for label, _, _ in builds}
    window = {kind: {label: [] for label, _, _ in builds} for kind in ("wall", "CPU")}
    with Displays(len(builds)) as displays:
        runs = {label: Run(label, prefix, display, args.shots)
                for (label, prefix, _), display in zip(builds, displays)}
        for shape in shapes if "new" in parts else ():
            for label, figures in new_games(runs, shape, args.repeats).items():
                results[label][("new", shape)] = figures
        for big in (False, True) if "drag" in parts else ():
            for pace in paces:
                step, whole = drags(runs, big, args.steps, args.repeats, pace)
                for label in runs:
                    results[label][("step", big, pace)] = step[label]
                    results[label][("whole", big, pace)] = whole[label]
        benches = {label: (bench, display) for (label, _, bench), display in zip(builds, displays)}
        for r in range(args.repeats) if "bench" in parts else ():
            for label in pairs.in_random_order(benches):
                times = run_bench(*benches[label], "BM_JuegoNuevoVentana", args.min_time)
                for kind in times:
                    window[kind][label].append(times[kind])

    def report(verdicts):
        compared = []

        def line(text, key, goal):
            if key not in results["after"]:
                return
            after = results["after"][key]
            game, server = median([a for a, _ in after]), median([b for _, b in after])
            out = "%s: %.2f ms CPU = %.3f frame (X server %.2f ms; goal <= %.3g ms%s)" % (
                text, game, game / FRAME, server, goal, "" if game <= goal else ", MISSED")
            if game > goal:
                verdicts.miss(text)
            if "before" in results:
                before = results["before"][key]
                change = pairs.ratios([a for a, _ in after], [a for a, _ in before])
                compared.append(pairs.paired([a for a, _ in after], [a for a, _ in before]))
                out += "; before %.2f ms (X server %.2f ms); game CPU after / before %s; X server after / before %s" % (
                    median([a for a, _ in before]), median([b for _, b in before]),
                    verdicts.judge(text, change, pairs.REGRESSION),
                    pairs.summary(pairs.ratios([b for _, b in after], [b for _, b in before])))
            print(out)

        if results["after"]:
            print("The installed program in a real X window (Xvfb): CPU time of the game process, median of %d" %
                  args.repeats)
        for shape in shapes:
            n = side_of(shape) ** 2 * PER_CELL[shape]
            line("new game, shape %d (%s, %d pieces)" % (shape, NAMES[shape], n), ("new", shape), GOALS["new"])
        for big in (False, True):
            n = 900 if big else 9
            for pace in paces if "drag" in parts else ():
                line("drag step, %d-piece table, pointer every %g ms" % (n, pace), ("step", big, pace), GOALS["step"])
                line("pick + 10 steps + drop, %d-piece table, pointer every %g ms" % (n, pace), ("whole", big, pace),
                     GOALS["whole"])

        def of(kind, label, name):
            """`name`'s figure of each run, 0 for a run without it (the rounds stay in step)."""
            return [run.get(name, 0) for run in window[kind][label]]

        def ratio(text, a, b, goal):
            """The per-piece shows' share, by the benchmark thread's CPU time,
            and how each build's run compares with the other's."""
            shares = pairs.ratios(of("CPU", "after", a), of("CPU", "after", b))
            if not shares:
                return
            out = "%s: %s" % (text, verdicts.judge(text, shares, goal))
            if "before" in results:
                change = pairs.ratios(of("CPU", "after", a), of("CPU", "before", a))
                compared.append(pairs.paired(of("CPU", "after", a), of("CPU", "before", a)))
                out += "; in the window, CPU after / before %s; wall time after / before %s" % (
                    verdicts.judge(text, change, pairs.REGRESSION),
                    pairs.summary(pairs.ratios(of("wall", "after", a), of("wall", "before", a))))
            print(out)

        if window["CPU"]["after"]:
            print("The table benchmarks in a real X window (Xvfb), CPU time of the benchmark's thread, %d runs" %
                  args.repeats)
            for shape in SHAPES:
                ratio("new game, shape %d, in the window / the same without the per-piece shows" % shape,
                      "BM_JuegoNuevoVentana/%d" % shape, "BM_JuegoNuevoVentanaSinCajas/%d" % shape, 2)
        if compared:
            print("all figures together, after / before (geometric mean of each round's ratios): " +
                  verdicts.judge("all figures together", pairs.together(compared), pairs.REGRESSION,
                                 weight=len(compared)))
    return pairs.report(report)


if __name__ == "__main__":
    pairs.run("bench-window", main, e2e.Failure)
