"""Starts of the installed program, stamped from the X server's side, and
what they tell.

startup_run.py --work DIR --builds N [options]: DIR holds a program folder
for each build and game, named <build>-<game> (0-small, 1-large, ...), as
tools/scripts/measure-startup.sh prepares them. On Xvfb displays of its
own, one for each build (the first the number TANIF33_E2E_DISPLAY names,
the others and otherwise the first too numbers Xvfb picks itself), each
start times the program from its launch to the map of the first window at
least --min-width pixels wide (the table), and to the first drawing of that
width after it (its paint: the window system reports every change of the
screen's contents through the DAMAGE extension); at the paint it reads the
processor time the program had used (all its threads, from /proc), and half
a second later its peak memory (VmHWM). A start whose table is not painted
within a minute fails the run.

A first start of each folder, not counted, fills the system's caches. Then
--runs rounds: in each, each game is started on every build at once, each
build's program on a display of its own, so that both meet the same load
of the machine at the same moment (launched in an order a coin decides
each round). Ratios are taken round by round and judged
as bench_pairs.py says.
"""

import argparse
import ctypes
import ctypes.util
import os
import select
import statistics
import subprocess
import sys
import time
from pathlib import Path
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import bench_pairs as pairs  # noqa: E402
import bench_window as bw  # noqa: E402  (its displays, one for each build)
import tanif_e2e as e2e  # noqa: E402
from ctypes import POINTER, Structure, byref, c_char_p, c_int, c_long, c_short, c_ulong, c_ushort, c_void_p

x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
x11.XOpenDisplay.restype = c_void_p
x11.XOpenDisplay.argtypes = [c_char_p]
x11.XDefaultRootWindow.restype = c_ulong
x11.XDefaultRootWindow.argtypes = [c_void_p]
x11.XSelectInput.argtypes = [c_void_p, c_ulong, c_long]
x11.XNextEvent.argtypes = [c_void_p, c_void_p]
x11.XPending.argtypes = [c_void_p]
x11.XConnectionNumber.argtypes = [c_void_p]
x11.XSync.argtypes = [c_void_p, c_int]
x11.XCloseDisplay.argtypes = [c_void_p]
damage.XDamageQueryExtension.argtypes = [c_void_p, POINTER(c_int), POINTER(c_int)]
damage.XDamageCreate.argtypes = [c_void_p, c_ulong, c_int]
damage.XDamageCreate.restype = c_ulong

CREATE_NOTIFY, MAP_NOTIFY, CONFIGURE_NOTIFY = 16, 19, 22
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
REPORT_RAW_RECTANGLES = 0


class Rect(Structure):
    _fields_ = [("x", c_short), ("y", c_short), ("width", c_ushort), ("height", c_ushort)]


HEAD = [("type", c_int), ("serial", c_ulong), ("send_event", c_int), ("display", c_void_p)]


class Head(Structure):
    _fields_ = HEAD


class Create(Structure):
    _fields_ = HEAD + [("parent", c_ulong), ("window", c_ulong), ("x", c_int), ("y", c_int), ("width", c_int)]


class Configure(Structure):
    _fields_ = HEAD + [("event", c_ulong), ("window", c_ulong), ("x", c_int), ("y", c_int), ("width", c_int)]


class Map(Structure):
    _fields_ = HEAD + [("event", c_ulong), ("window", c_ulong)]


class Damage(Structure):
    _fields_ = HEAD + [("drawable", c_ulong), ("damage", c_ulong), ("level", c_int), ("more", c_int),
                       ("timestamp", c_ulong), ("area", Rect), ("geometry", Rect)]


def cpu_ms(pid):
    """The processor time of a process, all its threads, in ms."""
    return bw.cpu_ns(pid) / 1e6


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        return next((int(line.split()[1]) for line in f if line.startswith("VmHWM:")), 0)


