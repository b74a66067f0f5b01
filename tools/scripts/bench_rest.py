"""What the game costs at rest: the installed program in a real X window
(Xvfb) with a 9-piece game on the table, the chronometer running, the
hint pane closed, the pointer still and nothing else happening, set against
the floor: the least any Qt widget program that shows a running clock costs
on the same display.

tools/scripts/bench-rest.sh builds, installs and runs this; see there.

Each round starts the program, answers the welcome box, moves the pointer
aside, waits until the program is idle and then, over --seconds (60 by
default), reads the CPU time of the game process (all its threads) and of
the X server (Xvfb, which serves this program alone) from /proc. The figures
are per second of rest. The chronometer must have changed on the screen over
the span, or the round fails: a game at rest whose chronometer stands still
would measure nothing. In the same round, in turn with the game, the floor
program (bench/reloj_reposo.cpp, --floor) is measured the same way.

A round measures the game and the floor back to back, the game first in
one round and the floor first in the next, and its figures are taken as the ratio of
the two: a busy machine slows both of a pair alike, not the rounds alike
(one round in three once had the game at nearly three times the floor's
CPU, in a run whose medians passed). Each round's ratios are printed; the
goal holds the median of the ratios.

With a second build (--base-prefix) it is measured in every round as well,
beside the other two, and the median of the rounds' ratios after / before
is held to 1.2 (a build that costs more than that at rest than the one
before it, measured in the same rounds, fails). Each median is printed
with its spread and judged as tools/scripts/bench_pairs.py says: a spread
wider than what the goal leaves over 1 is "too noisy to judge". The exit
status is 0 when all passes, 1 when a median of the build measured (not the
base) misses a goal, 3 when nothing failed but a comparison was too noisy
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
    """The floor program on the shared display: a bare Qt window of the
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


def measure(program, meter, clock, seconds):
    """(CPU ms/s of the program, of the X server) over `seconds` of rest,
    once the program is idle; `clock` (a box of the screen) must change
    meanwhile."""
    time.sleep(2)  # what the start left to do (a first hint, a late paint) is done
    meter.settle()
    before = program.grab(clock)
    c0, s0, t0 = bw.cpu_ns(meter.pid), bw.cpu_ns(meter.server), time.monotonic()
    time.sleep(seconds)
    c1, s1, t1 = bw.cpu_ns(meter.pid), bw.cpu_ns(meter.server), time.monotonic()
    e2e.check(program.grab(clock) != before, "the clock did not run: nothing was measured at rest")
    program.check_running("the program ended at rest")
    return (c1 - c0) / 1e6 / (t1 - t0), (s1 - s0) / 1e6 / (t1 - t0)


def rest(run, seconds):
    """One round on `run` (a bench_window.Run): (game ms/s, X server ms/s)."""
    bw.drag_state(run.prefix, big=False)
    program, meter = run.start("rest")
    try:
        return measure(program, meter, CHRONOMETER, seconds)
    finally:
        program.stop()


def floor(binary, display, shots, seconds):
    """One round of the floor program: (its ms/s, X server ms/s)."""
    program = Floor(binary, display, shots).start()
    try:
        program.move(*e2e.ASIDE)
        return measure(program, bw.Meter(program, display), Floor.CLOCK, seconds)
    finally:
        program.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the installed program folder")
    parser.add_argument("--floor", required=True, help="the floor program (bench/reloj_reposo.cpp, built)")
    parser.add_argument("--base-prefix", help="the installed program of a build to compare with")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--shots", default="/tmp", help="where the screenshots and logs go")
    args = parser.parse_args()
    e2e.need_tools()

    labels = ["after", "floor"] + (["before"] if args.base_prefix else [])
    figures = {label: [] for label in labels}
    with e2e.Display() as display:
        runs = {label: bw.Run(label, prefix, display, args.shots)
                for label, prefix in (("after", args.prefix), ("before", args.base_prefix)) if prefix}
        for r in range(args.rounds):
            # The game and the floor back to back (and the floor and the
            # build before), first one and then the other first.
            for label in pairs.in_turns(r, labels):
                if label == "floor":
                    figures[label].append(floor(args.floor, display, args.shots, args.seconds))
                else:
                    figures[label].append(rest(runs[label], args.seconds))

    def ratios(a, b, i):
        return pairs.ratios([x[i] for x in figures[a]], [y[i] for y in figures[b]])

    print("At rest, a 9-piece game with the chronometer running, over %g s, %d rounds; in each round the game and "
          "the floor (a bare Qt window with a running clock) back to back, and their ratio" % (args.seconds,
                                                                                               args.rounds))
    verdicts = pairs.Verdicts()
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
    print(verdicts.closing())
    return verdicts.status


if __name__ == "__main__":
    try:
        sys.exit(main())
    except e2e.Failure as failure:
        print("bench-rest: %s" % failure, file=sys.stderr)
        sys.exit(1)
