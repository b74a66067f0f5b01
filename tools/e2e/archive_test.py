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

A second scenario loads a puzzle whose file name is not UTF-8 (a Latin-1
"café.puz", listed with the replacement character among "Á", "Élite" and
"Über"): picked in the list, Enter loads it, and the state file the program
saves at its exit holds its board.

Usage: archive_test.py --build BUILD_DIR [--shots DIR] [--only archive|latin1]
"""

import os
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


def choose(program, row, step, pick=False, entry=0):
    """A right click on the empty table, then a click on the panel's row;
    waits for the archive window, where the name is typed, or picked as the
    list's entry `entry` (`pick`), and Enter is pressed."""
    program.gesture(lambda: program.click(EMPTY[0], EMPTY[1], button=3), e2e.TABLE, "the right click")
    program.move(EMPTY[0] + 40, EMPTY[1] + (row - 1) * ROW + 10)
    program.shot(step + "-panel", settle=0.3)
    program.click(EMPTY[0] + 40, EMPTY[1] + (row - 1) * ROW + 10)
    window = e2e.wait_for(lambda: archive_window(program), 30, "the archive window")
    program.wait_focus(window, "the archive window")
    program.settle()
    if pick:
        # The list lies 141 pixels below the window's top, 95 from its left;
        # its rows are 15 pixels high.
        x, y = program.position(window)
        program.click(x + 95 + 60, y + 141 + 8 + 15 * entry)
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


def scenario_latin1(prefix, display, shots):
    name = "latin1"
    cell_w, cell_h = 400 // 3, 300 // 3
    slots = [(430 + (i % 3) * 150, 20 + (i // 3) * 140) for i in range(9)]
    pieces = [dict(X=slots[i][0], Y=slots[i][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w, YFinal=(i // 3) * cell_h,
                   GiroFinal=0, VolteoFinal=0) for i in range(9)]
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    archive = Path(prefix) / "Archivo"
    for old in archive.glob("*.puz"):
        old.unlink()
    # The archived board: the first two pieces home.
    archived = [dict(p) for p in pieces]
    for p in archived[:2]:
        p["X"], p["Y"] = p["XFinal"], p["YFinal"]
    folder = str(Path(prefix) / "Imagenes") + "/"
    header = e2e.default_header(JuegoActual=21, ZoomImagen=50, AnchoImagenReal=800, AltoImagenReal=600, NumPiezas=9,
                                PiezasPorLado=3)
    latin1 = Path(os.fsdecode(os.fsencode(archive) + b"/caf\xe9.puz"))
    e2e.write_state(latin1, ["/", folder, "Atardecer.jpg", folder + "Atardecer.jpg"], header, archived,
                    list(range(1, 10)))
    for other in ("Á", "Élite", "Über"):
        e2e.write_state(archive / (other + ".puz"), ["/", folder, "Atardecer.jpg", folder + "Atardecer.jpg"], header,
                        pieces, list(range(1, 10)))
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        # The list: Á, caf\ufffd, Élite, Über.
        choose(program, 2, "load", pick=True, entry=1)
        program.move(*e2e.ASIDE)
        program.shot("loaded")
        e2e.leave(program)
    e2e.check(latin1.exists(), name + ": the Latin-1 puzzle is gone")
    e2e.check(board(e2e.state_file(prefix, 21)) == board(latin1),
              "the saved board is not the Latin-1 puzzle's:\n%s\n%s" % (board(e2e.state_file(prefix, 21)),
                                                                        board(latin1)))
    print("%s: the puzzle named in Latin-1 was picked in the list and loaded" % name)


def main():
    return e2e.run({"archive": scenario_archive, "latin1": scenario_latin1}, "e2e-shots-archive")


if __name__ == "__main__":
    sys.exit(main())
