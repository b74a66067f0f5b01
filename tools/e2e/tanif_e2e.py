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

import os
import select
import shutil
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
    missing = [t for t in ("Xvfb", "xdotool", "import") if shutil.which(t) is None]
    if missing:
        raise Skip("missing tools: " + ", ".join(missing) + " (tools/scripts/install-deps.sh installs them)")


def wait_for(predicate, timeout, what, step=0.05):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = predicate()
        if value:
            return value
        time.sleep(step)
    raise Failure("timed out waiting for " + what)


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
        screen = ["-screen", "0", "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp"]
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
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()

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
        self.main = None

    # -- life

    def start(self):
        self.log = open(self.shots / (self.scenario + ".log"), "w")
        self.proc = subprocess.Popen([str(self.prefix / "tanif33")], cwd=str(self.prefix), env=self.display.env(),
                                     stdout=self.log, stderr=subprocess.STDOUT)
        # The splash comes first and closes itself; the main window covers
        # the screen.
        self.main = wait_for(lambda: [w for w in self.windows() if self.size(w)[0] >= SCREEN_W], 60,
                             "the main window")[0]
        return self

    def running(self):
        return self.proc is not None and self.proc.poll() is None

    def stop(self):
        if self.running():
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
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
        """Waits until a message box is open."""
        check(self.running(), "the program ended")
        wait_for(lambda: self.messages() or not self.running(), timeout, "a message box")
        check(self.running(), "the program ended instead of showing a message")
        time.sleep(0.3)  # the box takes the keyboard as it opens

    def answer(self, key="Return", shot=None, timeout=60):
        """Answers the next message box with a key, as a player does."""
        self.wait_message(timeout)
        if shot:
            self.shot(shot)
        open_now = set(self.messages())
        self.key(key)
        # Closed, or replaced by the next box.
        wait_for(lambda: set(self.messages()) != open_now or not self.running(), 60, "the message box to close")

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
        self.move(x, y)
        time.sleep(0.05)
        self.down(button)
        time.sleep(hold)
        self.up(button)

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

    # -- the main window's panel

    def exit_program(self, shot=True):
        """The panel's exit button, Aceptar with the keyboard, and the end."""
        panel_left = SCREEN_W - 141
        self.click(panel_left + 78 + 24, 126 + 24)
        self.answer("Return", shot="exit-question" if shot else None)
        return self.wait_exit()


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


def write_state(path, picture_lines, header, pieces, order):
    """A game-state file: the four picture lines, the header, the pieces and
    an empty recording."""
    Path(path).write_bytes(_quoted([*picture_lines, header_line(header), pieces_line(pieces, order), ""]))


def read_state(path):
    text = Path(path).read_bytes().decode("cp1252")
    lines = [line.strip().strip('"') for line in text.split("\r\n") if line.strip()]
    check(len(lines) >= 6, "%s holds %d lines" % (path, len(lines)))
    header = parse_header(lines[4])
    pieces = parse_entries(lines[5], PIECE_FIELDS + [("Orden", 20, 3)])
    moves = parse_entries(lines[6], MOVE_FIELDS) if len(lines) > 6 else []
    return {"header": header, "pieces": pieces, "moves": moves}


def write_settings(folder, game, sound=False, speed=25, info=False):
    """The general settings file: game kind, sound, speed, information pane."""
    line = ("%02d" % game + _field(sound, 2, "b") + "%03d" % speed + _field(info, 2, "b")).ljust(125)
    (Path(folder) / "TnF33.ini").write_bytes(_quoted([line]))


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
            shutil.rmtree(prefix, ignore_errors=True)
    except Skip as why:
        print("skipped: %s" % why)
        return SKIP
    except Failure as why:
        print("FAILED: %s (screenshots in %s)" % (why, shots))
        return 1
    print("screenshots in %s" % shots)
    return 0
