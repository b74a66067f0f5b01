#!/usr/bin/env python3
"""Automatic solving undone by the recorder, and the overlay switched off,
with the real pointer:

  s) "Cuadrado" in solve mode with every piece away from its place and
     turned, the parallelogram on its wrong side: button 12 solves it (the
     parallelogram mirrored, turned and glided home: three moves), and the
     game saved at the exit is solved. Started again, the remote replays
     every move backward and keeps the game there: the game saved then is
     the one saved before the solve (all but the time played, the stacking
     order and the history flag, which a solve clears).
  o) a 3 x 3 moving-pieces game: the pointer rests on a piece, button 10
     shows the placed-pieces overlay, and a click on the empty table
     switches it off. Every piece stays where it lay and nothing is
     recorded.
  t) "Casa" in solve mode, the two large triangles each turned as the
     other's place: piece 1 is dropped on piece 2's place, piece 2 on piece
     1's, piece 1 is taken away, piece 2 turned twice and dropped on its
     first place. Three moves back with the remote, kept there with its
     restore button, give the same game in the session that played them as
     after the program starts again: piece 2 lies on piece 1's first place,
     which is its own.

Usage: solve_replay_test.py --build BUILD_DIR [--shots DIR] [--only o|s|t]
"""

import sys
import time

import tanif_e2e as e2e

button = e2e.panel_button
MODEL = 1  # "Cuadrado"



def saved(prefix, game):
    return e2e.read_state(e2e.state_file(prefix, game))


# --- s) a solve undone ---------------------------------------------------------------------

SPOTS_TANGRAM = [(20, 400), (230, 400), (440, 400), (20, 560), (160, 560), (300, 560), (440, 560)]


def write_tangram(prefix, places):
    pieces = []
    for n, ((x, y), (fx, fy, fg, fv)) in enumerate(zip(SPOTS_TANGRAM, places), 1):
        giro = (fg + 2) % 8 if n != 6 else (fg + 1) % 8
        volteo = fv
        if n == 7:
            # The wrong side, and still turned once mirrored.
            volteo = 1 - fv
            giro = {1: 3, 5: 3, 3: 1, 7: 1}.get((fg + 2) % 8, (fg + 2) % 8)
        pieces.append(dict(X=x, Y=y, Giro=giro, Volteo=volteo, XFinal=fx, YFinal=fy, GiroFinal=fg,
                           VolteoFinal=fv))
    e2e.write_settings(prefix, 23, speed=90)
    e2e.write_state(e2e.state_file(prefix, 23), ["", "", "", " "],
                    e2e.default_header(JuegoActual=23, ModoTangram=2, NumeroModelo=MODEL, NombreModelo="Cuadrado",
                                       NumPiezas=7, GiroPiezas=True, PiezasPorLado=3),
                    pieces, list(range(1, 8)))


def comparable(state):
    """What a solve undone must give back: the header but the time, the
    recording's length and the history flag; every piece but its place in
    the stacking order; the moves."""
    header = {k: v for k, v in state["header"].items() if k not in ("SegundosJuego", "PasaraHistorico")}
    pieces = [{k: v for k, v in p.items() if k != "Orden"} for p in state["pieces"]]
    return header, pieces, state["moves"]


