#!/usr/bin/env python3
"""Stop requests on the installed program: the game is saved, then the
program ends.

  a) SIGTERM while the welcome box is open: the program ends (killed by
     the signal it was sent) without the box being answered, and the game
     is saved (its difficulty, read as "00,1000", is written with a point);
  b) SIGTERM, SIGHUP and SIGINT after a piece was moved: each ends the
     program with its signal, and the state file holds the moved piece;
  c) the X display lost after a piece was moved (the Xvfb server ended):
     the program ends with status 1 and the state file holds the moved
     piece; lost while a first start's box about the missing settings is
     open (before the table is shown), the program ends with status 1 too,
     not with a crash;
  d) for each game kind, a stop request while the personalization window
     holds a changed choice: the state file is the game as the window found
     it, byte for byte the work copy the window took, and the next start
     restores it (no damaged file kept aside, the same game saved again);
  e) SIGTERM while a first start's personalization window waits for a
     picture: the moving-pieces game was written before the window opened,
     and the next start comes back to it, the window asking for the picture
     again without the first-start notices;
  f) SIGTERM while the personalization window reads a picture that takes
     many seconds of processor time to read (a 16384 x 12288 PNG of 16-bit
     colour and alpha, interlaced, made here in two megabytes, near the
     largest the moving-pieces game takes): the read gives up, and the program
     ends with the signal having used little processor time after it, the
     game saved as the window found it.
Every stop request leaves the work folder without its lock file, as the
panel's exit does.

Usage: senales_test.py --build BUILD_DIR [--shots DIR] [--only a|b|c|d|e|f]
"""

import os
import random
import signal
import struct
import sys
import time
import zlib
from pathlib import Path

import tanif_e2e as e2e

# Slots of the pieces of the prepared moving-pieces game, on the table.
SLOTS = e2e.SLOTS
PIECE_W, PIECE_H = 133, 100
SECONDS_COLUMNS = (55, 63)  # SegundosJuego in the header (0-based slice)
LOCK = "Tanif33.lck"


def moving_game(prefix):
    """A 3 x 3 game of "Atardecer.jpg" (800 x 600 at 50 %), pieces shuffled
    into SLOTS: piece i + 1 lies in slot (4 i) mod 9."""
    pieces = e2e.shuffled_pieces(PIECE_W, PIECE_H)
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    return pieces


