"""One start of the installed program, stamped from the X server's side.

startup_run.py PROGRAM MIN_WIDTH: starts PROGRAM in its own folder on the
current display and prints "mapped painted cpu peak": the milliseconds from
the start to the map of the first window at least MIN_WIDTH pixels wide (the
table), and to the first drawing of that width after it (its paint: the
window system reports every change of the screen's contents through the
DAMAGE extension); the processor time the program had used at the paint, in
milliseconds; and its peak memory (VmHWM, kB) half a second later. Exit 1
when the table is not painted within a minute.
"""

import ctypes
import ctypes.util
import os
import select
import subprocess
import sys
import time
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
from tanif_e2e import end_process  # noqa: E402  (the end-to-end helpers' way to end a program)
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
    with open("/proc/%d/stat" % pid) as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) * 1000 // os.sysconf("SC_CLK_TCK")  # utime + stime


def peak_kb(pid):
    with open("/proc/%d/status" % pid) as f:
        return next((int(line.split()[1]) for line in f if line.startswith("VmHWM:")), 0)


def main():
    program, min_width = sys.argv[1], int(sys.argv[2])
    display = x11.XOpenDisplay(None)
    if not display:
        sys.exit("startup_run: no display")
    root = x11.XDefaultRootWindow(display)
    event_base, error_base = c_int(), c_int()
    if not damage.XDamageQueryExtension(display, byref(event_base), byref(error_base)):
        sys.exit("startup_run: the display has no DAMAGE extension")
    damage.XDamageCreate(display, root, REPORT_RAW_RECTANGLES)
    x11.XSelectInput(display, root, SUBSTRUCTURE_NOTIFY_MASK)
    x11.XSync(display, 0)
    event = (c_long * 24)()
    widths = {}
    mapped = painted = cpu = None
    start = time.monotonic()
    proc = subprocess.Popen([program], cwd=os.path.dirname(program), stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    try:
        while painted is None and time.monotonic() < start + 60:
            if not x11.XPending(display):
                select.select([x11.XConnectionNumber(display)], [], [], 0.05)
                continue
            x11.XNextEvent(display, event)
            now = time.monotonic()
            kind = Head.from_buffer(event).type
            if kind in (CREATE_NOTIFY, CONFIGURE_NOTIFY):
                e = (Create if kind == CREATE_NOTIFY else Configure).from_buffer(event)
                widths[e.window] = e.width
            elif kind == MAP_NOTIFY and mapped is None and widths.get(Map.from_buffer(event).window, 0) >= min_width:
                mapped = now
            elif kind == event_base.value and mapped is not None and Damage.from_buffer(event).area.width >= min_width:
                painted = now
                cpu = cpu_ms(proc.pid)
        if painted is None:
            sys.exit("startup_run: the table was not painted within a minute (a window before it?)")
        time.sleep(0.5)  # the welcome message is up
        print("%d %d %d %d" % ((mapped - start) * 1000, (painted - start) * 1000, cpu, peak_kb(proc.pid)))
    finally:
        end_process(proc)


main()
