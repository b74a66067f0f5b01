#!/usr/bin/env python3
"""The button panel and the recorder's remote at work, with the real pointer
and keyboard:

  d) a sliding 3 x 3 board ten slides from solved: button 12 solves it
     automatically. No message is shown (no congratulation, no history
     question); the game saved at the exit is solved, no longer qualifies
     for the history, and the history gained no record.
  e) a 3 x 3 moving-pieces game whose last three moves are recorded: the
     remote is switched on, three presses of "one move back" undo them and
     three presses of "one move forward" redo them, and the remote goes
     off. The game saved at the exit equals the one saved by an exit just
     before (all but the time played).
  f) at 800 x 600, a sliding 5 x 5 board far from solved: the tutor's button
     plays a path of slides, and a left click on the empty table while the
     tiles move opens no options panel (only automatic solving offers it
     for a left click); a right click there afterwards does open it.

Usage: panel_test.py --build BUILD_DIR [--shots DIR] [--only d|e|f]
"""

import random
import sys
import time

import tanif_e2e as e2e

button = e2e.panel_button
press_control = e2e.press_control
remote_spot = e2e.remote_spot


# --- d) automatic solving of a sliding board ------------------------------------------


def scenario_solving(prefix, display, shots):
    name = "d-solving"
    board = e2e.SlidingBoard(3)
    at, hole = board.scrambled((8, 5, 4, 1, 2, 3, 6, 4, 5, 7))  # ten slides away from the solved board
    board.write(prefix, at, hole, speed=100)
    before = e2e.history_records(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        press_control(program, *button(12))
        program.shot("solving", settle=0.1)
        # Solving asks nothing and congratulates no one.
        program.no_message(wait=5)
        program.shot("solved")
        e2e.leave(program)
    state = e2e.read_state(e2e.state_file(prefix, 22))
    header = state["header"]
    e2e.check(header["PuzzleResuelto"], name + ": the saved game is not marked solved")
    e2e.check(not header["PasaraHistorico"], name + ": a game solved by the program still qualifies for the history")
    for i, p in enumerate(state["pieces"], 1):
        e2e.check((p["X"], p["Y"]) == (p["XFinal"], p["YFinal"]), "%s: tile %d is not home" % (name, i))
    e2e.check((header["HuecoX"], header["HuecoY"]) == board.place(9), name + ": the hole is not in the last cell")
    e2e.check(header["PosGrabacion"] >= 10, "%s: only %d slides recorded" % (name, header["PosGrabacion"]))
    e2e.check(e2e.history_records(prefix) == before, name + ": the history changed")


# --- e) the recorder: three moves undone and redone ----------------------------------------


def write_moving_with_moves(prefix):
    cell_w, cell_h = 400 // 3, 300 // 3  # an 800 x 600 picture at 50 %
    slots = [(430 + (i % 3) * 150, 20 + (i // 3) * 140) for i in range(9)]
    pieces = []
    for i in range(9):
        x, y = slots[(i + 4) % 9]
        pieces.append(dict(X=x, Y=y, Giro=0, Volteo=0, XFinal=(i % 3) * cell_w, YFinal=(i // 3) * cell_h,
                           GiroFinal=0, VolteoFinal=0))
    # The last three moves: pieces 1, 2 and 3 each came from 40 pixels
    # further down; piece 3 moved last and lies on top.
    moves = []
    for n in (1, 2, 3):
        p = pieces[n - 1]
        moves.append(dict(NumPieza=n, XAntes=p["X"], YAntes=p["Y"] + 40, GiroAntes=0, VolteoAntes=0,
                          XDespues=p["X"], YDespues=p["Y"], GiroDespues=0, VolteoDespues=0))
    e2e.write_moving(prefix, pieces, [3, 2, 1, 4, 5, 6, 7, 8, 9], moves, speed=100)


def comparable(state):
    header = dict(state["header"])
    header.pop("SegundosJuego")
    return header, state["pieces"], state["moves"]


def scenario_recorder(prefix, display, shots):
    name = "e-recorder"
    write_moving_with_moves(prefix)
    # The game as the program saves it, by an exit right after the start.
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        e2e.leave(program)
    before = e2e.read_state(e2e.state_file(prefix, 21))
    e2e.check(before["header"]["PosGrabacion"] == 3, "%s: the game kept %d moves, expected 3"
              % (name, before["header"]["PosGrabacion"]))

    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        press_control(program, *remote_spot("switch"))
        program.shot("remote-on")
        for _ in range(3):
            press_control(program, *remote_spot("back"))
        program.shot("three-moves-back")
        # Still on: leaving is refused with its message.
        program.click(*button(7))
        program.answer("Return", shot="exit-refused")
        e2e.check(program.running(), name + ": the program left with the remote on")
        for _ in range(3):
            press_control(program, *remote_spot("forward"))
        program.shot("three-moves-forward")
        press_control(program, *remote_spot("switch"))
        program.shot("remote-off")
        e2e.leave(program)
    after = e2e.read_state(e2e.state_file(prefix, 21))
    e2e.check(comparable(after) == comparable(before),
              "%s: the saved game changed:\n  before %r\n  after  %r" % (name, comparable(before), comparable(after)))


# --- f) a left click on the empty table during the sliding tutor ---------------------------


def far_from_solved(board, slides=300, seed=52):
    """The board after `slides` random slides of its hole (never straight
    back), the same every run."""
    side, chance = board.side, random.Random(seed)
    hole, last, tiles = side * side, 0, []
    at = {n: n for n in range(1, side * side)}
    for _ in range(slides):
        cells = [c for c in range(1, side * side + 1) if board.beside(c, hole)]
        cell = chance.choice([c for c in cells if c != last] or cells)
        tile = next(n for n, c in at.items() if c == cell)
        at[tile], last, hole = hole, hole, cell
        tiles.append(tile)
    return board.scrambled(tiles)


def scenario_tutor_click(prefix, display, shots):
    name = "f-tutor-click"
    with e2e.Display(800, 600) as small, e2e.screen_of(small):
        board = e2e.SlidingBoard(5)
        at, hole = far_from_solved(board)
        board.write(prefix, at, hole)
        # Free table below the board, left of where the pointer waits: the
        # options panel (150 x 58 for three rows) opens at the click.
        x, y = 30, board.top + 5 * board.cell + 20
        menu = (x, y, 150, 58)
        tiles = (board.left, board.top, 5 * board.cell, 5 * board.cell)
        with e2e.playing(e2e.start(prefix, small, shots, name)) as program:
            program.shot("board")
            program.settle()
            empty, still = program.grab(menu), program.grab(tiles)
            program.move(*e2e.panel_button(3))
            time.sleep(0.1)
            program.click(*e2e.panel_button(3))
            e2e.wait_for(lambda: program.grab(tiles) != still, 60, "the tutor's first slide", step=0.1)
            program.click(x, y)
            # The tiles still move after the click reached the program's
            # queue: the click is handled between two of the tutor's slides.
            sent = program.grab(tiles)
            e2e.wait_for(lambda: program.grab(tiles) != sent, 30, "a slide of the tutor after the click (its path ended "
                         "first)", step=0.1)
            program.shot("clicked")
            program.settle(quiet=1.5)
            program.shot("tutor-done")
            program.no_message()
            e2e.check(program.grab(menu) == empty, name + ": a left click during the tutor opened the options panel")
            # The same place does offer the panel to a right click.
            program.gesture(lambda: program.click(x, y, button=3), menu, "a right click on the empty table")
            program.shot("right-click")
            program.gesture(lambda: program.click(*e2e.ASIDE), menu, "a click that closes the options panel")
            e2e.check(program.grab(menu) == empty, name + ": the options panel stayed open")
            e2e.leave(program)


SCENARIOS = {"d": scenario_solving, "e": scenario_recorder, "f": scenario_tutor_click}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-panel")


if __name__ == "__main__":
    sys.exit(main())
