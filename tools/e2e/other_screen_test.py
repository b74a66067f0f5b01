#!/usr/bin/env python3
"""A game kept on one screen size, started again on another.

  a) a sliding board three slides from solved, with those slides recorded,
     kept at 1024 x 768, starts on an 800 x 600 screen with no message but
     the welcome: each tile is drawn in its cell of the smaller board (the
     hole's cell is empty, nothing is drawn below the board), and the file
     it leaves holds the same board and the same three slides at the smaller
     board's places, with no copy of the old one beside it. Started again at
     1024 x 768, it comes back at the larger board's places.
  b) a Tangram being solved, kept at 1024 x 768 with two loose pieces near
     the lower right corner (one of them moved there by the recorded move),
     starts on an 800 x 600 screen: both pieces lie whole on the screen
     (their pixels are drawn there), the others where they were, and the
     recorded move ends where the piece lies. Started again at 1024 x 768,
     every piece stays where the smaller screen put it.

Usage: other_screen_test.py --build BUILD_DIR [--shots DIR] [--only a|b]
"""

import sys
from pathlib import Path

import tanif_e2e as e2e

SMALL = (800, 600)
SLIDES = [24, 23, 18]  # from solved: each tile slides into the hole


def pixel(program, x, y):
    return program.grab((x, y, 1, 1))


def sliding_files(board, at, hole):
    """The tiles' places, their homes, the hole and the recorded slides of
    the board `at` on `board`'s screen."""
    moves, cells, empty = [], {n: n for n in range(1, 25)}, 25
    for tile in SLIDES:
        (xa, ya), (xd, yd) = board.place(cells[tile]), board.place(empty)
        moves.append(dict(NumPieza=tile, XAntes=xa, YAntes=ya, GiroAntes=0, VolteoAntes=0, XDespues=xd, YDespues=yd,
                          GiroDespues=0, VolteoDespues=0))
        cells[tile], empty = empty, cells[tile]
    return board.pieces(at), board.place(hole), moves


def no_copy(prefix, game, what):
    """The same game on another screen replaces its file with no copy beside
    it, which no message would name."""
    copy = Path(str(e2e.state_file(prefix, game)) + ".bak")
    e2e.check(not copy.exists(), "%s: a copy %s was left that no message names" % (what, copy.name))


def same_board(prefix, board, at, hole, what):
    no_copy(prefix, 22, what)
    pieces, (hx, hy), moves = sliding_files(board, at, hole)
    state = e2e.read_state(e2e.state_file(prefix, 22))
    got = [{k: p[k] for k in ("X", "Y", "XFinal", "YFinal")} for p in state["pieces"]]
    e2e.check(got == [{k: p[k] for k in ("X", "Y", "XFinal", "YFinal")} for p in pieces],
              "%s: the tiles are not on their cells of the %d-pixel board: %r" % (what, board.cell, got))
    h = state["header"]
    e2e.check((h["HuecoX"], h["HuecoY"]) == (hx, hy), "%s: the hole is at %r" % (what, (h["HuecoX"], h["HuecoY"])))
    e2e.check(h["PosGrabacion"] == len(SLIDES) and state["moves"] == moves,
              "%s: the recorded slides are %d: %r" % (what, h["PosGrabacion"], state["moves"]))


def scenario_sliding(prefix, display, shots):
    name = "sliding-board"
    big = e2e.SlidingBoard(5)
    at, hole = big.scrambled(SLIDES)
    pieces, (hx, hy), moves = sliding_files(big, at, hole)
    e2e.write_settings(prefix, 22)
    e2e.write_state(e2e.state_file(prefix, 22), ["", "", "", " "],
                    e2e.default_header(JuegoActual=22, NumPiezas=24, PiezasPorLado=5, TipoFondo=2, HuecoX=hx,
                                       HuecoY=hy, GiroPiezas=False, PosGrabacion=len(moves)),
                    pieces, list(range(1, 25)), moves)

    with e2e.Display(*SMALL) as small, e2e.screen_of(small):
        board = e2e.SlidingBoard(5)
        with e2e.playing(e2e.start(prefix, small, shots, name + "-800")) as program:
            program.no_message()
            program.settle()
            program.shot("board")
            table = pixel(program, 4, e2e.SCREEN_H - 4)
            e2e.check(pixel(program, *board.middle(hole)) != pixel(program, *board.middle(at[18])),
                      name + ": the hole's cell and tile 18's look the same")
            below = board.top + 5 * board.cell + 25
            for x in range(board.left + 10, board.left + 5 * board.cell, board.cell):
                e2e.check(pixel(program, x, below) == table, name + ": something is drawn below the board at x %d" % x)
            e2e.leave(program)
        same_board(prefix, board, at, hole, name + " at 800 x 600")

    with e2e.playing(e2e.start(prefix, display, shots, name + "-1024")) as program:
        program.no_message()
        program.shot("board")
        e2e.leave(program)
    same_board(prefix, big, at, hole, name + " back at 1024 x 768")
    print("%s: the board came back whole on both screens" % name)


