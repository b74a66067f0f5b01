#!/usr/bin/env python3
"""A sliding-tiles game from an empty work folder, as a player meets it:

  the two messages of the first start are answered; the personalization
  window, open for a moving-pieces picture, is left as it stands; opened
  again from the table, the lamp of the sliding puzzle is lit and the switch
  confirmed; the new kind's missing state file is reported and a 5 x 5 board
  comes up. The personalization window then
  makes it a 3 x 3 board of numbers, and the program is left. Started again,
  the shuffled board is solved by sliding tiles into the hole, the history
  question is accepted, the history and statistics windows are opened (a
  player's name is typed in the statistics), and the program is left
  through its exit button.

The settings file, the state file and the history record must then hold
exactly what the game showed and the slides made: every byte is built here
from the game's rules, the shuffle the first session saved and the slides.

Usage: juego22_test.py --build BUILD_DIR [--shots DIR]
"""

import datetime
import sys
from collections import deque
from pathlib import Path

import tanif_e2e as e2e

GAME = 22
PICTURE = "Atardecer.jpg"
SIDE = 3
PLAYER = "Luis"
HISTORY_SIZE = (620, 423)  # the history window of a sliding game
STATISTICS_SIZE = (420, 343)  # the statistics window of number tiles
# Sum of the tiles' distances from home of a typically shuffled board, by
# side 3 .. 9: the measure of a board's difficulty.
TYPICAL = {3: 20, 4: 58, 5: 112, 6: 206, 7: 324, 8: 498, 9: 702}


def shortest_slides(cells, side):
    """The tiles to slide, in order, that bring the board home: a breadth-
    first search over the boards (cells[k] = tile in cell k + 1, 0 the
    hole)."""
    goal = tuple(list(range(1, side * side)) + [0])
    start = tuple(cells)
    came = {start: None}
    queue = deque([start])
    while queue:
        board = queue.popleft()
        if board == goal:
            break
        hole = board.index(0)
        r, c = divmod(hole, side)
        for dr, dc in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            if 0 <= r + dr < side and 0 <= c + dc < side:
                k = (r + dr) * side + c + dc
                nxt = list(board)
                nxt[hole], nxt[k] = nxt[k], 0
                nxt = tuple(nxt)
                if nxt not in came:
                    came[nxt] = (board, board[k])
                    queue.append(nxt)
    e2e.check(goal in came, "the board cannot be solved")
    slides = []
    board = goal
    while came[board]:
        board, tile = came[board]
        slides.append(tile)
    return slides[::-1]


def personalize(program, window, x0, y0):
    program.click(x0 + 356, y0 + 101)  # the first line of the count list: 3 x 3
    program.shot("three-by-three")


