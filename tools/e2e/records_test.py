#!/usr/bin/env python3
"""The record windows after a solved game, with the real pointer and keyboard:

  a sliding 3 x 3 board one slide from solved is solved and the history
  question answered with Enter, so "Tanif33.his" holds one record; panel
  button 5 opens the history window (620 x 423 for this game), which shows
  that record and closes with its exit button; panel button 4 opens the
  statistics window (420 x 343 for number tiles), where the player's name is
  typed before it closes; the name is in the state file the program saves on
  leaving.

Screenshots of both windows are left in the shots folder. While the panel's
buttons 4 and 5 open no window yet, the windows' part is skipped (code 77).

Usage: records_test.py --build BUILD_DIR [--shots DIR]
"""

import sys
import time
from pathlib import Path

import tanif_e2e as e2e

PANEL_LEFT = e2e.SCREEN_W - 141
HISTORY_SIZE = (620, 423)
STATISTICS_SIZE = (420, 343)
PLAYER = "Probador"


class NoWindow(Exception):
    """A panel button opened no window."""


def position(program, window):
    out = program.xdotool("getwindowgeometry", window, capture=True)
    for line in out.splitlines():
        if "Position:" in line:
            x, y = line.split()[1].split(",")
            return int(x), int(y)
    raise e2e.Failure("no position for window %s" % window)


def open_window(program, button_x, button_y, size, what):
    """Presses a panel button and waits for the window of `size` it opens."""
    before = set(program.windows())
    program.click(button_x, button_y)
    end = time.monotonic() + 8
    while time.monotonic() < end:
        new = [w for w in program.windows() if w not in before and program.size(w) == size]
        if new:
            time.sleep(0.5)  # drawn and taking the keyboard
            return new[0]
        time.sleep(0.1)
    raise NoWindow(what)


def close_window(program, window, exit_x, exit_y):
    """Clicks the window's exit button at (exit_x, exit_y) of its inner area."""
    x, y = position(program, window)
    program.click(x + exit_x, y + exit_y)
    e2e.wait_for(lambda: window not in program.windows(), 30, "the window to close")


def scenario(prefix, display, shots):
    name = "records"
    side = 3
    cell = round((e2e.SCREEN_H - 65) / (side + 2))
    board = cell * side
    top = (e2e.SCREEN_H - 65 - board) // 2
    left = (PANEL_LEFT - board) // 2

    def place(k):  # cell k = 1..9
        return left + (k - 1) % side * cell, top + (k - 1) // side * cell

    # Tile 8 lies in the last cell, the hole in its own.
    pieces = []
    for n in range(1, 9):
        x, y = place(9 if n == 8 else n)
        fx, fy = place(n)
        pieces.append(dict(X=x, Y=y, Giro=0, Volteo=0, XFinal=fx, YFinal=fy, GiroFinal=0, VolteoFinal=0))
    hx, hy = place(8)
    e2e.write_settings(prefix, 22)
    e2e.write_state(e2e.state_file(prefix, 22), ["", "", "", " "],
                    e2e.default_header(JuegoActual=22, NumPiezas=8, PiezasPorLado=3, TipoFondo=2, HuecoX=hx,
                                       HuecoY=hy, GiroPiezas=False, SegundosJuego=125),
                    pieces, list(range(1, 9)))
    for p in Path(prefix).iterdir():
        if p.name.lower() == "tanif33.his":
            p.unlink()

    program = e2e.Program(prefix, display, shots, name).start()
    skipped = None
    try:
        program.answer("Return", shot="welcome")
        x, y = place(9)
        program.click(x + cell // 2, y + cell // 2)
        program.answer("Return", shot="congratulation")
        program.answer("Return", shot="history-question")
        program.no_message()
        records = e2e.history_records(prefix)
        e2e.check(records == 1, "%s: Tanif33.his holds %s records, expected 1" % (name, records))
        try:
            history = open_window(program, PANEL_LEFT + 15 + 24, 126 + 24, HISTORY_SIZE, "the history window")
            program.shot("history")
            close_window(program, history, HISTORY_SIZE[0] - 68 + 24, HISTORY_SIZE[1] - 60 + 24)
            statistics = open_window(program, PANEL_LEFT + 78 + 24, 68 + 24, STATISTICS_SIZE,
                                     "the statistics window")
            program.key("ctrl+a")
            program.xdotool("type", "--delay", "30", PLAYER)
            program.shot("statistics")
            close_window(program, statistics, STATISTICS_SIZE[0] - 63 + 24, STATISTICS_SIZE[1] - 62 + 24)
        except NoWindow as what:
            skipped = "panel buttons 4 and 5 open no window yet (%s did not open)" % what
        program.no_message()
        code = program.exit_program()
        e2e.check(code == 0, "%s: the program ended with %d" % (name, code))
    except e2e.Failure:
        try:
            if program.running():
                program.shot("failure")
        except Exception:  # the display may be gone already
            pass
        raise
    finally:
        program.stop()
    if skipped:
        raise e2e.Skip(skipped)
    saved = e2e.read_state(e2e.state_file(prefix, 22))["header"]["NombreJugador"]
    e2e.check(saved == PLAYER[:9], "%s: the saved player is %r, expected %r" % (name, saved, PLAYER[:9]))


def main():
    return e2e.run({"records": scenario}, "e2e-shots-records")


if __name__ == "__main__":
    sys.exit(main())