def scenario_solve(prefix, display, shots):
    name = "s-solve-undone"
    model_name, places = e2e.model(prefix, MODEL)
    e2e.check(model_name == "Cuadrado", "the first shipped model is %r, not 'Cuadrado'" % model_name)
    write_tangram(prefix, places)
    # The game as the program saves it, by an exit right after the start.
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        e2e.leave(program)
    before = saved(prefix, 23)
    e2e.check(before["header"]["PosGrabacion"] == 0, name + ": the game starts with recorded moves")

    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        e2e.press_control(program, *button(12))
        program.move(*e2e.ASIDE)
        e2e.screen_still(program)
        program.shot("solved")
        program.no_message()
        e2e.leave(program)
    solved = saved(prefix, 23)
    e2e.check(solved["header"]["PuzzleResuelto"], name + ": the saved game is not marked solved")
    for n, p in enumerate(solved["pieces"], 1):
        e2e.check((p["X"], p["Y"], p["Giro"], p["Volteo"]) == (p["XFinal"], p["YFinal"], p["GiroFinal"],
                                                              p["VolteoFinal"]), "%s: piece %d is not home" % (name, n))
    parallelogram = [m for m in solved["moves"] if m["NumPieza"] == 7]
    e2e.check(len(parallelogram) == 3, "%s: the parallelogram took %d moves, not 3" % (name, len(parallelogram)))
    e2e.check(parallelogram[0]["VolteoAntes"] != parallelogram[0]["VolteoDespues"],
              name + ": the parallelogram's first move is not its mirror")

    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        e2e.press_control(program, *e2e.remote_spot("switch"))
        program.shot("remote-on")
        e2e.press_control(program, *e2e.remote_spot("auto-back"))
        program.move(*e2e.ASIDE)
        e2e.screen_still(program)
        program.shot("all-undone")
        e2e.press_control(program, *e2e.remote_spot("restore"))
        program.move(*e2e.ASIDE)
        e2e.screen_still(program)
        program.shot("restored")
        e2e.leave(program)
    after = saved(prefix, 23)
    e2e.check(comparable(after) == comparable(before),
              "%s: the game undone differs from the game before the solve:\n  before %r\n  after  %r"
              % (name, comparable(before), comparable(after)))


# --- o) the overlay switched off on the empty table -----------------------------------------