def move_piece(program):
    """Drags the piece of the first slot down to the bottom of the table;
    returns the state's pieces as they were."""
    x, y = SLOTS[0]
    program.drag(x + PIECE_W // 2, y + PIECE_H // 2, 300, 600)
    program.move(*e2e.ASIDE)
    program.shot("moved")


def moved(prefix, before, what):
    """The saved state has piece 1 (the one of the first slot) somewhere
    else, and every other piece where it was."""
    after = e2e.read_state(e2e.state_file(prefix, 21))["pieces"]
    e2e.check(len(after) == len(before), what + ": %d pieces saved" % len(after))
    e2e.check((after[0]["X"], after[0]["Y"]) != (before[0]["X"], before[0]["Y"]),
              what + ": the moved piece was not saved where it was dropped")
    for n in range(1, len(before)):
        e2e.check((after[n]["X"], after[n]["Y"]) == (before[n]["X"], before[n]["Y"]),
                  what + ": piece %d moved" % (n + 1))


def ended_by(program, sig, what):
    code = program.wait_exit(30)
    e2e.check(code == -sig, "%s: the program ended with %r, not killed by signal %d" % (what, code, sig))


def no_lock(prefix, what):
    """The work folder as the panel's exit leaves it: no lock file."""
    e2e.check(not (Path(prefix) / LOCK).exists(), what + ": the lock file was left behind")


# --- a) the welcome box open ------------------------------------------------------------


def scenario_welcome(prefix, display, shots):
    name = "a-welcome"
    moving_game(prefix)
    state = e2e.state_file(prefix, 21)
    tampered = state.read_bytes().replace(b"00.1000", b"00,1000", 1)
    state.write_bytes(tampered)
    with e2e.playing(e2e.Program(prefix, display, shots, name).start()) as program:
        program.wait_message()
        program.shot("welcome")
        program.proc.send_signal(signal.SIGTERM)
        ended_by(program, signal.SIGTERM, name)
    e2e.check(state.read_bytes() != tampered, name + ": the game was not saved")
    no_lock(prefix, name)
    print("%s: saved and ended by SIGTERM with the box open" % name)


# --- b) the three signals -----------------------------------------------------------------


def scenario_signals(prefix, display, shots):
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        name = "b-" + sig.name.lower()
        before = moving_game(prefix)
        with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
            move_piece(program)
            program.proc.send_signal(sig)
            ended_by(program, sig, name)
        moved(prefix, before, name)
        no_lock(prefix, name)
        print("%s: saved, then ended by the signal" % name)


# --- c) the display lost -------------------------------------------------------------------


def scenario_display(prefix, display, shots):
    name = "c-display"
    before = moving_game(prefix)
    with e2e.Display() as own:  # this scenario ends its own server
        with e2e.playing(e2e.start(prefix, own, shots, name)) as program:
            move_piece(program)
            e2e.end_process(own.proc)
            own.proc = None
            code = program.wait_exit(30)
    moved(prefix, before, name)
    e2e.check(code == 1, "%s: the program ended with %r, not 1" % (name, code))
    no_lock(prefix, name)
    print("%s: saved, then the program ended (code %r)" % (name, code))
    name = "c-display-start"
    settings = Path(prefix) / "TnF33.ini"
    kept = settings.read_bytes()
    settings.unlink()
    with e2e.Display() as own:
        program = e2e.Program(prefix, own, shots, name).start(main=False)
        with e2e.playing(program):
            program.wait_message()
            e2e.end_process(own.proc)
            own.proc = None
            code = program.wait_exit(30)
    settings.write_bytes(kept)  # the next scenarios start as the others did
    e2e.check(code == 1, "%s: the program ended with %r, not 1" % (name, code))
    no_lock(prefix, name)
    print("%s: the display lost with a box of the start open, the program ended (code %r)" % (name, code))


# --- d) the personalization window ------------------------------------------------------------


def sliding_game(prefix):
    """A 4 x 4 board two slides away from solved."""
    board = e2e.SlidingBoard(4)
    at, hole = board.scrambled([15, 14])
    board.write(prefix, at, hole)


def tangram_game(prefix, display, shots, name):
    """The Tangram's default game: its state file is written by the first
    start that misses it."""
    e2e.write_settings(prefix, 23)
    e2e.state_file(prefix, 23).unlink(missing_ok=True)
    with e2e.playing(e2e.Program(prefix, display, shots, name + "-first").start(main=False)) as program:
        program.answer("Return", shot="no-state")  # before the main window shows
        program.wait_main()
        program.answer("Return", shot="welcome")
        e2e.leave(program)


# A change in the window for each kind, from its top-left corner: another
# picture (Jardin.bmp, the third of the list), the 3 x 3 board (the first
# line of the count list), solve mode (the mode selector's button).
CHANGES = {21: (176, 101 + 2 * 13), 22: (356, 101), 23: (14 + 4 + 14, 77 + 14 + 10)}


def same_game(saved, expected, what):
    """Two state files hold the same game: every line equal, the header's
    seconds aside."""
    a = saved.decode("cp1252").split("\r\n")
    b = expected.decode("cp1252").split("\r\n")
    e2e.check(len(a) == len(b), what + ": %d lines, not %d" % (len(a), len(b)))
    s, t = SECONDS_COLUMNS
    for n, (x, y) in enumerate(zip(a, b), 1):
        if n == 5:
            x, y = x[:s + 1] + x[t + 1:], y[:s + 1] + y[t + 1:]
        e2e.check(x == y, "%s: line %d differs:\n  saved:    %r\n  expected: %r" % (what, n, x[:120], y[:120]))


def scenario_personal(prefix, display, shots):
    for game in (21, 22, 23):
        name = "d-personal-%d" % game
        if game == 21:
            moving_game(prefix)
        elif game == 22:
            sliding_game(prefix)
        else:
            tangram_game(prefix, display, shots, name)
        state = e2e.state_file(prefix, game)
        for kept in state.parent.glob(state.name + ".bak"):
            kept.unlink()
        with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
            window, x0, y0 = e2e.open_personal(program, game)
            copy = Path(prefix) / "Archivo" / "TANIF33.CSE"
            e2e.check(copy.exists(), name + ": the window left no work copy")
            table = copy.read_bytes()
            program.click(x0 + CHANGES[game][0], y0 + CHANGES[game][1])
            program.no_message()
            program.shot("changed")
            program.proc.send_signal(signal.SIGTERM)
            ended_by(program, signal.SIGTERM, name)
        e2e.same_bytes(state, table, name + ": the game saved")
        e2e.check(not copy.exists(), name + ": the work copy was left behind")
        no_lock(prefix, name)
        # The next start finds that game: no box but the welcome, nothing
        # kept aside as damaged, and the same game saved again on leaving.
        with e2e.playing(e2e.start(prefix, display, shots, name + "-again")) as program:
            program.no_message()
            program.shot("restored")
            e2e.leave(program)
        e2e.check(not list(state.parent.glob(state.name + ".bak")), name + ": the state file was set aside")
        same_game(state.read_bytes(), table, name + ": the game restored")
        print("%s: the table's game saved and restored" % name)


# --- e) the first start's personalization window ------------------------------------------


def scenario_first_start(prefix, display, shots):
    name = "e-first-start"
    work = Path(prefix)
    (work / "TnF33.ini").unlink(missing_ok=True)
    for game in (21, 22, 23):
        for kept in work.glob(e2e.state_file(prefix, game).name + "*"):
            kept.unlink()
    state = e2e.state_file(prefix, 21)
    program, (window, x0, y0) = e2e.first_start(prefix, display, shots, name)
    with e2e.playing(program):
        program.shot("window")
        e2e.check(state.exists(), name + ": no state file while the window waits for a picture")
        program.proc.send_signal(signal.SIGTERM)
        ended_by(program, signal.SIGTERM, name)
    no_lock(prefix, name)
    header = e2e.read_state(state)["header"]
    e2e.check(header["JuegoActual"] == 21 and header["NumPiezas"] == 25 and header["PiezasPorLado"] == 5,
              name + ": the default moving-pieces game was not kept")
    # The next start: the window at once, no box about missing files.
    program = e2e.Program(prefix, display, shots, name + "-again").start(main=False)
    with e2e.playing(program):
        window, x0, y0 = e2e.personal_window(program, 21)
        program.no_message()
        program.shot("window-again")
        e2e.personal_leave(program, window, x0, y0, 21, game_to_keep=False)
        program.wait_main()
        program.answer("Return", shot="welcome")
        e2e.leave(program)
    e2e.check(not list(work.glob(state.name + ".bak*")), name + ": the state file was set aside")
    lines = state.read_bytes().decode("cp1252").split("\r\n")
    e2e.check(lines[3].strip('"').endswith("Atardecer.jpg"), name + ": the picture chosen was not kept: " + lines[3])
    print("%s: the first start's game kept, and the next start came back to it" % name)


# --- f) a picture that takes long to read -----------------------------------------------


def slow_png(path, width, height):
    """A PNG of `width` x `height` pixels of 16-bit red, green, blue and
    alpha, interlaced, whose every pass is a row of noise repeated (each next
    row by the Paeth filter, the costliest to undo): a few megabytes that
    unfold into gigabytes, every byte of which the reader works through.
    Each pass's repeated rows are packed once and the packed bytes repeated
    (a full flush makes each copy stand alone)."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    noise = random.Random(33)
    packer = zlib.compressobj(9, zlib.DEFLATED, -15)
    parts, adler = [], 1
    for x0, dx, y0, dy in ((0, 8, 0, 8), (4, 8, 0, 8), (0, 4, 4, 8), (2, 4, 0, 4), (0, 2, 2, 4), (1, 2, 0, 2),
                           (0, 1, 1, 2)):
        columns, rows = (width - x0 + dx - 1) // dx, (height - y0 + dy - 1) // dy
        if columns <= 0 or rows <= 0:
            continue  # an empty pass has no rows at all
        first = b"\x00" + bytes(noise.getrandbits(8) for _ in range(8 * columns))
        again = b"\x04" + bytes(8 * columns)  # each row the one above it
        block = again * 64
        parts.append(packer.compress(first) + packer.flush(zlib.Z_FULL_FLUSH))
        adler = zlib.adler32(first, adler)
        blocks, rest = divmod(rows - 1, 64)
        parts.append((packer.compress(block) + packer.flush(zlib.Z_FULL_FLUSH)) * blocks)
        for _ in range(blocks):
            adler = zlib.adler32(block, adler)
        parts.append(packer.compress(again * rest) + packer.flush(zlib.Z_FULL_FLUSH))
        adler = zlib.adler32(again * rest, adler)
    data = b"\x78\xda" + b"".join(parts) + packer.flush() + struct.pack(">I", adler)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 16, 6, 0, 0, 1))
    for at in range(0, len(data), 1 << 16):
        png += chunk(b"IDAT", data[at:at + (1 << 16)])
    Path(path).write_bytes(png + chunk(b"IEND", b""))


def processor_seconds(pid):
    """The processor time a process of ours has used (also once it has
    ended, until it is waited for), and whether it has ended."""
    fields = Path("/proc/%d/stat" % pid).read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK"), fields[0] == "Z"


# Processor time the program may use from the stop request to its end: the
# read giving up, the game saved. The read itself takes far more.
STOP_SECONDS = 2.0


def scenario_slow_picture(prefix, display, shots):
    name = "f-slow-picture"
    moving_game(prefix)
    # A PNG by its content, which the reader goes by: the list shows ".jpg".
    slow = Path(prefix) / "Imagenes" / "Lenta.jpg"
    slow_png(slow, 16384, 12288)
    pictures = sorted(p.name for p in slow.parent.iterdir())
    try:
        state = e2e.state_file(prefix, 21)
        with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
            window, x0, y0 = e2e.open_personal(program, 21)
            table = (Path(prefix) / "Archivo" / "TANIF33.CSE").read_bytes()
            pid = program.proc.pid
            before, _ = processor_seconds(pid)
            program.click(x0 + 176, y0 + 101 + 13 * pictures.index(slow.name))
            # Reading: the program works through the picture.
            e2e.wait_for(lambda: processor_seconds(pid)[0] >= before + 1.0, 60, "the picture's read")
            asked, _ = processor_seconds(pid)
            program.proc.send_signal(signal.SIGTERM)
            end = time.monotonic() + 60
            used, ended = processor_seconds(pid)
            while not ended and time.monotonic() < end:
                time.sleep(0.05)
                used, ended = processor_seconds(pid)
            ended_by(program, signal.SIGTERM, name)
            e2e.check(used - asked <= STOP_SECONDS,
                      "%s: %.1f s of processor time after the stop request, the read went on" %
                      (name, used - asked))
        e2e.same_bytes(state, table, name + ": the game saved")
        no_lock(prefix, name)
        e2e.check(sorted(p.name for p in slow.parent.iterdir()) == pictures, name + ": the picture folder changed")
        print("%s: the read gave up, the game was saved and the program ended (%.1f s of processor time after "
              "the request)" % (name, used - asked))
    finally:
        slow.unlink(missing_ok=True)


SCENARIOS = {"a": scenario_welcome, "b": scenario_signals, "c": scenario_display, "d": scenario_personal,
             "e": scenario_first_start, "f": scenario_slow_picture}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-senales")


if __name__ == "__main__":
    sys.exit(main())
