"""End-to-end machinery for Tanif33: the installed program on its own X
display, driven by real pointer and key events.

The program is installed with `cmake --install` into a temporary prefix,
which is also its work folder (the settings, state files and the history
live beside the executable). Xvfb gives it a display of its own; xdotool
moves the real pointer and presses real buttons and keys (XTest), so every
event reaches the program through the window system as a player's would.
Screenshots of the steps are saved with ImageMagick's `import`.

The state files are written and read here in their fixed-column format, so
a scenario can start from any game and check what the program saved.
"""

import datetime
import os
import select
import shutil
import struct
import subprocess
import tempfile
import time
from pathlib import Path

SKIP = 77  # CTest's SKIP_RETURN_CODE for these tests

SCREEN_W, SCREEN_H = 1024, 768
MESSAGE_WIDTH = 400  # the program's message box


class Skip(Exception):
    """The machine cannot run the end-to-end tests (a tool is missing)."""


class Failure(Exception):
    """A check of a scenario failed."""


def check(condition, message):
    if not condition:
        raise Failure(message)


def need_tools():
    """A machine without the display tools skips these tests; a CI machine
    (CI=true) must have them, so there a missing tool fails the run instead
    of turning it green."""
    missing = [t for t in ("Xvfb", "xdotool", "import") if shutil.which(t) is None]
    if missing:
        why = "missing tools: " + ", ".join(missing) + " (tools/scripts/install-deps.sh installs them)"
        if os.environ.get("CI") == "true":
            raise Failure(why + "; CI runs every end-to-end test")
        raise Skip(why)


