#!/usr/bin/env python3
"""Plays the three games to the end with the real pointer and keyboard:

  a) a 3 x 3 moving-pieces game: one piece turned with the right button (let
     go over the button panel), all nine dragged home;
  b) a sliding 3 x 3 board four slides from solved: four tiles slid back;
  c) a Tangram being solved on the shipped model "Cuadrado": a triangle
     turned with the right button, the parallelogram mirrored with V, the
     seven pieces dragged onto the silhouette.

Each game ends with the congratulation and the history question, answered
with Enter; then the program is left through its exit button. The state
file it saved must hold the solved game, and the history "Tanif33.his" one
more record per game (checked once the program writes the history; until
then that check is skipped with a message).

Usage: play_test.py --build BUILD_DIR [--shots DIR] [--only a|b|c]
"""

import sys
import time
from pathlib import Path

import tanif_e2e as e2e

PANEL_LEFT = e2e.PANEL_LEFT


def history_before(prefix):
    return e2e.history_records(prefix)


def check_history(prefix, before, scenario):
    after = e2e.history_records(prefix)
    if after is None:
        print("%s: history check skipped: the program wrote no Tanif33.his (GuardaHistorico writes no file yet)"
              % scenario)
        return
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
    program.answer("Return", shot="congratulation")
    program.answer("Return", shot="history-question")
    program.no_message()
    program.shot("solved")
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
    folder = str(Path(prefix) / "Imagenes") + "/"
    e2e.write_settings(prefix, 21)
    e2e.write_state(e2e.state_file(prefix, 21), ["/", folder, "Atardecer.jpg", folder + "Atardecer.jpg"],
                    e2e.default_header(JuegoActual=21, ZoomImagen=50, AnchoImagenReal=800, AltoImagenReal=600,
                                       NumPiezas=9, PiezasPorLado=3),
                    pieces, order)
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
        program.down(3)
        time.sleep(0.05)
        program.move(PANEL_LEFT + 70, 420)
        program.up(3)
        shift = round((cell_h - cell_w) / 2)
        p["X"], p["Y"] = p["X"] + shift, p["Y"] - shift
        program.shot("turned")
        for i, p in enumerate(pieces, 1):
            program.drag(p["X"] + cell_w // 2, p["Y"] + cell_h // 2, p["XFinal"] + cell_w // 2,
                         p["YFinal"] + cell_h // 2)
            if i in (1, 5):
                program.shot("piece-%d-home" % i)
        finish(program)
    state = e2e.read_state(e2e.state_file(prefix, 21))
    check_solved(state, name, lambda i, p: p["Giro"] == p["GiroFinal"])
    e2e.check(state["header"]["PosGrabacion"] == 10, "%s: %d moves recorded, expected 10 (a turn, nine drops)"
              % (name, state["header"]["PosGrabacion"]))
    check_history(prefix, before, name)


# --- b) sliding tiles ----------------------------------------------------------------


def scenario_sliding(prefix, display, shots):
    name = "b-sliding"
    board = e2e.SlidingBoard(3)
    at, hole = board.scrambled((8, 5, 4, 7))  # four slides away from the solved board
    board.write(prefix, at, hole)
    before = history_before(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        for step, tile in enumerate((7, 4, 5, 8), 1):
            program.click(*board.middle(at[tile]))
            at[tile], hole = hole, at[tile]
            if step == 2:
                program.shot("two-slides")
        finish(program)
    state = e2e.read_state(e2e.state_file(prefix, 22))
    check_solved(state, name, lambda i, p: True)
    e2e.check((state["header"]["HuecoX"], state["header"]["HuecoY"]) == board.place(9),
              name + ": the hole is not in the last cell")
    e2e.check(state["header"]["PosGrabacion"] == 4, "%s: %d moves recorded, expected 4"
              % (name, state["header"]["PosGrabacion"]))
    check_history(prefix, before, name)


# --- c) Tangram ----------------------------------------------------------------------

# The shipped model solved: "Cuadrado", record 1 of "Modelos.tpu".
MODEL = 1


def scenario_tangram(prefix, display, shots):
    name = "c-tangram"
    model_name, places = e2e.model(prefix, MODEL)
    e2e.check(model_name == "Cuadrado", "the first shipped model is %r, not 'Cuadrado'" % model_name)
    staging = {1: (340, 20), 2: (560, 20), 3: (720, 20), 4: (340, 250), 5: (420, 250), 6: (560, 250),
               7: (700, 250)}
    pieces = []
    for p in range(1, 8):
        fx, fy, fg, fv = places[p - 1]
        giro, volteo = fg, fv
        if p == 3:
            giro = (fg + 7) % 8  # one step of the right button short
        if p == 7:
            giro, volteo = e2e.tangram_mirror(fg, fv)  # the mirror image: V sets it right
        x, y = staging[p]
        pieces.append(dict(X=x, Y=y, Giro=giro, Volteo=volteo, XFinal=fx, YFinal=fy, GiroFinal=fg,
                           VolteoFinal=fv))
    e2e.write_settings(prefix, 23)
    e2e.write_state(e2e.state_file(prefix, 23), ["", "", "", " "],
                    e2e.default_header(JuegoActual=23, NumPiezas=7, PiezasPorLado=5, ModoTangram=2,
                                       NumeroModelo=MODEL, NombreModelo=model_name, GiroPiezas=True),
                    pieces, list(range(1, 8)))
    before = history_before(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        # The medium triangle turns 45 degrees; its box's anchor moves by
        # the triangle table's share of its base width for the new step.
        p = pieces[2]
        sx, sy = e2e.tangram_seed(3, p["Giro"], p["Volteo"])
        program.click(p["X"] + sx, p["Y"] + sy, button=3)
        p["X"], p["Y"], p["Giro"] = e2e.tangram_turn(3, p["X"], p["Y"], p["Giro"], p["Volteo"])
        program.shot("triangle-turned")
        # The parallelogram mirrored where it lies.
        program.key("v")
        q = pieces[6]
        q["Giro"], q["Volteo"] = e2e.tangram_mirror(q["Giro"], q["Volteo"])
        program.shot("parallelogram-mirrored")
        for i, p in enumerate(pieces, 1):
            sx, sy = e2e.tangram_seed(i, p["Giro"], p["Volteo"])
            program.drag(p["X"] + sx, p["Y"] + sy, p["XFinal"] + sx, p["YFinal"] + sy)
            if i == 4:
                program.shot("four-pieces-home")
        finish(program)
    state = e2e.read_state(e2e.state_file(prefix, 23))

    def turned_right(i, p):
        if i == 6:
            return p["Giro"] % 2 == p["GiroFinal"] % 2
        if i == 7:
            return p["Giro"] % 4 == p["GiroFinal"] % 4 and p["Volteo"] == p["VolteoFinal"]
        return p["Giro"] == p["GiroFinal"]

    check_solved(state, name, turned_right)
    e2e.check(state["header"]["PosGrabacion"] == 9, "%s: %d moves recorded, expected 9 (a turn, a mirror, "
              "seven drops)" % (name, state["header"]["PosGrabacion"]))
    check_history(prefix, before, name)


SCENARIOS = {"a": scenario_moving, "b": scenario_sliding, "c": scenario_tangram}


def main():
    return e2e.run(SCENARIOS, "e2e-shots")


if __name__ == "__main__":
    sys.exit(main())
