"""What the game costs at rest: the installed program in a real X window
(Xvfb) with a 9-piece game on the table, the chronometer running, the
hint pane closed, the pointer still and nothing else happening, set against
the floor: the least any Qt widget program that shows a running clock costs
on the same display.

tools/scripts/bench-rest.sh builds, installs and runs this; see there.

The program and the floor program (bench/reloj_reposo.cpp, --floor) run
side by side, each on an Xvfb display of its own: each program is started,
the welcome box answered and the pointer moved aside, and once every one is
idle come the rounds. A round is one span of --seconds (60 by default) over
which the CPU time of each program (all its threads) and of each X server
(which serves that program alone) is read from /proc, for all of them over
the same span. The figures are per second of rest. Each chronometer must
have changed on the screen over the span, or the round fails: a program at
rest whose clock stands still would measure nothing.

A round's figures are taken as the ratio of the game's to the floor's: a
busy machine slows the programs of one span alike, not the spans alike (one
round in three once had the game at nearly three times the floor's CPU, in
a run whose medians passed). Each round's ratios are printed; the goal holds
the median of the ratios.

With a second build (--base-prefix) it runs beside the other two, measured
over the same spans, and the median of the rounds' ratios after / before
is held to 1.2 (a build that costs more than that at rest than the one
before it, measured in the same rounds, fails). Each median is printed
with its spread and judged as tools/scripts/bench_pairs.py says: a spread
that reaches across the goal is "too noisy to judge". The exit status is 0
when all passes, 1 when a spread of the build measured (not the base) lies
beyond a goal, 3 when nothing failed but a comparison was too noisy
to judge.
"""

import argparse
import subprocess
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import bench_pairs as pairs  # noqa: E402
import bench_window as bw  # noqa: E402
import tanif_e2e as e2e  # noqa: E402

# The goal. Each tick of a clock costs any Qt widget program a timer
# wake-up, a paint, a round trip to the X server (the shared-memory backing
# store waits for the server before it paints again over what it last sent)
# and the upload of the changed rectangle, and that alone, measured by the
# floor program on the same display in the same rounds, is 2-3 ms of the
# program's CPU and about as much of the server's a second. The game is held
# to that floor: its figures at rest may exceed the floor's by the margin
# below, which is what a tick's own drawing (the framed digits drawn and
# compared on a copy of the chronometer box) and the game's larger window
# may add, and no more.
GOAL_OVER_FLOOR = 1.5

# Where the chronometer lies on the screen (with the placed pieces' count).
CHRONOMETER = (e2e.PANEL_LEFT, 360, 90, 100)


class Floor(e2e.Program):
    """The floor program on its display: a bare Qt window of the
    screen's size with a clock label that changes once a second."""

    CLOCK = (e2e.SCREEN_W - 100, 360, 80, 20)  # where bench/reloj_reposo.cpp puts its label

    def __init__(self, binary, display, shots):
        super().__init__(Path(binary).parent, display, shots, "floor")
        self.binary = str(binary)

    def start(self, main=True):
        self.log = open(self.shots / "floor.log", "a")
        self.proc = subprocess.Popen([self.binary], env=self.display.env(), stdout=self.log, stderr=subprocess.STDOUT)
        self.wait_main()
        return self


class Resting:
    """A program at rest on its display, measured span by span."""

    def __init__(self, program, meter, clock):
        self.program, self.meter, self.clock = program, meter, clock

    def begin(self):
        self.picture = self.program.grab(self.clock)
        self.c0, self.s0, self.t0 = bw.cpu_ns(self.meter.pid), bw.cpu_ns(self.meter.server), time.monotonic()

    def end(self):
        """(CPU ms/s of the program, of its X server) since `begin`."""
        c1, s1, t1 = bw.cpu_ns(self.meter.pid), bw.cpu_ns(self.meter.server), time.monotonic()
        return (c1 - self.c0) / 1e6 / (t1 - self.t0), (s1 - self.s0) / 1e6 / (t1 - self.t0)

    def check(self):
        e2e.check(self.program.grab(self.clock) != self.picture, "the clock did not run: nothing was measured at rest")
        self.program.check_running("the program ended at rest")


def game(run):
    """The game of `run` (a bench_window.Run) at rest on a 9-piece table."""
    bw.drag_state(run.prefix, big=False)
    program, meter = run.start("rest")
    return Resting(program, meter, CHRONOMETER)


def floor(binary, display, shots):
    program = Floor(binary, display, shots).start()
    program.move(*e2e.ASIDE)
    return Resting(program, bw.Meter(program, display), Floor.CLOCK)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the installed program folder")
    parser.add_argument("--floor", required=True, help="the floor program (bench/reloj_reposo.cpp, built)")
    parser.add_argument("--base-prefix", help="the installed program of a build to compare with")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--rounds", type=int, default=8)
    parser.add_argument("--shots", default="/tmp", help="where the screenshots and logs go")
    args = parser.parse_args()
    e2e.need_tools()

    labels = ["after", "floor"] + (["before"] if args.base_prefix else [])
    figures = {label: [] for label in labels}
    prefixes = {"after": args.prefix, "before": args.base_prefix}
    with bw.Displays(len(labels)) as displays:
        resting = {}
        try:
            for label, display in zip(labels, displays):
                resting[label] = (floor(args.floor, display, args.shots) if label == "floor" else
                                  game(bw.Run(label, prefixes[label], display, args.shots)))
            time.sleep(2)  # what the starts left to do (a first hint, a late paint) is done
            for one in resting.values():
                one.meter.settle()
            for r in range(args.rounds):
                # Every program over the same span, begun and ended in a new random order.
                order = pairs.in_random_order(labels)
                for label in order:
                    resting[label].begin()
                time.sleep(args.seconds)
                for label in order:
                    figures[label].append(resting[label].end())
                for label in order:
                    resting[label].check()
        finally:
            for one in resting.values():
                one.program.stop()

    def ratios(a, b, i):
        return pairs.ratios([x[i] for x in figures[a]], [y[i] for y in figures[b]])

    print("At rest, a 9-piece game with the chronometer running, %d rounds of %g s; in each round the game and "
          "the floor (a bare Qt window with a running clock) over the same span, and their ratio" % (args.rounds,
                                                                                                    args.seconds))
    def report(verdicts):
        for what, i in (("game process", 0), ("X server", 1)):
            out = "%s CPU at rest / the floor's: %s; ms a second: game %s, floor %s" % (
                what, verdicts.judge(what + " / the floor", ratios("after", "floor", i), GOAL_OVER_FLOOR),
                pairs.listed((f[i] for f in figures["after"]), "%.3f"), pairs.listed((f[i] for f in figures["floor"]),
                                                                                     "%.3f"))
            if "before" in figures:
                out += "; after / before %s; before ms a second: %s" % (
                    verdicts.judge(what + " after / before", ratios("after", "before", i), pairs.REGRESSION),
                    pairs.listed((f[i] for f in figures["before"]), "%.3f"))
            print(out)
    return pairs.report(report)


if __name__ == "__main__":
    pairs.run("bench-rest", main, e2e.Failure)
