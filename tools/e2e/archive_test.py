#!/usr/bin/env python3
"""Archives a moving-pieces game under a name and loads it back, with the
real pointer and keyboard:

  a right click on the empty table opens the options panel; "Guardar este
  puzzle" opens the archive window, where the name is typed and Enter
  archives the game; two pieces are then dragged home; the options panel's
  "Cargar un puzzle" opens the window again, the name is picked in its list
  (which takes the keyboard) and Enter loads it.

The board on the screen must then be the archived one again, and so must
the state file the program saves when it is left through its exit button.

Usage: archive_test.py --build BUILD_DIR [--shots DIR]
"""

import subprocess
import sys
from pathlib import Path

import tanif_e2e as e2e

PANEL_LEFT = e2e.PANEL_LEFT
NAME = "Partida archivada"
EMPTY = (150, 520)  # a free place of the table, below the puzzle's frame
ROW = 18  # height of a row of the options panel
ARCHIVE_SIZE = (386, 365)


def board(path):
    return [(p["X"], p["Y"], p["Giro"], p["Volteo"], p["Orden"]) for p in e2e.read_state(path)["pieces"]]


def table_differs(program, a, b):
    """Pixels that differ between two screenshots on the table, left of the
    button panel (whose clock runs on)."""
    crop = "%dx%d+0+0" % (PANEL_LEFT - 2, e2e.SCREEN_H - 20)
    out = subprocess.run(["compare", "-metric", "AE", "-extract", crop, str(a), str(b), "null:"],
                         stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    try:
        return int(float(out.stdout.split()[0]))
    except (ValueError, IndexError):
        raise e2e.Failure("compare failed: " + out.stdout)


def archive_window(program):
    """The archive window (386 x 365 pixels) when it is open."""
    return next((w for w in program.windows() if program.size(w) == ARCHIVE_SIZE), None)


def choose(program, row, step, pick=False):
    """A right click on the empty table, then a click on the panel's row;
    waits for the archive window, where the name is typed, or picked as the
    list's first entry (`pick`), and Enter is pressed."""
    program.gesture(lambda: program.click(EMPTY[0], EMPTY[1], button=3), e2e.TABLE, "the right click")
    program.move(EMPTY[0] + 40, EMPTY[1] + (row - 1) * ROW + 10)
    program.shot(step + "-panel", settle=0.3)
    program.click(EMPTY[0] + 40, EMPTY[1] + (row - 1) * ROW + 10)
    window = e2e.wait_for(lambda: archive_window(program), 30, "the archive window")
    program.wait_focus(window, "the archive window")
    program.settle()
    if pick:
        # The list lies 141 pixels below the window's top, 95 from its left.
        x, y = program.position(window)
        program.click(x + 95 + 60, y + 141 + 8)
    else:
        program.xdotool("type", "--delay", 40, NAME)
    program.shot(step + "-window")
    program.key("Return")
    e2e.wait_for(lambda: not archive_window(program), 30, "the archive window to close")


def scenario_archive(prefix, display, shots):
    name = "archive"
    cell_w, cell_h = 400 // 3, 300 // 3  # an 800 x 600 picture at 50 %
    slots = [(430 + (i % 3) * 150, 20 + (i // 3) * 140) for i in range(9)]
    pieces = [dict(X=slots[i][0], Y=slots[i][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w, YFinal=(i // 3) * cell_h,
                   GiroFinal=0, VolteoFinal=0) for i in range(9)]
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    archived = Path(prefix) / "Archivo" / (NAME + ".puz")
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        choose(program, 1, "archive")
        e2e.check(archived.exists(), "no file " + str(archived))
        before = program.shot("archived")
        for p in pieces[:2]:
            program.drag(p["X"] + cell_w // 2, p["Y"] + cell_h // 2, p["XFinal"] + cell_w // 2,
                         p["YFinal"] + cell_h // 2)
        program.move(*e2e.ASIDE)
        moved = program.shot("two-moves")
        e2e.check(table_differs(program, before, moved) > 1000, "the two moves changed nothing on the table")
        choose(program, 2, "load", pick=True)
        program.move(*e2e.ASIDE)
        after = program.shot("loaded")
        differ = table_differs(program, before, after)
        e2e.check(differ == 0, "%d pixels of the table differ from the archived board" % differ)
        e2e.leave(program)
    e2e.check(board(e2e.state_file(prefix, 21)) == board(archived),
              "the saved board is not the archived one:\n%s\n%s" %
              (board(e2e.state_file(prefix, 21)), board(archived)))


def main():
    return e2e.run({"archive": scenario_archive}, "e2e-shots-archive")


if __name__ == "__main__":
    sys.exit(main())
