#!/usr/bin/env python3
"""A Tangram solved from an empty work folder, as a player meets it:

  the two messages of the first start are answered; the personalization
  window, open for a moving-pieces picture, is left as it stands; opened
  again from the table, the Tangram's lamp is lit and the switch confirmed;
  the new kind's missing state file is reported and the Tangram comes up in
  design mode. The personalization window then switches it to solving the
  first shipped model, "Cuadrado", and the program is left. Started again,
  each piece is dragged from its column to a free spot, turned there with
  the right button (the parallelogram mirrored with V) and dragged onto the
  silhouette; the history question is accepted, the history and statistics
  windows are opened (a player's name is typed in the statistics), and the
  program is left through its exit button.

The settings file, the state file and the history record must then hold
exactly what the game showed and the moves made: every byte is built here
from the game's rules, the model, the pieces' column and the moves.

Usage: juego23_test.py --build BUILD_DIR [--shots DIR]
"""

import datetime
import sys
from pathlib import Path

import tanif_e2e as e2e

GAME = 23
MODEL = 1  # "Cuadrado", the first record of the shipped models
PLAYER = "Eva"
MARGIN = 25  # around the figure in the silhouette's picture
SPOT = (430, 380)  # a free place of the table, away from the silhouette and the column


class Pieces:
    """The seven pieces as the game keeps them: places, turns, the stacking
    order (top first) and the moves it records."""

    def __init__(self, state):
        self.pieces = [dict(p) for p in state["pieces"]]
        self.order = [p["Orden"] for p in state["pieces"]]
        self.moves = []

    def seed(self, n):
        p = self.pieces[n - 1]
        sx, sy = e2e.tangram_seed(n, p["Giro"], p["Volteo"])
        return p["X"] + sx, p["Y"] + sy

    def _acted(self, n, before):
        p = self.pieces[n - 1]
        self.moves.append(dict(NumPieza=n, XAntes=before[0], YAntes=before[1], GiroAntes=before[2],
                               VolteoAntes=before[3], XDespues=p["X"], YDespues=p["Y"], GiroDespues=p["Giro"],
                               VolteoDespues=p["Volteo"]))
        self.order.remove(n)
        self.order.insert(0, n)

    def _before(self, n):
        p = self.pieces[n - 1]
        return p["X"], p["Y"], p["Giro"], p["Volteo"]

    def drag(self, program, n, x, y):
        """Drags piece n so that its anchor lands on (x, y)."""
        p, before = self.pieces[n - 1], self._before(n)
        sx, sy = self.seed(n)
        program.gesture(lambda: program.drag(sx, sy, sx + x - p["X"], sy + y - p["Y"]), e2e.TABLE,
                        "dragging piece %d" % n)
        p["X"], p["Y"] = x, y
        self._acted(n, before)

    def turn(self, program, n):
        p, before = self.pieces[n - 1], self._before(n)
        # A step takes the game a moment; a press meanwhile would run inside
        # this one's turning loop: the next gesture waits for this one's end.
        program.gesture(lambda: program.turn(*self.seed(n)), e2e.TABLE, "turning piece %d" % n)
        p["X"], p["Y"], p["Giro"] = e2e.tangram_turn(n, p["X"], p["Y"], p["Giro"], p["Volteo"])
        self._acted(n, before)

    def mirror(self, program):
        p, before = self.pieces[6], self._before(7)
        program.gesture(lambda: program.key("v"), e2e.TABLE, "mirroring the parallelogram")
        p["Giro"], p["Volteo"] = e2e.tangram_mirror(p["Giro"], p["Volteo"])
        self._acted(7, before)


def personalize(program, window, x0, y0):
    """Solve mode with the selector's button, the first model of the list."""
    program.click(x0 + 14 + 4 + 14, y0 + 77 + 14 + 10)
    program.shot("solve-mode")


def right_turns(n, giro, giro_final):
    """Steps of the right button from `giro` to a turn that fits the place:
    the square looks the same every quarter turn, the parallelogram every
    half turn."""
    period = {6: 2, 7: 4}.get(n, 8)
    return (giro_final - giro) % period


