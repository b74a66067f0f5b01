"""What the game costs at rest: the installed program in a real X window
(Xvfb) with a 9-piece game on the table, the chronometer running, the
pointer still and nothing else happening.

tools/scripts/bench-rest.sh builds, installs and runs this; see there.

Each round starts the program, answers the welcome box, moves the pointer
aside, waits until the program is idle and then, over --seconds (60 by
default), reads the CPU time of the game process (all its threads) and of
the X server (Xvfb, which serves this program alone) from /proc. The figures
are per second of rest. The chronometer must have changed on the screen over
the span, or the round fails: a game at rest whose chronometer stands still
would measure nothing.

With a second build (--base-prefix) both are measured in every round, in an
order that alternates from round to round, and the ratio after / before is
printed. The exit status is 1 when a median of the build measured (not the
base) misses its goal.
"""

import argparse
import statistics
import sys
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import bench_window as bw  # noqa: E402
import tanif_e2e as e2e  # noqa: E402

# The goals, in ms of CPU per second of rest. A Qt jigsaw game measured the
# same way at rest with its game on the screen took 0.4-1.0 ms of its own CPU
# and 0.02 ms of the X server's a second: a game at rest should cost the
# player's machine no more than that, the game process no more than the top
# of that range and the X server no more than that game's.
GOAL_GAME_MS = 1.0
GOAL_SERVER_MS = 0.02

# Where the chronometer lies on the screen (with the placed pieces' count).
CHRONOMETER = (e2e.PANEL_LEFT, 360, 90, 100)


def rest(run, seconds):
    """One round on `run` (a bench_window.Run): (game ms/s, X server ms/s)."""
    bw.drag_state(run.prefix, big=False)
    program, meter = run.start("rest")
    try:
        time.sleep(2)  # what the start left to do (a first hint, a late paint) is done
        meter.settle()
        before = program.grab(CHRONOMETER)
        c0, s0, t0 = bw.cpu_ns(meter.pid), bw.cpu_ns(meter.server), time.monotonic()
        time.sleep(seconds)
        c1, s1, t1 = bw.cpu_ns(meter.pid), bw.cpu_ns(meter.server), time.monotonic()
        e2e.check(program.grab(CHRONOMETER) != before, "the chronometer did not run: nothing was measured at rest")
        program.check_running("the program ended at rest")
    finally:
        program.stop()
    return (c1 - c0) / 1e6 / (t1 - t0), (s1 - s0) / 1e6 / (t1 - t0)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--prefix", required=True, help="the installed program folder")
    parser.add_argument("--base-prefix", help="the installed program of a build to compare with")
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--rounds", type=int, default=3)
    parser.add_argument("--shots", default="/tmp", help="where the screenshots and logs go")
    args = parser.parse_args()
    e2e.need_tools()

    builds = [("after", args.prefix)]
    if args.base_prefix:
        builds.append(("before", args.base_prefix))
    figures = {label: [] for label, _ in builds}
    with e2e.Display() as display:
        runs = [(label, bw.Run(label, prefix, display, args.shots)) for label, prefix in builds]
        for r in range(args.rounds):
            for label, run in runs if r % 2 == 0 else reversed(runs):
                figures[label].append(rest(run, args.seconds))

    def medians(label):
        game = statistics.median(g for g, _ in figures[label])
        server = statistics.median(s for _, s in figures[label])
        return game, server

    def all_of(label, i):
        return " ".join("%.3f" % f[i] for f in figures[label])

    print("At rest, a 9-piece game with the chronometer running, over %g s, median of %d rounds"
          % (args.seconds, args.rounds))
    game, server = medians("after")
    missed = game > GOAL_GAME_MS or server > GOAL_SERVER_MS
    for what, value, goal, i in (("game process", game, GOAL_GAME_MS, 0), ("X server", server, GOAL_SERVER_MS, 1)):
        out = "%s CPU per second at rest: %.3f ms (goal <= %g%s; all: %s)" % (
            what, value, goal, "" if value <= goal else ", MISSED", all_of("after", i))
        if "before" in figures:
            before = medians("before")[i]
            out += "; before %.3f ms (all: %s), after / before %.2f" % (before, all_of("before", i), value / before)
        print(out)
    return 1 if missed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except e2e.Failure as failure:
        print("bench-rest: %s" % failure, file=sys.stderr)
        sys.exit(1)