def wait_for(predicate, timeout, what, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


def end_process(proc):
    """Asks a process of ours to end, and makes it end."""
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


# --- installation ------------------------------------------------------------


def install(build_dir, prefix):
    """Installs the built program into `prefix` (its program folder)."""
    subprocess.run(["cmake", "--install", str(build_dir), "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)
    check((Path(prefix) / "tanif33").exists(), "the install left no tanif33 in " + str(prefix))


# --- the X display -----------------------------------------------------------


class Display:
    """An Xvfb server of our own: on the display number TANIF33_E2E_DISPLAY
    names, or on one the server picks itself (-displayfd), so that a server
    of another user or another root (a chroot, a container sharing the host's
    sockets) is never mistaken for ours."""

    def __init__(self, width=SCREEN_W, height=SCREEN_H):
        self.width, self.height = width, height
        self.proc = None
        self.number = None

    def __enter__(self):
        # -noreset: a server that starts afresh whenever its last client
        # leaves (each xdotool call is one) refuses or drops the connections
        # that race the reset, so a program started then ends at once.
        screen = ["-screen", "0", "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"]
        wanted = os.environ.get("TANIF33_E2E_DISPLAY")
        if wanted:
            n = int(wanted)
            proc = subprocess.Popen(["Xvfb", ":%d" % n, *screen], stdout=subprocess.DEVNULL,
                                    stderr=subprocess.DEVNULL)
        else:
            lectura, escritura = os.pipe()
            proc = subprocess.Popen(["Xvfb", "-displayfd", str(escritura), *screen], pass_fds=(escritura,),
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            os.close(escritura)
            n = self._display_number(lectura)
            os.close(lectura)
        if n is not None and self._answers(proc, n):
            self.proc, self.number = proc, n
            return self
        proc.kill()
        proc.wait()
        raise Failure("Xvfb could not start a display")

    @staticmethod
    def _display_number(fd, timeout=15):
        """The number Xvfb writes on `fd` once it listens, or None."""
        texto, end = b"", time.monotonic() + timeout
        while not texto.endswith(b"\n") and time.monotonic() < end:
            listos, _, _ = select.select([fd], [], [], max(0.0, end - time.monotonic()))
            if not listos:
                break
            trozo = os.read(fd, 16)
            if not trozo:
                break
            texto += trozo
        return int(texto) if texto.strip().isdigit() else None

    @staticmethod
    def _answers(proc, n):
        """Whether our server runs and takes connections on display n."""
        env = dict(os.environ, DISPLAY=":%d" % n)
        end = time.monotonic() + 15
        while time.monotonic() < end and proc.poll() is None:
            if subprocess.run(["xdotool", "getdisplaygeometry"], env=env, stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0:
                time.sleep(0.2)
                return proc.poll() is None
            time.sleep(0.1)
        return False

    def __exit__(self, *exc):
        if self.proc:
            end_process(self.proc)

    @property
    def name(self):
        return ":%d" % self.number

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.name
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("TANIF33_AUTOTEST", None)
        return env


# --- the program ---------------------------------------------------------------


class Program:
    """The installed program running on `display`; screenshots go to `shots`
    as <scenario>-NN-<step>.png."""

    def __init__(self, prefix, display, shots, scenario):
        self.prefix, self.display = Path(prefix), display
        self.shots, self.scenario = Path(shots), scenario
        self.shots.mkdir(parents=True, exist_ok=True)
        self.count = 0
        self.proc = None
        self.log = None
        self.log_started = False
        self.main = None

    # -- life

    def start(self, main=True):
        """Starts the program; waits for its main window unless `main` is
        false (on a first start, messages and the personalization window
        come before it)."""
        mode = "a" if self.log_started else "w"
        self.log_started = True
        self.log = open(self.shots / (self.scenario + ".log"), mode)
        self.proc = subprocess.Popen([str(self.prefix / "tanif33")], cwd=str(self.prefix), env=self.display.env(),
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.main = None
        if main:
            self.wait_main()
        return self

    def wait_main(self, timeout=60):
        """The splash comes first and closes itself; the main window covers
        the screen."""
        self.main = wait_for(lambda: [w for w in self.windows() if self.size(w)[0] >= SCREEN_W] or
                             not self.running(), timeout, "the main window")
        self.check_running("the program ended before its main window showed")
        self.main = self.main[0]
        return self.main

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def check_running(self, what):
        """Fails with how the program ended and the end of what it printed
        (the log stays with the screenshots, which a CI run does not keep)."""
        if self.running():
            return
        status = self.proc.poll() if self.proc is not None else None
        how = ("killed by signal %d" % -status) if status is not None and status < 0 else "status %s" % status
        tail = ""
        if self.log:
            self.log.flush()
            lines = Path(self.log.name).read_text(errors="replace").splitlines()[-40:]
            tail = "".join("\n  | " + line for line in lines)
        raise Failure("%s (%s); the program printed:%s" % (what, how, tail or " nothing"))

    def stop(self):
        if self.running():
            end_process(self.proc)
        if self.log:
            self.log.close()
            self.log = None

    def wait_exit(self, timeout=60):
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the program did not end")

    # -- windows and messages

    def xdotool(self, *args, capture=False):
        result = subprocess.run(["xdotool", *map(str, args)], env=self.display.env(), check=not capture,
                                stdout=subprocess.PIPE if capture else subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, text=True)
        return result.stdout if capture else None

    def windows(self):
        if not self.running():
            return []
        out = self.xdotool("search", "--onlyvisible", "--pid", self.proc.pid, capture=True)
        return [w for w in out.split() if w.strip()]

    def size(self, window):
        out = self.xdotool("getwindowgeometry", window, capture=True)
        for line in out.splitlines():
            if "Geometry:" in line:
                w, h = line.split()[-1].split("x")
                return int(w), int(h)
        return 0, 0

    def messages(self):
        """The message boxes open: the program's 400-pixel-wide windows."""
        return [w for w in self.windows() if w != self.main and self.size(w)[0] == MESSAGE_WIDTH]

    def wait_message(self, timeout=60):
        """Waits until a message box is open, holds the keyboard and is drawn."""
        self.check_running("the program ended")
        wait_for(lambda: self.messages() or not self.running(), timeout, "a message box")
        self.check_running("the program ended instead of showing a message")
        self.wait_focus(self.messages()[-1], "the message box")
        self.settle()

    def answer(self, key="Return", shot=None, timeout=60):
        """Answers the next message box with a key, as a player does."""
        self.wait_message(timeout)
        if shot:
            self.shot(shot)
        open_now = set(self.messages())
        self.key(key)
        # Closed, or replaced by the next box.
        wait_for(lambda: set(self.messages()) != open_now or not self.running(), 60, "the message box to close")

    # The buttons of a message box, from its bottom-left corner: a question's
    # Aceptar and Cancelar, a notice's exit.
    BOX_BUTTONS = {"Aceptar": (171 + 24, 37), "Cancelar": (332 + 24, 37), "Salir": (337 + 24, 37)}

    def answer_with_mouse(self, button, shot=None, timeout=60):
        """Answers the next message box with a click on `button` (a key in
        BOX_BUTTONS), no key at all, as a player with the mouse does."""
        self.wait_message(timeout)
        if shot:
            self.shot(shot)
        open_now = set(self.messages())
        box = self.messages()[-1]
        x, y = self.position(box)
        _, h = self.size(box)
        dx, dy = self.BOX_BUTTONS[button]
        self.click(x + dx, y + h - dy)
        wait_for(lambda: set(self.messages()) != open_now or not self.running(), 60, "the message box to close")

    def box_waits(self, what, hold=3.0):
        """The open message box stays open, unanswered, while nobody answers
        it: after `hold` seconds the same box is there and the program runs."""
        self.wait_message()
        box = self.messages()[-1]
        time.sleep(hold)
        self.check_running(what + ": the program ended while its box waited")
        check(box in self.messages(), what + ": the box closed unanswered")

    def no_message(self, wait=0.5):
        time.sleep(wait)
        check(not self.messages(), "an unexpected message box is open")

    # -- pointer and keys

    def move(self, x, y):
        self.xdotool("mousemove", int(x), int(y))

    def down(self, button=1):
        self.xdotool("mousedown", button)

    def up(self, button=1):
        self.xdotool("mouseup", button)

    def click(self, x, y, button=1, hold=0.05):
        """A click at (x, y), held `hold` seconds. One xdotool call sends
        the press and the release: started as two processes, a busy machine
        can take longer to start the second than the game's pause, and the
        click becomes a hold (a right click then turns a piece twice)."""
        self.xdotool("mousemove", int(x), int(y), "sleep", 0.05, "mousedown", button, "sleep", hold, "mouseup",
                     button)

    def turn(self, x, y):
        """A right click at (x, y) as quick as a click can be: one quarter
        turn of the piece there."""
        self.click(x, y, button=3, hold=0)

    def drag(self, x0, y0, x1, y1, steps=12, pause=0.02):
        """Presses the left button at (x0, y0), moves in steps to (x1, y1),
        releases there."""
        self.move(x0, y0)
        time.sleep(0.1)
        self.down(1)
        time.sleep(0.1)
        for i in range(1, steps + 1):
            self.move(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps))
            time.sleep(pause)
        time.sleep(0.1)
        self.up(1)
        time.sleep(0.2)

    def key(self, name):
        self.xdotool("key", name)

    # -- screenshots

    def shot(self, step, settle=0.5):
        time.sleep(settle)  # the events sent last are handled and drawn
        self.count += 1
        path = self.shots / ("%s-%02d-%s.png" % (self.scenario, self.count, step))
        subprocess.run(["import", "-window", "root", "-display", self.display.name, str(path)], check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return path

    # -- settling and effects: on a busy machine the program handles each
    # event late, so a gesture is made only once the screen has settled and
    # is followed by a check that it took effect

    def grab(self, box=None):
        """The screen's pixels, or those of `box` (x, y, width, height), as
        raw bytes to compare: red, green and blue, a byte each, row by row."""
        command = ["import", "-display", self.display.name, "-window", "root"]
        if box:
            x, y, w, h = (int(v) for v in box)
            command += ["-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage"]
        command += ["-depth", "8", "rgb:-"]  # three bytes a pixel
        return subprocess.run(command, check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout

    def settle(self, box=None, quiet=0.4, timeout=90):
        """Waits until `box` (the table, where the windows open, unless
        given) has stayed the same for `quiet` seconds: the program has
        handled what it was sent and drawn it. Returns those pixels."""
        box = box or TABLE
        end = time.monotonic() + timeout
        last, since = self.grab(box), time.monotonic()
        while True:
            time.sleep(0.1)
            now = self.grab(box)
            if now != last:
                last, since = now, time.monotonic()
            elif time.monotonic() - since >= quiet:
                return now
            if time.monotonic() > end:
                raise Failure("the screen did not settle within %d seconds" % timeout)

    def gesture(self, act, box, what, timeout=90):
        """Makes the gesture `act` on a settled screen, then waits until
        `box` shows its effect (a change) and the screen has settled again:
        a gesture the program did not take fails here, not at a later check."""
        self.settle()
        before = self.grab(box)
        act()
        wait_for(lambda: self.grab(box) != before or not self.running(), timeout, "the effect of " + what, step=0.1)
        self.check_running("the program ended after " + what)
        self.settle()

    def wait_focus(self, window, what="the window", timeout=60):
        """Waits until `window` holds the keyboard: keys sent after this
        reach it, not the window behind it."""
        def focused():
            out = self.xdotool("getwindowfocus", capture=True).strip()
            return out == str(window) or not self.running()
        wait_for(focused, timeout, "the keyboard to go to " + what, step=0.1)

    def position(self, window):
        """The top-left corner of a window on the screen."""
        out = self.xdotool("getwindowgeometry", window, capture=True)
        for line in out.splitlines():
            if "Position:" in line:
                x, y = line.split()[1].split(",")
                return int(x), int(y)
        raise Failure("no position for window %s" % window)

    def new_window(self, before, size=None, timeout=30, what="a window"):
        """Waits for a window that is not among `before` (and, given `size`,
        has that size); returns it once it is drawn."""
        def find():
            return next((w for w in self.windows() if w not in before and w != self.main and
                         (size is None or self.size(w) == size) and self.size(w)[0] != MESSAGE_WIDTH), None)
        window = wait_for(lambda: find() or not self.running(), timeout, what)
        self.check_running("the program ended instead of showing " + what)
        self.wait_focus(window, what)
        self.settle()
        return window

    def closed(self, window, what="the window"):
        wait_for(lambda: window not in self.windows(), 30, what + " to close")

    # -- the main window's panel

    def press_button(self, index):
        """Clicks panel button `index` once the screen has settled."""
        self.settle()
        self.click(*panel_button(index))

    def open_from_panel(self, index, size=None, what="a window"):
        """Presses panel button `index` and waits for the window it opens."""
        before = set(self.windows())
        self.press_button(index)
        return self.new_window(before, size, what=what)

    def exit_program(self, shot=True):
        """The panel's exit button, Aceptar with the keyboard, and the end."""
        self.press_button(7)
        self.answer("Return", shot="exit-question" if shot else None)
        return self.wait_exit()

    def failure_shot(self):
        try:
            if self.running():
                self.shot("failure")
        except Exception:  # the display may be gone already
            pass


def screen_still(program, timeout=120, quiet=1.2, step=0.4, area=None):
    """Waits until the table stops changing: the same picture for `quiet`
    seconds (a long loop of the game has ended and everything is drawn).
    `area` (x, y, width, height) is the part of the screen watched; the
    table left of the panel by default (the chronometer ticks on)."""
    x, y, w, h = area or (0, 0, PANEL_LEFT, SCREEN_H)

    def picture():
        return subprocess.run(["import", "-window", "root", "-display", program.display.name, "-crop",
                               "%dx%d+%d+%d" % (w, h, x, y), "rgb:-"],
                              check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    end = time.monotonic() + timeout
    last, since = picture(), time.monotonic()
    while time.monotonic() < end:
        time.sleep(step)
        now = picture()
        if now != last:
            last, since = now, time.monotonic()
        elif time.monotonic() - since >= quiet:
            return
    raise Failure("the screen did not settle within %d s" % timeout)


PANEL_LEFT = SCREEN_W - 141
PANEL_BUTTONS = {1: (15, 194), 2: (15, 10), 3: (15, 68), 4: (78, 68), 5: (15, 126), 6: (78, 10), 7: (78, 126),
                 8: (78, 194), 9: (15, 310), 10: (78, 252), 11: (15, 252), 12: (78, 310)}
ASIDE = (PANEL_LEFT - 40, SCREEN_H - 40)  # a place of the table where the pointer disturbs nothing
TABLE = (0, 0, PANEL_LEFT, SCREEN_H)  # the table left of the panel, where the chronometer does not tick


class screen_of:
    """`with screen_of(display):` the places above (the main window's width,
    the panel, the table, the place aside) follow that display's screen
    instead of the usual 1024 x 768 one; they are set back afterwards."""

    NAMES = ("SCREEN_W", "SCREEN_H", "PANEL_LEFT", "ASIDE", "TABLE")

    def __init__(self, display):
        self.display = display
        self.kept = None

    def __enter__(self):
        places = globals()
        self.kept = {name: places[name] for name in self.NAMES}
        w, h = self.display.width, self.display.height
        places.update(SCREEN_W=w, SCREEN_H=h, PANEL_LEFT=w - 141, ASIDE=(w - 141 - 40, h - 40),
                      TABLE=(0, 0, w - 141, h))
        return self.display

    def __exit__(self, *exc):
        globals().update(self.kept)


def panel_button(index):
    """The middle of panel button `index` on the screen (2 personalization,
    4 statistics, 5 history, 7 exit, 12 automatic solving)."""
    x, y = PANEL_BUTTONS[index]
    return PANEL_LEFT + x + 24, y + 24


# The recorder's remote lies 11 pixels below the panel's second separator, 9
# pixels under the last row of buttons (which ends at 310 + 48); its spots
# are (left, top, width) inside it.
REMOTE_LEFT, REMOTE_TOP = PANEL_LEFT + 77, 310 + 48 + 9 + 11
REMOTE_SPOTS = {"switch": (6, 6, 38), "back": (4, 25, 21), "forward": (25, 25, 21), "auto-back": (4, 41, 21),
                "restore": (14, 57, 21)}


def remote_spot(name):
    """The middle of one of the remote's switch and buttons on the screen."""
    x, y, w = REMOTE_SPOTS[name]
    return REMOTE_LEFT + x + w // 2, REMOTE_TOP + y + 6


def press_control(program, x, y):
    """Over a control first (its pointer is decided by the move), then a
    click there, on a settled screen before and after."""
    program.settle()
    program.move(x - 2, y - 2)
    time.sleep(0.1)
    program.click(x, y)
    program.settle()


def start(prefix, display, shots, scenario):
    """Starts the program on a prepared work folder, answers the welcome and
    moves the pointer aside."""
    program = Program(prefix, display, shots, scenario).start()
    program.answer("Return", shot="welcome")
    program.move(*ASIDE)
    return program


def leave(program):
    """Leaves through the panel's exit button; the program must end well."""
    code = program.exit_program()
    check(code == 0, "%s: the program ended with %d" % (program.scenario, code))


# The personalization window: 656 pixels wide, its height by game kind.
def close_window(program, window, exit_x, exit_y):
    """Clicks the exit button of a window at (exit_x, exit_y) from its
    bottom-right corner and waits for it to close."""
    x, y = program.position(window)
    w, h = program.size(window)
    program.click(x + w - exit_x, y + h - exit_y)
    program.closed(window)


def records_windows(program, player=None, sizes=(None, None)):
    """Panel button 5 opens the history window, its exit button closes it;
    button 4 opens the statistics window, where `player` is typed as the
    player's name before its exit button closes it. `sizes` are the two
    windows' sizes when known."""
    history = program.open_from_panel(5, sizes[0], "the history window")
    program.shot("history")
    close_window(program, history, 68 - 24, 60 - 24)
    statistics = program.open_from_panel(4, sizes[1], "the statistics window")
    if player is not None:
        program.key("ctrl+a")
        program.xdotool("type", "--delay", "30", player)
    program.shot("statistics")
    close_window(program, statistics, 63 - 24, 62 - 24)


PERSONAL_W = 656
PERSONAL_H = {21: 552, 22: 511, 23: 505}
PERSONAL_EXIT = (588 + 24, 487 + 24)  # its exit button, from its top-left corner (add the height's difference)


def personal_window(program, game, before=()):
    """Waits for the personalization window of a `game` table: the window and
    its top-left corner."""
    window = program.new_window(set(before), (PERSONAL_W, PERSONAL_H[game]), what="the personalization window")
    return (window, *program.position(window))


def open_personal(program, game):
    """Panel button 2 and the personalization window it opens."""
    before = set(program.windows())
    program.press_button(2)
    return personal_window(program, game, before)


def personal_exit(game):
    """The middle of the personalization window's exit button, from its
    top-left corner."""
    return PERSONAL_EXIT[0], PERSONAL_EXIT[1] + PERSONAL_H[game] - PERSONAL_H[21]


class playing:
    """`with playing(program):` the steps of a scenario: a screenshot of the
    screen when one fails, and the program stopped whatever happens."""

    def __init__(self, program):
        self.program = program

    def __enter__(self):
        return self.program

    def __exit__(self, kind, value, traceback):
        if kind is not None:
            self.program.failure_shot()
        self.program.stop()
        return False


class SlidingBoard:
    """Where the tiles of a side x side sliding board lie on the table: the
    board is centred left of the button panel, its cells square."""

    def __init__(self, side):
        self.side = side
        self.cell = round((SCREEN_H - 65) / (side + 2))
        board = self.cell * side
        self.top = (SCREEN_H - 65 - board) // 2
        self.left = (PANEL_LEFT - board) // 2

    def place(self, k):
        """The top-left corner of cell k = 1 .. side * side."""
        return self.left + (k - 1) % self.side * self.cell, self.top + (k - 1) // self.side * self.cell

    def middle(self, k):
        x, y = self.place(k)
        return x + self.cell // 2, y + self.cell // 2

    def beside(self, a, b):
        s = self.side
        return abs((a - 1) % s - (b - 1) % s) + abs((a - 1) // s - (b - 1) // s) == 1

    def scrambled(self, slides):
        """The board `slides` away from solved: {tile: cell} and the hole's
        cell."""
        at = {n: n for n in range(1, self.side * self.side)}
        hole = self.side * self.side
        for tile in slides:
            check(self.beside(at[tile], hole), "tile %d is not beside the hole" % tile)
            at[tile], hole = hole, at[tile]
        return at, hole

    def pieces(self, at):
        """The saved places of the tiles lying at the cells `at`."""
        out = []
        for n in range(1, self.side * self.side):
            x, y = self.place(at[n])
            fx, fy = self.place(n)
            out.append(dict(X=x, Y=y, Giro=0, Volteo=0, XFinal=fx, YFinal=fy, GiroFinal=0, VolteoFinal=0))
        return out

    def write(self, prefix, at, hole, speed=25, **header):
        """A sliding game with the tiles at `at` as the state of game 22."""
        hx, hy = self.place(hole)
        write_settings(prefix, 22, speed=speed)
        n = self.side * self.side - 1
        write_state(state_file(prefix, 22), ["", "", "", " "],
                    default_header(JuegoActual=22, NumPiezas=n, PiezasPorLado=self.side, TipoFondo=2, HuecoX=hx,
                                   HuecoY=hy, GiroPiezas=False, **header),
                    self.pieces(at), list(range(1, n + 1)))


# --- files of the work folder ------------------------------------------------------

# Header columns of the game-state format: name, first column (1-based),
# width, kind (t text, n number, b boolean, d decimal "00.0000").
HEADER = [
    ("NombreJugador", 1, 9, "t"), ("ColorFondo", 10, 8, "n"), ("ColorPiezas", 18, 8, "n"),
    ("ColorContraste", 26, 8, "n"), ("MostrarMuestra", 34, 2, "b"), ("PosGrabacion", 36, 4, "n"),
    ("NumeroModelo", 40, 4, "n"), ("ZoomImagen", 45, 3, "n"), ("PiezasPorLado", 48, 3, "n"),
    ("FormaPiezas", 51, 2, "n"), ("NumPiezas", 53, 3, "n"), ("SegundosJuego", 56, 8, "n"),
    ("PuzzleResuelto", 64, 2, "b"), ("PasaraHistorico", 66, 2, "b"), ("ModoTangram", 68, 1, "n"),
    ("TipoFondo", 69, 1, "n"), ("HuecoX", 72, 4, "n"), ("HuecoY", 76, 4, "n"), ("AnchoImagenReal", 80, 4, "n"),
    ("AltoImagenReal", 84, 4, "n"), ("JuegoActual", 88, 2, "n"), ("FactorAtraccion", 91, 3, "n"),
    ("GiroPiezas", 94, 2, "b"), ("BordePiezas", 96, 2, "b"), ("AtraccionPiezas", 98, 2, "b"),
    ("NombreModelo", 100, 25, "t"), ("Dificultad", 125, 7, "d"),
]
HEADER_WIDTH = 140
PIECE_FIELDS = [("X", 0, 4), ("Y", 4, 4), ("Giro", 8, 1), ("Volteo", 9, 1), ("XFinal", 10, 4), ("YFinal", 14, 4),
                ("GiroFinal", 18, 1), ("VolteoFinal", 19, 1)]
MOVE_FIELDS = [("NumPieza", 0, 3), ("XAntes", 3, 4), ("YAntes", 7, 4), ("GiroAntes", 11, 1), ("VolteoAntes", 12, 1),
               ("XDespues", 13, 4), ("YDespues", 17, 4), ("GiroDespues", 21, 1), ("VolteoDespues", 22, 1)]
ENTRY = 23


def _field(value, width, kind):
    if kind == "t":
        text = str(value)
        check(len(text) <= width, "text too long: " + text)
        return text.ljust(width)
    if kind == "b":
        return "-1" if value else "0 "
    if kind == "d":
        return "%07.4f" % value
    text = "%0*d" % (width, value)
    check(len(text) == width and value >= 0, "value does not fit: %r" % value)
    return text


def header_line(values):
    line = [" "] * HEADER_WIDTH
    for name, col, width, kind in HEADER:
        line[col - 1:col - 1 + width] = _field(values[name], width, kind)
    return "".join(line)


def parse_header(line):
    out = {}
    for name, col, width, kind in HEADER:
        raw = line[col - 1:col - 1 + width]
        if kind == "t":
            out[name] = raw.rstrip()
        elif kind == "b":
            out[name] = raw.strip() not in ("", "0")
        elif kind == "d":
            out[name] = float(raw.replace(",", "."))
        else:
            out[name] = int(raw.strip() or 0)
    return out


def pieces_line(pieces, order):
    """pieces: dicts with the eight place fields, piece 1 first; order: the
    stacking order (piece numbers, top first)."""
    out = []
    for i, p in enumerate(pieces):
        entry = "".join(_field(p[name], width, "n") for name, _, width in PIECE_FIELDS)
        out.append(entry + _field(order[i], 3, "n"))
    return "".join(out)


def parse_entries(line, fields):
    entries = []
    for i in range(len(line) // ENTRY):
        raw = line[i * ENTRY:(i + 1) * ENTRY]
        entries.append({name: int(raw[start:start + width].strip() or 0) for name, start, width in fields})
    return entries


def _quoted(lines):
    return "".join('"%s"\r\n' % line for line in lines).encode("cp1252")


def moves_line(moves):
    """moves: dicts with the nine fields of a recorded move."""
    return "".join("".join(_field(m[name], width, "n") for name, _, width in MOVE_FIELDS) for m in moves)


def state_bytes(picture_lines, header, pieces, order, moves=()):
    """The bytes of a game-state file: the four picture lines, the header,
    the pieces and the recorded moves."""
    return _quoted([*picture_lines, header_line(header), pieces_line(pieces, order), moves_line(moves)])


def settings_bytes(game, sound=False, speed=50, info=False):
    """The bytes of the general settings file."""
    return _quoted([("%02d" % game + _field(sound, 2, "b") + "%03d" % speed + _field(info, 2, "b")).ljust(125)])


def write_state(path, picture_lines, header, pieces, order, moves=()):
    """A game-state file: the four picture lines, the header, the pieces and
    the recorded moves."""
    Path(path).write_bytes(state_bytes(picture_lines, header, pieces, order, moves))


# The nine places beside the board where a prepared 3 x 3 game's pieces wait.
SLOTS = [(450 + (i % 3) * 140, 20 + (i // 3) * 120) for i in range(9)]


def shuffled_pieces(cell_w=133, cell_h=100):
    """A 3 x 3 game's pieces, unturned, each away from its cell: piece i + 1
    waits in slot (4 i) mod 9 of SLOTS."""
    return [dict(X=SLOTS[(i * 4) % 9][0], Y=SLOTS[(i * 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w,
                 YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0) for i in range(9)]


def write_moving(prefix, pieces, order, moves=(), speed=25, folder=None, picture="Atardecer.jpg", zoom=50,
                 size=(800, 600)):
    """A 3 x 3 moving-pieces game as the state of game 21, and the settings
    naming game 21: by default of the installed "Atardecer.jpg" (800 x 600 at
    50 %, pieces of 133 x 100), or of `picture` in `folder`."""
    folder = str(folder or Path(prefix) / "Imagenes") + "/"
    write_settings(prefix, 21, speed=speed)
    write_state(state_file(prefix, 21), ["/", folder, picture, folder + picture],
                default_header(JuegoActual=21, ZoomImagen=zoom, AnchoImagenReal=size[0], AltoImagenReal=size[1],
                               NumPiezas=9, PiezasPorLado=3, PosGrabacion=len(moves)),
                pieces, order, moves)


def read_state(path):
    # A picture line may hold a name by its own bytes, which need not be
    # Windows-1252 text.
    text = Path(path).read_bytes().decode("cp1252", errors="replace")
    lines = [line.strip().strip('"') for line in text.split("\r\n") if line.strip()]
    check(len(lines) >= 6, "%s holds %d lines" % (path, len(lines)))
    header = parse_header(lines[4])
    pieces = parse_entries(lines[5], PIECE_FIELDS + [("Orden", 20, 3)])
    moves = parse_entries(lines[6], MOVE_FIELDS) if len(lines) > 6 else []
    return {"header": header, "pieces": pieces, "moves": moves}


def write_settings(folder, game, sound=False, speed=25, info=False):
    """The general settings file: game kind, sound, speed, information pane."""
    (Path(folder) / "TnF33.ini").write_bytes(settings_bytes(game, sound, speed, info))


def same_bytes(path, expected, what):
    """The file at `path` must hold exactly `expected`; the first difference
    is told."""
    actual = Path(path).read_bytes() if Path(path).exists() else None
    check(actual is not None, "%s: no file %s" % (what, path))
    if actual == expected:
        return
    at = next((i for i, (a, b) in enumerate(zip(actual, expected)) if a != b), min(len(actual), len(expected)))
    raise Failure("%s: %s differs from byte %d on (%d bytes, expected %d)\n  file:     %r\n  expected: %r" %
                  (what, Path(path).name, at, len(actual), len(expected), actual[max(0, at - 40):at + 60],
                   expected[max(0, at - 40):at + 60]))


def state_file(folder, game):
    return Path(folder) / ("TNF%02d33.INI" % game)


def default_header(**values):
    header = dict(NombreJugador="E2E", ColorFondo=0x800000, ColorPiezas=0x008000, ColorContraste=0xFFFFFF,
                  MostrarMuestra=False, PosGrabacion=0, NumeroModelo=1, ZoomImagen=100, PiezasPorLado=3,
                  FormaPiezas=0, NumPiezas=9, SegundosJuego=0, PuzzleResuelto=False, PasaraHistorico=True,
                  ModoTangram=1, TipoFondo=2, HuecoX=0, HuecoY=0, AnchoImagenReal=0, AltoImagenReal=0,
                  JuegoActual=21, FactorAtraccion=20, GiroPiezas=True, BordePiezas=True, AtraccionPiezas=True,
                  NombreModelo="", Dificultad=0.1)
    header.update(values)
    return header


# --- the history file -------------------------------------------------------------

HISTORY_ITEMS = 23  # items of one record


def history_records(folder):
    """The number of records in "Tanif33.his" (None when there is no such
    file), counted by its items: quoted texts may hold commas."""
    path = next((p for p in Path(folder).iterdir() if p.name.lower() == "tanif33.his"), None)
    if path is None:
        return None
    text = path.read_bytes().decode("cp1252")
    items, i, n = 0, 0, len(text)
    while i < n:
        while i < n and text[i] in " \t\r\n":
            i += 1
        if i >= n:
            break
        if text[i] == '"':
            close = text.find('"', i + 1)
            i = n if close < 0 else close + 1
        while i < n and text[i] not in ",\r\n":
            i += 1
        items += 1
        if i < n and text[i] == ",":
            i += 1
    return items // HISTORY_ITEMS


def history_path(folder):
    return next((p for p in Path(folder).iterdir() if p.name.lower() == "tanif33.his"), Path(folder) / "Tanif33.his")


def float_text(value):
    """The shortest decimal text that reads back as the same single-precision
    number, as the history writes its difficulty."""
    single = struct.unpack("<f", struct.pack("<f", value))[0]
    for digits in range(1, 10):
        text = "%.*e" % (digits - 1, single)
        if struct.unpack("<f", struct.pack("<f", float(text)))[0] == single:
            exponent = int(text.split("e")[1])
            return "%.*f" % (max(0, digits - 1 - exponent), float(text))  # plainly, never with an exponent
    return repr(single)


def single(value):
    """`value` rounded to single precision."""
    return struct.unpack("<f", struct.pack("<f", value))[0]


def history_line(items):
    """One record of the history file: the 23 items in order, texts quoted."""
    out = []
    for item in items:
        out.append('"%s"' % item if isinstance(item, str) else float_text(item) if isinstance(item, float)
                   else str(item))
    return (",".join(out) + "\r\n").encode("cp1252")


def history_stamp(line, earliest, latest):
    """The date and time items at the start of a history record, checked to
    lie between two times taken around the moment it was written."""
    text = line.decode("cp1252")
    check(len(text) > 23 and text[0] == '"' and text[11:14] == '","' and text[22] == '"',
          "the history record does not start with a quoted date and time: %r" % text[:40])
    fecha, hora = text[1:11], text[14:22]
    try:
        when = datetime.datetime.strptime(fecha + " " + hora, "%d/%m/%Y %H:%M:%S")
    except ValueError:
        raise Failure("the history record's date and time are %r %r" % (fecha, hora))
    check(earliest.replace(microsecond=0) <= when <= latest,
          "the history record's time %s is not between %s and %s" % (when, earliest, latest))
    return fecha, hora


def same_history(prefix, earliest, latest, items, what):
    """The history file holds one record: a date and time written between
    `earliest` and `latest`, then the other 21 `items`."""
    fecha, hora = history_stamp(history_path(prefix).read_bytes(), earliest, latest)
    same_bytes(history_path(prefix), history_line([fecha, hora] + items), what + ": the history")


# --- the Tangram ------------------------------------------------------------------------

# Base box and side of each piece (the large triangle's leg is 125 pixels).
T_ANCHO = {1: 125, 2: 125, 3: 89, 4: 63, 5: 63, 6: 63, 7: 132}
T_ALTO = {1: 125, 2: 125, 3: 89, 4: 63, 5: 63, 6: 63, 7: 44}
T_LADO = {1: 177, 2: 177, 3: 125, 4: 89, 5: 89, 6: 89, 7: 63}


def tangram_box(p, giro, volteo):
    a, b, lado = T_ANCHO[p], T_ALTO[p], T_LADO[p]
    if p <= 5:
        if giro in (0, 4):
            return lado, lado // 2 + 1
        if giro in (2, 6):
            return lado // 2 + 1, lado
        return a, b
    if p == 6:
        return (lado, lado) if giro % 2 else (a, b)
    if giro in (2, 6):
        return b, a
    if giro in (1, 5):
        return (2 * lado, lado) if volteo else (lado, 2 * lado)
    if giro in (3, 7):
        return (lado, 2 * lado) if volteo else (2 * lado, lado)
    return a, b


def tangram_seed(p, giro, volteo):
    """A point inside the piece, relative to its box."""
    w, h = tangram_box(p, giro, volteo)
    if p > 5:
        return (w + 1) // 2, (h + 1) // 2
    seeds = {0: ((w + 1) // 2, round(0.62 * h)), 1: (round(0.66 * w), round(0.33 * h)),
             2: (round(0.38 * w), (h + 1) // 2), 3: (round(0.66 * w), round(0.66 * h)),
             4: ((w + 1) // 2, round(0.38 * h)), 5: (round(0.33 * w), round(0.66 * h)),
             6: (round(0.62 * w), (h + 1) // 2), 7: (round(0.33 * w), round(0.33 * h))}
    return seeds[giro]


# How a triangle's anchor moves at each 45-degree step, in parts of its base
# width, by the step reached.
TRIANGLE_FX = [-0.4, 0, 0.4, -0.4, 0, 0.4, -0.1, 0.1]
TRIANGLE_FY = [-0.1, 0.1, -0.4, 0, 0.4, -0.4, 0, 0.4]


def tangram_turn(p, x, y, giro, volteo):
    """Piece p at (x, y) turned one step: its new anchor and turn (the
    middle stays)."""
    g = (giro + 1) % 8
    if p <= 5:
        return x + round(T_ANCHO[p] * TRIANGLE_FX[g]), y + round(T_ANCHO[p] * TRIANGLE_FY[g]), g
    w0, h0 = tangram_box(p, giro, volteo)
    w1, h1 = tangram_box(p, g, volteo)
    return x + round((w0 - w1) / 2), y + round((h0 - h1) / 2), g


def tangram_mirror(giro, volteo):
    """The parallelogram's turn and side once mirrored with V."""
    return {1: 3, 5: 3, 3: 1, 7: 1}.get(giro, giro), 1 - volteo


def model(prefix, number):
    data = (Path(prefix) / "Archivo" / "Modelos.tpu").read_bytes()
    record = data[(number - 1) * 126:number * 126].decode("cp1252")
    places = []
    for k in range(7):
        entry = record[25 + 10 * k:35 + 10 * k]
        places.append((int(entry[0:4]), int(entry[4:8]), int(entry[8]), int(entry[9])))
    return record[:25].rstrip(), places



# --- a whole game from an empty work folder --------------------------------------------


def first_start(prefix, display, shots, scenario):
    """Starts the program on an empty work folder and answers the two
    messages about the missing settings and game-state files; the
    moving-pieces game then waits in the personalization window for a
    picture. Returns the program and that window with its corner."""
    program = Program(prefix, display, shots, scenario).start(main=False)
    program.answer("Return", shot="no-settings")
    program.answer("Return", shot="no-state")
    return program, personal_window(program, 21)


def lamp(x0, y0, game):
    """The lamp of `game` in the personalization window whose corner is at
    (x0, y0)."""
    return x0 + 14 + 30 + 200 * (game - 21) + 13, y0 + 6 + 20 + 13


def personal_leave(program, window, x0, y0, game, game_to_keep=True):
    """The personalization window's exit button; the question about a new
    puzzle is accepted. Where the table had no game with a usable picture to
    keep (`game_to_keep` false: a first start), nothing may be asked: the
    window closes before any message box opens."""
    program.click(x0 + personal_exit(game)[0], y0 + personal_exit(game)[1])
    if game_to_keep:
        program.answer("Return", shot="new-puzzle-question")
    else:
        wait_for(lambda: program.messages() or window not in program.windows() or not program.running(), 60,
                 "the personalization window to close")
        check(window not in program.windows(), "a question was asked with no game to keep")
    program.closed(window, "the personalization window")


def switch_kind(program, window, x0, y0, game):
    """A first start's personalization window is left with its first picture
    as it stands; the table's button 2 opens the window again, where the lamp
    of `game` is lit and the switch confirmed; the new kind's missing state
    file is reported."""
    personal_leave(program, window, x0, y0, 21, game_to_keep=False)
    program.wait_main()
    program.answer("Return", shot="welcome")
    window, x0, y0 = open_personal(program, 21)
    program.click(*lamp(x0, y0, game))
    program.answer("Return", shot="switch-question")
    program.closed(window, "the personalization window")
    program.answer("Return", shot="no-state-%d" % game)
    program.move(*ASIDE)


def solved(program):
    """The congratulation and the history question, both answered with
    Enter; returns the times just before and after the answer (the history
    record is written between them). A click on the table behind the
    congratulation, as a quick player's next click, leaves it the
    keyboard."""
    program.wait_message()
    program.click(*ASIDE)
    program.settle()
    program.answer("Return", shot="congratulation")
    asked = datetime.datetime.now()
    program.answer("Return", shot="history-question")
    answered = datetime.datetime.now()
    program.no_message()
    program.move(*ASIDE)
    program.shot("solved")
    return asked, answered


def first_session(prefix, display, shots, name, game, personalize):
    """A first start on an empty work folder, switched to `game` when it is
    not the moving pieces; `personalize(program, window, x0, y0)` makes the
    small puzzle in the personalization window; then the program is left.
    Returns the state file the program saved: the new game's shuffle."""
    program, (window, x0, y0) = first_start(prefix, display, shots, name + "-a")
    with playing(program):
        if game != 21:
            switch_kind(program, window, x0, y0, game)
            program.shot("switched")
            window, x0, y0 = open_personal(program, game)
        program.shot("personalization")
        personalize(program, window, x0, y0)
        personal_leave(program, window, x0, y0, game, game_to_keep=game != 21)
        if game == 21:
            program.wait_main()
            program.answer("Return", shot="welcome")
        program.move(*ASIDE)
        program.shot("new-game")
        leave(program)
    return read_state(state_file(prefix, game))


def settings_and_state(prefix, game, settings, state, what):
    """The settings file and the game's state file hold exactly these bytes."""
    same_bytes(Path(prefix) / "TnF33.ini", settings, what + ": the settings")
    same_bytes(state_file(prefix, game), state, what + ": the state of game %d" % game)


def temp_prefix(base):
    Path(base).mkdir(parents=True, exist_ok=True)
    return tempfile.mkdtemp(prefix="prefix-", dir=str(base))


def run(scenarios, shots_name):
    """The command line every scenario script shares: installs the build into
    a scratch prefix, plays the chosen scenarios (all by default) on one Xvfb
    display and returns the test's exit code (SKIP when a tool is missing)."""
    import argparse
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--shots")
    parser.add_argument("--only", choices=sorted(scenarios))
    args = parser.parse_args()
    build = Path(args.build).resolve()
    shots = Path(args.shots).resolve() if args.shots else build / shots_name
    try:
        need_tools()
        if shots.exists():
            shutil.rmtree(shots)
        prefix = temp_prefix(build / "e2e-prefix")
        try:
            install(build, prefix)
            with Display() as display:
                for key in sorted(scenarios):
                    if args.only and key != args.only:
                        continue
                    scenarios[key](prefix, display, shots)
                    print("scenario %s passed" % key)
        finally:
            if not os.environ.get("TANIF33_E2E_KEEP"):  # kept for a look at the files
                shutil.rmtree(prefix, ignore_errors=True)
    except Skip as why:
        print("skipped: %s" % why)
        return SKIP
    except Failure as why:
        print("FAILED: %s (screenshots in %s)" % (why, shots))
        return 1
    print("screenshots in %s" % shots)
    return 0