def main_scenario(prefix, display, shots):
    name = "juego22"
    board = e2e.SlidingBoard(SIDE)
    shuffled = e2e.first_session(prefix, display, shots, name, GAME, personalize)
    header = shuffled["header"]
    for field, value in (("PiezasPorLado", SIDE), ("NumPiezas", SIDE * SIDE - 1), ("TipoFondo", 2),
                         ("JuegoActual", GAME)):
        e2e.check(header[field] == value, "the new puzzle's %s is %r, not %r" % (field, header[field], value))
    cell_of = {board.place(k): k for k in range(1, SIDE * SIDE + 1)}
    cells = [0] * (SIDE * SIDE)
    for n, p in enumerate(shuffled["pieces"], 1):
        e2e.check((p["XFinal"], p["YFinal"]) == board.place(n), "tile %d's home is not cell %d" % (n, n))
        e2e.check((p["X"], p["Y"]) in cell_of, "tile %d lies off the cells" % n)
        cells[cell_of[(p["X"], p["Y"])] - 1] = n
    hole = cells.index(0) + 1
    e2e.check(board.place(hole) == (header["HuecoX"], header["HuecoY"]), "the hole is not where no tile lies")
    slides = shortest_slides(cells, SIDE)
    e2e.check(slides, "the shuffle left the board solved")
    at = {n: k + 1 for k, n in enumerate(cells) if n}
    order = [p["Orden"] for p in shuffled["pieces"]]

    started = datetime.datetime.now()
    moves = []
    with e2e.playing(e2e.start(prefix, display, shots, name + "-b")) as program:
        program.shot("start")
        for i, tile in enumerate(slides, 1):
            program.gesture(lambda: program.click(*board.middle(at[tile])), e2e.TABLE, "sliding tile %d" % tile)
            x, y = board.place(at[tile])
            hx, hy = board.place(hole)
            moves.append(dict(NumPieza=tile, XAntes=x, YAntes=y, GiroAntes=0, VolteoAntes=0, XDespues=hx,
                              YDespues=hy, GiroDespues=0, VolteoDespues=0))
            at[tile], hole = hole, at[tile]
            order.remove(tile)
            order.insert(0, tile)
            if i == len(slides) // 2:
                program.move(*e2e.ASIDE)
                program.shot("half-way")
        asked, answered = e2e.solved(program)
        e2e.records_windows(program, PLAYER, (HISTORY_SIZE, STATISTICS_SIZE))
        e2e.leave(program)
    ended = datetime.datetime.now()

    # The difficulty of a sliding board: the tiles' distances from home
    # against a typical shuffle's, the count, the faces (numbers: 20).
    distance = sum(abs((k - 1) % SIDE - (n - 1) % SIDE) + abs((k - 1) // SIDE - (n - 1) // SIDE)
                   for k, n in enumerate(cells, 1) if n)
    f1 = e2e.single(distance * 100.0 / TYPICAL[SIDE])
    f2 = e2e.single((SIDE * SIDE - 1 - 8) / 0.72)
    difficulty = e2e.single((f1 + f2 + 20.0) / 3)
    e2e.check(abs(header["Dificultad"] - difficulty) < 0.00006, "the saved difficulty %s is not %.4f" %
              (header["Dificultad"], difficulty))
    seconds = e2e.read_state(e2e.state_file(prefix, GAME))["header"]["SegundosJuego"]
    e2e.check(header["SegundosJuego"] <= seconds <= header["SegundosJuego"] + (ended - started).total_seconds() + 1,
              "%d seconds played" % seconds)
    hx, hy = board.place(SIDE * SIDE)
    values = e2e.default_header(
        NombreJugador=PLAYER, ColorFondo=0x800000, ColorPiezas=0x008000, ColorContraste=0xFFFFFF,
        MostrarMuestra=False, PosGrabacion=len(moves), NumeroModelo=1, ZoomImagen=100, PiezasPorLado=SIDE,
        FormaPiezas=0, NumPiezas=SIDE * SIDE - 1, SegundosJuego=seconds, PuzzleResuelto=True, PasaraHistorico=False,
        ModoTangram=1, TipoFondo=2, HuecoX=hx, HuecoY=hy, AnchoImagenReal=800, AltoImagenReal=600, JuegoActual=GAME,
        FactorAtraccion=20, GiroPiezas=True, BordePiezas=True, AtraccionPiezas=True, NombreModelo="",
        Dificultad=float("%.4f" % difficulty))
    final = board.pieces({n: n for n in range(1, SIDE * SIDE)})
    # Number faces, yet the picture the personalization window shows chosen
    # (the first of the folder) stays the game's.
    folder = str(Path(prefix) / "Imagenes")
    picture = ["/", folder, PICTURE, folder + "/" + PICTURE]
    e2e.settings_and_state(prefix, GAME, e2e.settings_bytes(GAME),
                           e2e.state_bytes(picture, values, final, order, moves), name)

    items = [GAME, PICTURE, folder, "", 800, 600, 100, SIDE * board.cell, SIDE * board.cell, SIDE, 1, 0,
             SIDE * SIDE - 1, board.cell, board.cell, e2e.single(header["Dificultad"]), seconds, 20, 2, 0,
             "MiNombre "]
    e2e.same_history(prefix, asked, answered, items, name)
    print("%s: %d slides, %d seconds; settings, state and history as expected" % (name, len(moves), seconds))


def main():
    return e2e.run({"juego22": main_scenario}, "e2e-shots-juego22")


if __name__ == "__main__":
    sys.exit(main())