class Start:
    """One start of `program` on `display` (an e2e.Display), watched through
    a connection of its own to that display."""

    def __init__(self, display, program, min_width):
        self.program, self.min_width, self.env = Path(program), min_width, display.env()
        self.connection = x11.XOpenDisplay(display.name.encode())
        if not self.connection:
            raise e2e.Failure("no connection to the display " + display.name)
        root = x11.XDefaultRootWindow(self.connection)
        self.event_base, error_base = c_int(), c_int()
        if not damage.XDamageQueryExtension(self.connection, byref(self.event_base), byref(error_base)):
            raise e2e.Failure("the display has no DAMAGE extension")
        damage.XDamageCreate(self.connection, root, REPORT_RAW_RECTANGLES)
        x11.XSelectInput(self.connection, root, SUBSTRUCTURE_NOTIFY_MASK)
        x11.XSync(self.connection, 0)
        self.widths = {}
        self.proc = self.mapped = self.painted = self.cpu = None

    def launch(self):
        self.start = time.monotonic()
        self.proc = subprocess.Popen([str(self.program)], cwd=str(self.program.parent), env=self.env,
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def fileno(self):
        return x11.XConnectionNumber(self.connection)

    def read(self):
        """Takes the events the server has sent; whether the table is painted."""
        event = (c_long * 24)()
        while self.painted is None and x11.XPending(self.connection):
            x11.XNextEvent(self.connection, event)
            now = time.monotonic()
            kind = Head.from_buffer(event).type
            if kind in (CREATE_NOTIFY, CONFIGURE_NOTIFY):
                e = (Create if kind == CREATE_NOTIFY else Configure).from_buffer(event)
                self.widths[e.window] = e.width
            elif kind == MAP_NOTIFY and self.mapped is None and \
                    self.widths.get(Map.from_buffer(event).window, 0) >= self.min_width:
                self.mapped = now
            elif kind == self.event_base.value and self.mapped is not None and \
                    Damage.from_buffer(event).area.width >= self.min_width:
                self.painted = now
                self.cpu = cpu_ms(self.proc.pid)
        return self.painted is not None

    def end(self):
        if self.proc:
            e2e.end_process(self.proc)
        x11.XCloseDisplay(self.connection)


def start_together(starts):
    """Launches the starts at once, each on its display, and waits for every
    table's paint: [(ms to the table's map, ms to its paint, processor ms at
    the paint, peak kB)] in the same order."""
    try:
        for start in starts:
            start.launch()
        end = time.monotonic() + 60
        waiting = list(starts)
        while waiting and time.monotonic() < end:
            select.select(waiting, [], [], 0.05)
            waiting = [start for start in waiting if not start.read()]
        if waiting:
            raise e2e.Failure("the table of %s was not painted within a minute (a window before it?)" %
                              waiting[0].program)
        time.sleep(0.5)  # the welcome message is up
        return [((s.mapped - s.start) * 1000, (s.painted - s.start) * 1000, s.cpu, peak_kb(s.proc.pid))
                for s in starts]
    finally:
        for start in starts:
            start.end()


def cache_state(folder):
    """The names, sizes and times of a folder's files: whether a start rebuilt them."""
    if not folder or not Path(folder).is_dir():
        return None
    return sorted((p.name, p.stat().st_size, p.stat().st_mtime_ns) for p in Path(folder).iterdir())


GAME_NAMES = {"small": "9 pieces", "large": "900 pieces, 1424 recorded moves", "bare": "900 pieces, no recorder"}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--work", required=True, help="the folder of the program folders <build>-<game>")
    parser.add_argument("--builds", type=int, required=True, help="how many builds")
    parser.add_argument("--names", nargs="*", default=[], help="the builds' names, to print")
    parser.add_argument("--games", default="small,large,bare")
    parser.add_argument("--runs", type=int, default=9)
    parser.add_argument("--splash-ms", type=int, default=1500)
    parser.add_argument("--min-width", type=int, default=800)
    parser.add_argument("--font-cache", help="fontconfig's cache folder of this run, watched for rebuilds")
    args = parser.parse_args()
    games = args.games.split(",")
    builds = list(range(args.builds))
    names = args.names + ["build %d" % b for b in builds[len(args.names):]]
    folder = {(b, g): Path(args.work) / ("%d-%s" % (b, g)) / "tanif33" for b in builds for g in games}

    figures = {key: [] for key in folder}  # (mapped, painted, cpu, peak) of each run
    with bw.Displays(len(builds)) as displays:
        for (b, game), program in folder.items():
            start_together([Start(displays[b], program, args.min_width)])
        caches_before = cache_state(args.font_cache)
        for run in range(args.runs):
            for game in games:
                order = pairs.in_random_order(builds)
                for b, figure in zip(order, start_together([Start(displays[b], folder[(b, game)], args.min_width)
                                                            for b in order])):
                    figures[(b, game)].append(figure)
        if cache_state(args.font_cache) != caches_before:
            print("measure-startup: fontconfig rebuilt its caches during the measured starts (the fonts changed?);"
                  " the figures include that work", file=sys.stderr)

    def own(b, game):
        return [f[1] - args.splash_ms for f in figures[(b, game)]]

    def column(b, game, i):
        return [f[i] for f in figures[(b, game)]]

    median = statistics.median
    for b in builds:
        print("%s:" % names[b])
        for game in games:
            t, waits, cpu = own(b, game), column(b, game, 1), column(b, game, 2)
            print("  %s: start-up to the painted table %s ms (median [spread] of %d runs, the %d ms splash wait "
                  "excluded; all: %s)" % (GAME_NAMES[game], pairs.summary(t, "%.0f"), args.runs, args.splash_ms,
                                          pairs.listed(t, "%.0f")))
            print("  %s: what the player waits, launch to the painted table, splash included: %.0f ms (median)" % (
                GAME_NAMES[game], median(waits)))
            print("  %s: processor time to the paint %s ms (median [spread]; all: %s), %.2f x the start-up "
                  "without the wait" % (GAME_NAMES[game], pairs.summary(cpu, "%.1f"), pairs.listed(cpu, "%.1f"),
                                        median(cpu) / median(t) if median(t) > 0 else 0))
            print("  %s: peak memory %d MB (highest VmHWM of the %d runs)" % (
                GAME_NAMES[game], max(column(b, game, 3)) // 1024, args.runs))
        for other, what in (("small", "the small one's"), ("bare", "the same without its recorder")):
            if "large" in games and other in games:
                print("  the large game's start / %s: %s (median [spread] of the runs' ratios; processor time %s)" % (
                    what, pairs.summary(pairs.ratios(own(b, "large"), own(b, other))),
                    pairs.summary(pairs.ratios(column(b, "large", 2), column(b, other, 2)))))
    def report(verdicts):
        if len(builds) > 1:
            print("%s / %s, run by run:" % (names[0], names[1]))
            for game in games:
                for what, after, before in (
                        ("start-up", own(0, game), own(1, game)),
                        ("processor time", column(0, game, 2), column(1, game, 2)),
                        ("peak memory", column(0, game, 3), column(1, game, 3))):
                    text = "%s: %s" % (GAME_NAMES[game], what)
                    print("  %s: %s" % (text, verdicts.compare(text, after, before)))
    return pairs.report(report)


if __name__ == "__main__":
    pairs.run("measure-startup", main, e2e.Failure)
