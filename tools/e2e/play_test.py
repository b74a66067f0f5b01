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

# Base box and side of each piece (the large triangle's leg is 125 pixels).
T_ANCHO = {1: 125, 2: 125, 3: 89, 4: 63, 5: 63, 6: 63, 7: 132}
T_ALTO = {1: 125, 2: 125, 3: 89, 4: 63, 5: 63, 6: 63, 7: 44}
T_LADO = {1: 177, 2: 177, 3: 125, 4: 89, 5: 89, 6: 89, 7: 63}


def tangram_box(p, giro, volteo):
    a, b, lado = T_ANCHO[p], T_ALTO[p], T_LADO[p]
    if p <= 5:
        if giro in (0, 4):
            return lado, lado // 2 + 1
        if giro in (2, 6):
            return lado // 2 + 1, lado
        return a, b
    if p == 6:
        return (lado, lado) if giro % 2 else (a, b)
    if giro in (2, 6):
        return b, a
    if giro in (1, 5):
        return (2 * lado, lado) if volteo else (lado, 2 * lado)
    if giro in (3, 7):
        return (lado, 2 * lado) if volteo else (2 * lado, lado)
    return a, b


def tangram_seed(p, giro, volteo):
    """A point inside the piece, relative to its box."""
    w, h = tangram_box(p, giro, volteo)
    if p > 5:
        return (w + 1) // 2, (h + 1) // 2
    seeds = {0: ((w + 1) // 2, round(0.62 * h)), 1: (round(0.66 * w), round(0.33 * h)),
             2: (round(0.38 * w), (h + 1) // 2), 3: (round(0.66 * w), round(0.66 * h)),
             4: ((w + 1) // 2, round(0.38 * h)), 5: (round(0.33 * w), round(0.66 * h)),
             6: (round(0.62 * w), (h + 1) // 2), 7: (round(0.33 * w), round(0.33 * h))}
    return seeds[giro]


def model(prefix, number):
    data = (Path(prefix) / "Archivo" / "Modelos.tpu").read_bytes()
    record = data[(number - 1) * 126:number * 126].decode("cp1252")
    places = []
    for k in range(7):
        entry = record[25 + 10 * k:35 + 10 * k]
        places.append((int(entry[0:4]), int(entry[4:8]), int(entry[8]), int(entry[9])))
    return record[:25].rstrip(), places


# The shipped model solved: "Cuadrado", record 1 of "Modelos.tpu".
MODEL = 1


def scenario_tangram(prefix, display, shots):
    name = "c-tangram"
    model_name, places = model(prefix, MODEL)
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
            volteo = 1 - fv  # the mirror image: V sets it right
            giro = {1: 3, 5: 3, 3: 1, 7: 1}.get(fg, fg)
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
        sx, sy = tangram_seed(3, p["Giro"], p["Volteo"])
        program.click(p["X"] + sx, p["Y"] + sy, button=3)
        g = (p["Giro"] + 1) % 8
        fx = [-0.4, 0, 0.4, -0.4, 0, 0.4, -0.1, 0.1][g]
        fy = [-0.1, 0.1, -0.4, 0, 0.4, -0.4, 0, 0.4][g]
        p["X"], p["Y"], p["Giro"] = p["X"] + round(T_ANCHO[3] * fx), p["Y"] + round(T_ANCHO[3] * fy), g
        program.shot("triangle-turned")
        # The parallelogram mirrored where it lies.
        program.key("v")
        q = pieces[6]
        q["Volteo"] = 1 - q["Volteo"]
        q["Giro"] = {1: 3, 5: 3, 3: 1, 7: 1}.get(q["Giro"], q["Giro"])
        program.shot("parallelogram-mirrored")
        for i, p in enumerate(pieces, 1):
            sx, sy = tangram_seed(i, p["Giro"], p["Volteo"])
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