def scenario_overlay(prefix, display, shots):
    name = "o-overlay-off"
    cell_w, cell_h = 400 // 3, 300 // 3  # an 800 x 600 picture at 50 %
    slots = [(430 + (i % 3) * 150, 20 + (i // 3) * 140) for i in range(9)]
    pieces = [dict(X=slots[(i + 4) % 9][0], Y=slots[(i + 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w,
                   YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0) for i in range(9)]
    e2e.write_moving(prefix, pieces, list(range(1, 10)), speed=100)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        e2e.leave(program)
    before = saved(prefix, 21)

    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        # The last hover on the table finds a piece.
        x, y = pieces[0]["X"] + cell_w // 2, pieces[0]["Y"] + cell_h // 2
        program.move(x - 3, y - 3)
        time.sleep(0.2)
        program.move(x, y)
        time.sleep(0.3)
        e2e.press_control(program, *button(10))
        program.shot("overlay-on")
        # The empty table: left of the pieces, below the picture's place.
        program.click(150, 600)
        time.sleep(0.3)
        program.move(220, 650)
        e2e.screen_still(program)
        program.shot("overlay-off")
        e2e.leave(program)
    after = saved(prefix, 21)
    e2e.check(after["header"]["PosGrabacion"] == 0, "%s: %d moves recorded" % (name, after["header"]["PosGrabacion"]))
    e2e.check(after["pieces"] == before["pieces"], "%s: the pieces moved:\n  before %r\n  after  %r"
              % (name, before["pieces"], after["pieces"]))


# --- t) the large triangles on each other's places, replayed after a restart ---------------

CASA = 3  # the third shipped model
SPOTS_CASA = [(450, 40), (650, 40), (450, 250), (650, 250), (450, 450), (650, 450), (450, 620)]


class Casa:
    """The seven pieces of "Casa" where the game keeps them: parked at
    SPOTS_CASA, turned as their places want them but the large triangles,
    each turned as the other's place."""

    def __init__(self, places):
        self.places = places
        self.pieces = []
        for n, ((x, y), (fx, fy, fg, fv)) in enumerate(zip(SPOTS_CASA, places), 1):
            giro = places[2 - n][2] if n <= 2 else fg
            self.pieces.append(dict(X=x, Y=y, Giro=giro, Volteo=fv, XFinal=fx, YFinal=fy, GiroFinal=fg,
                                    VolteoFinal=fv))

    def write(self, prefix):
        e2e.write_settings(prefix, 23, speed=90)
        e2e.write_state(e2e.state_file(prefix, 23), ["", "", "", " "],
                        e2e.default_header(JuegoActual=23, ModoTangram=2, NumeroModelo=CASA, NombreModelo="Casa",
                                           NumPiezas=7, GiroPiezas=True, PiezasPorLado=3),
                        self.pieces, list(range(1, 8)))

    def drag(self, program, n, x, y):
        """Drags piece n so that its box lands at (x, y)."""
        p = self.pieces[n - 1]
        sx, sy = e2e.tangram_seed(n, p["Giro"], p["Volteo"])
        program.gesture(lambda: program.drag(p["X"] + sx, p["Y"] + sy, x + sx, y + sy), e2e.TABLE,
                        "dragging piece %d" % n)
        p["X"], p["Y"] = x, y

    def turn(self, program, n):
        """One step of the right button; a place above or left of the table
        is brought onto it."""
        p = self.pieces[n - 1]
        sx, sy = e2e.tangram_seed(n, p["Giro"], p["Volteo"])
        program.gesture(lambda: program.turn(p["X"] + sx, p["Y"] + sy), e2e.TABLE, "turning piece %d" % n)
        x, y, p["Giro"] = e2e.tangram_turn(n, p["X"], p["Y"], p["Giro"], p["Volteo"])
        p["X"], p["Y"] = max(x, 0), max(y, 0)

    def play(self, program):
        one, two = self.places[0], self.places[1]
        self.drag(program, 1, two[0], two[1])
        self.drag(program, 2, one[0], one[1])
        self.drag(program, 1, *SPOTS_CASA[0])
        self.turn(program, 2)
        self.turn(program, 2)
        e2e.check(self.pieces[1]["Giro"] == two[2], "piece 2 is not turned as piece 2's place")
        self.drag(program, 2, two[0], two[1])


def back_three_and_restore(program):
    e2e.press_control(program, *e2e.remote_spot("switch"))
    for _ in range(3):
        e2e.press_control(program, *e2e.remote_spot("back"))
    program.move(*e2e.ASIDE)
    e2e.screen_still(program)
    program.shot("three-back")
    e2e.press_control(program, *e2e.remote_spot("restore"))
    e2e.leave(program)


def scenario_twins(prefix, display, shots):
    name = "t-twins-replayed"
    model_name, places = e2e.model(prefix, CASA)
    e2e.check(model_name == "Casa", "the third shipped model is %r, not 'Casa'" % model_name)

    casa = Casa(places)
    casa.write(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name + "-live")) as program:
        casa.play(program)
        back_three_and_restore(program)
    live = saved(prefix, 23)

    casa = Casa(places)
    casa.write(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name + "-play")) as program:
        casa.play(program)
        e2e.leave(program)
    e2e.check(saved(prefix, 23)["header"]["PosGrabacion"] == 6, name + ": the game did not record six moves")
    with e2e.playing(e2e.start(prefix, display, shots, name + "-restart")) as program:
        back_three_and_restore(program)
    restarted = saved(prefix, 23)

    e2e.check(comparable(live) == comparable(restarted),
              "%s: replayed after a restart the game differs from the one replayed live:\n  live      %r\n"
              "  restarted %r" % (name, comparable(live), comparable(restarted)))
    two = live["pieces"][1]
    one = places[0]
    e2e.check((two["X"], two["Y"], two["Giro"]) == (one[0], one[1], one[2]),
              "%s: piece 2 does not lie on piece 1's first place" % name)
    e2e.check((two["XFinal"], two["YFinal"], two["GiroFinal"]) == (one[0], one[1], one[2]),
              "%s: piece 2 lies on a place that is not its own" % name)


SCENARIOS = {"s": scenario_solve, "o": scenario_overlay, "t": scenario_twins}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-solve-replay")


if __name__ == "__main__":
    sys.exit(main())
