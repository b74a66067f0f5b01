#!/usr/bin/env python3
"""A 3 x 3 moving-pieces game from a prepared work folder, played to the end
with the real pointer and keyboard: one piece is turned with the right
button, which is let go over the button panel (the turning ends there too,
after one step), and all nine pieces are dragged home.

The game ends with the congratulation and the history question, answered
with Enter; then the program is left through its exit button. The state
file it saved must hold the solved game, and the history "Tanif33.his" one
more record. (juego21_test.py, juego22_test.py and juego23_test.py play each
game from an empty work folder and check every byte of the files.)

Usage: play_test.py --build BUILD_DIR [--shots DIR]
"""

import sys
import time

import tanif_e2e as e2e

PANEL_LEFT = e2e.PANEL_LEFT


def history_before(prefix):
    return e2e.history_records(prefix)


def check_history(prefix, before, scenario):
    after = e2e.history_records(prefix)
    e2e.check(after is not None, scenario + ": the program wrote no Tanif33.his")
    e2e.check(after == (before or 0) + 1, "%s: Tanif33.his holds %d records, expected %d" %
              (scenario, after, (before or 0) + 1))
    print("%s: Tanif33.his holds %d records" % (scenario, after))


def check_solved(state, scenario, turned_right):
    header, pieces = state["header"], state["pieces"]
    e2e.check(header["PuzzleResuelto"], scenario + ": the saved game is not marked solved")
    e2e.check(not header["PasaraHistorico"], scenario + ": the saved game still asks for the history")
    for i, p in enumerate(pieces, 1):
        e2e.check((p["X"], p["Y"]) == (p["XFinal"], p["YFinal"]),
                  "%s: piece %d lies at (%d, %d), its place is (%d, %d)" %
                  (scenario, i, p["X"], p["Y"], p["XFinal"], p["YFinal"]))
        e2e.check(turned_right(i, p), "%s: piece %d is turned %d/%d, its place wants %d/%d" %
                  (scenario, i, p["Giro"], p["Volteo"], p["GiroFinal"], p["VolteoFinal"]))


def finish(program):
    """The congratulation and the history question, then the exit."""
    e2e.solved(program)
    e2e.leave(program)


# --- a) moving pieces ---------------------------------------------------------------


def scenario_moving(prefix, display, shots):
    name = "a-moving"
    cell_w, cell_h = 400 // 3, 300 // 3  # an 800 x 600 picture at 50 %
    slots = [(430 + (i % 3) * 150, 20 + (i // 3) * 140) for i in range(9)]
    order_of_slots = [4, 8, 0, 6, 2, 7, 1, 5, 3]  # piece i + 1 waits at slots[order_of_slots[i]]
    turned = 5  # this piece lies a quarter turn short (Giro 3)
    pieces = []
    for i in range(9):
        x, y = slots[order_of_slots[i]]
        pieces.append(dict(X=x, Y=y, Giro=3 if i + 1 == turned else 0, Volteo=0, XFinal=(i % 3) * cell_w,
                           YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0))
    order = [turned] + [i for i in range(1, 10) if i != turned]
    e2e.write_moving(prefix, pieces, order)
    before = history_before(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        # The turned piece lies as a 100 x 133 box; one step of the right
        # button brings it upright, its middle kept: the box moves by half
        # the difference of its sides, rounded half to even.
        # The button is let go over the button panel: the turning ends
        # there too, after one step.
        p = pieces[turned - 1]
        program.move(p["X"] + cell_h // 2, p["Y"] + cell_w // 2)
        time.sleep(0.1)
        # One xdotool call: a busy machine would take longer than the
        # turning pause to start a second one, and the press would be held.
        program.xdotool("mousedown", 3, "mousemove", PANEL_LEFT + 70, 420, "mouseup", 3)
        shift = round((cell_h - cell_w) / 2)
        p["X"], p["Y"] = p["X"] + shift, p["Y"] - shift
        program.shot("turned")
        for i, p in enumerate(pieces, 1):
            program.gesture(lambda: program.drag(p["X"] + cell_w // 2, p["Y"] + cell_h // 2,
                                                 p["XFinal"] + cell_w // 2, p["YFinal"] + cell_h // 2),
                            e2e.TABLE, "dragging piece %d home" % i)
            if i in (1, 5):
                program.shot("piece-%d-home" % i)
        finish(program)
    state = e2e.read_state(e2e.state_file(prefix, 21))
    check_solved(state, name, lambda i, p: p["Giro"] == p["GiroFinal"])
    e2e.check(state["header"]["PosGrabacion"] == 10, "%s: %d moves recorded, expected 10 (a turn, nine drops)"
              % (name, state["header"]["PosGrabacion"]))
    check_history(prefix, before, name)


SCENARIOS = {"a": scenario_moving}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-play")


if __name__ == "__main__":
    sys.exit(main())