def main_scenario(prefix, display, shots):
    name = "juego23"
    model_name, places = e2e.model(prefix, MODEL)
    e2e.check(model_name == "Cuadrado", "the first shipped model is %r, not 'Cuadrado'" % model_name)
    column = e2e.first_session(prefix, display, shots, name, GAME, personalize)
    header = column["header"]
    for field, value in (("ModoTangram", 2), ("NumeroModelo", MODEL), ("NombreModelo", model_name),
                         ("NumPiezas", 7), ("JuegoActual", GAME)):
        e2e.check(header[field] == value, "the new puzzle's %s is %r, not %r" % (field, header[field], value))
    for n, p in enumerate(column["pieces"], 1):
        e2e.check((p["XFinal"], p["YFinal"], p["GiroFinal"], p["VolteoFinal"]) == places[n - 1],
                  "piece %d's place is not the model's" % n)
        e2e.check((p["Giro"], p["Volteo"]) == (0, 0), "piece %d lies turned in the column" % n)
    e2e.check(places[6][3] == 1, "the model's parallelogram is not mirrored")
    pieces = Pieces(column)

    started = datetime.datetime.now()
    with e2e.playing(e2e.start(prefix, display, shots, name + "-b")) as program:
        program.shot("start")
        for n in range(1, 8):
            p = pieces.pieces[n - 1]
            pieces.drag(program, n, *SPOT)
            if n == 7:
                pieces.mirror(program)
            for _ in range(right_turns(n, p["Giro"], p["GiroFinal"])):
                pieces.turn(program, n)
            if n == 7:
                program.move(*e2e.ASIDE)
                program.shot("parallelogram-mirrored")
            pieces.drag(program, n, p["XFinal"], p["YFinal"])
            if n == 4:
                program.move(*e2e.ASIDE)
                program.shot("four-home")
        asked, answered = e2e.solved(program)
        e2e.records_windows(program, PLAYER)
        e2e.leave(program)
    ended = datetime.datetime.now()

    seconds = e2e.read_state(e2e.state_file(prefix, GAME))["header"]["SegundosJuego"]
    e2e.check(header["SegundosJuego"] <= seconds <= header["SegundosJuego"] + (ended - started).total_seconds() + 1,
              "%d seconds played" % seconds)
    # The Tangram's difficulty is the share of the figure's box that the
    # silhouette covers, counted on its pixels: the statistics window shows
    # it as the first session saved it.
    difficulty = header["Dificultad"]
    # The figure's box holds the model's pieces; the silhouette's picture
    # keeps a margin of 25 pixels around it.
    left = min(x for x, _, _, _ in places)
    top = min(y for _, y, _, _ in places)
    boxes = [e2e.tangram_box(n, g, v) for n, (_, _, g, v) in enumerate(places, 1)]
    width = max(x + b[0] for (x, _, _, _), b in zip(places, boxes)) - left
    height = max(y + b[1] for (_, y, _, _), b in zip(places, boxes)) - top
    values = e2e.default_header(
        NombreJugador=PLAYER, ColorFondo=0x800000, ColorPiezas=0x008000, ColorContraste=0xFFFFFF,
        MostrarMuestra=False, PosGrabacion=len(pieces.moves), NumeroModelo=MODEL, ZoomImagen=100, PiezasPorLado=5,
        FormaPiezas=0, NumPiezas=7, SegundosJuego=seconds, PuzzleResuelto=True, PasaraHistorico=False,
        ModoTangram=2, TipoFondo=2, HuecoX=0, HuecoY=0, AnchoImagenReal=width + 2 * MARGIN,
        AltoImagenReal=height + 2 * MARGIN, JuegoActual=GAME,
        FactorAtraccion=20, GiroPiezas=True, BordePiezas=True, AtraccionPiezas=True, NombreModelo=model_name,
        Dificultad=difficulty)
    # The picture the personalization window showed chosen for the moving
    # pieces stays the game's.
    folder = str(Path(prefix) / "Imagenes")
    picture = ["/", folder, "Atardecer.jpg", folder + "/Atardecer.jpg"]
    final = [dict(p, X=p["XFinal"], Y=p["YFinal"]) for p in pieces.pieces]
    e2e.settings_and_state(prefix, GAME, e2e.settings_bytes(GAME),
                           e2e.state_bytes(picture, values, final, pieces.order, pieces.moves), name)

    items = [GAME, "Atardecer.jpg", folder, model_name, width + 2 * MARGIN, height + 2 * MARGIN, 100,
             width, height, 5, 1, 0, 7, 0, 0, e2e.single(difficulty), seconds, 20, 2, 0, "MiNombre "]
    e2e.same_history(prefix, asked, answered, items, name)
    print("%s: %d moves, %d seconds; settings, state and history as expected" % (name, len(pieces.moves), seconds))


def main():
    return e2e.run({"juego23": main_scenario}, "e2e-shots-juego23")


if __name__ == "__main__":
    sys.exit(main())