# Loose pieces of the Tangram (piece: place at 1024 x 768, place at 800 x
# 600); the other pieces lie on their places of the model. Piece 6 (63 x 63)
# and piece 7 (132 x 44) lie beyond the smaller screen's edges and come in
# whole; piece 5 stays.
LOOSE = {5: ((560, 120), (560, 120)), 6: ((900, 680), (800 - 63, 600 - 63)), 7: ((560, 700), (560, 600 - 44))}
MOVED_FROM = (300, 330)  # where the recorded move took piece 6 from


def scenario_tangram(prefix, display, shots):
    name = "tangram"
    number = 4
    model, places = e2e.model(prefix, number)
    pieces = []
    for n in range(1, 8):
        fx, fy, fg, fv = places[n - 1]
        x, y = LOOSE[n][0] if n in LOOSE else (fx, fy)
        giro, volteo = (0, 0) if n in LOOSE else (fg, fv)
        pieces.append(dict(X=x, Y=y, Giro=giro, Volteo=volteo, XFinal=fx, YFinal=fy, GiroFinal=fg, VolteoFinal=fv))
    move = dict(NumPieza=6, XAntes=MOVED_FROM[0], YAntes=MOVED_FROM[1], GiroAntes=0, VolteoAntes=0,
                XDespues=LOOSE[6][0][0], YDespues=LOOSE[6][0][1], GiroDespues=0, VolteoDespues=0)
    e2e.write_settings(prefix, 23)
    e2e.write_state(e2e.state_file(prefix, 23), ["", "", "", " "],
                    e2e.default_header(JuegoActual=23, NumPiezas=7, PiezasPorLado=5, ModoTangram=2,
                                       NumeroModelo=number, NombreModelo=model, PosGrabacion=1),
                    pieces, [5, 6, 7, 1, 2, 3, 4], [move])
    expected = [(p["X"], p["Y"]) for p in pieces]
    for n, (_, small_place) in LOOSE.items():
        expected[n - 1] = small_place

    def check_file(what):
        no_copy(prefix, 23, what)
        state = e2e.read_state(e2e.state_file(prefix, 23))
        got = [(p["X"], p["Y"]) for p in state["pieces"]]
        e2e.check(got == expected, "%s: the pieces lie at %r, not %r" % (what, got, expected))
        m = state["moves"]
        e2e.check(len(m) == 1 and (m[0]["XAntes"], m[0]["YAntes"]) == MOVED_FROM and
                  (m[0]["XDespues"], m[0]["YDespues"]) == LOOSE[6][1], "%s: the recorded move is %r" % (what, m))

    with e2e.Display(*SMALL) as small, e2e.screen_of(small):
        with e2e.playing(e2e.start(prefix, small, shots, name + "-800")) as program:
            program.no_message()
            program.settle()
            program.shot("table")
            table = pixel(program, 4, e2e.SCREEN_H - 4)
            for n, w, h in ((6, 63, 63), (7, 132, 44)):
                x, y = LOOSE[n][1]
                e2e.check(pixel(program, x + w // 2, y + h // 2) != table,
                          name + ": piece %d is not drawn where it came in" % n)
            e2e.leave(program)
        check_file(name + " at 800 x 600")

    with e2e.playing(e2e.start(prefix, display, shots, name + "-1024")) as program:
        program.no_message()
        program.shot("table")
        e2e.leave(program)
    check_file(name + " back at 1024 x 768")
    print("%s: every piece in reach on the smaller screen" % name)


SCENARIOS = {"a": scenario_sliding, "b": scenario_tangram}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-other-screen")


if __name__ == "__main__":
    sys.exit(main())
