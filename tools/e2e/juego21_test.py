#!/usr/bin/env python3
"""A moving-pieces game from an empty work folder, as a player meets it:

  the two messages of the first start are answered; the personalization
  window, open for a picture, gets "Atardecer.jpg" (800 x 600) at 50 % cut in
  3 x 3 pieces, and the program is left. Started again, the sample picture
  is hidden and the nine pieces are solved by hand: pieces lying on the
  assembled area are first dragged aside, then every piece is turned upright
  with the right button and dragged home. The history question is accepted,
  the history and statistics windows are opened (a player's name is typed in
  the statistics), and the program is left through its exit button.

The settings file, the state file and the history record must then hold
exactly what the game showed and the moves made: every byte is built here
from the game's rules, the shuffle the first session saved and the moves.

Usage: juego21_test.py --build BUILD_DIR [--shots DIR]
"""

import datetime
import sys
from pathlib import Path

import tanif_e2e as e2e

GAME = 21
PICTURE, PICTURE_W, PICTURE_H = "Atardecer.jpg", 800, 600
ZOOM = 50
SIDE = 3
PLAYER = "Ana"
TABLE_W, TABLE_H = e2e.PANEL_LEFT, e2e.SCREEN_H  # the table left of the button panel
PANEL_BOTTOM = 463  # the panel covers the table's top right corner down to here


def turned(box):
    """A piece's box after a quarter turn about its middle."""
    x, y, w, h = box
    shift = round((w - h) / 2)
    return x + shift, y - shift, h, w


class Table:
    """The pieces as the game keeps them: places, turns, the stacking order
    (top first) and the moves it records."""

    def __init__(self, state, cell_w, cell_h):
        self.pieces = [dict(p) for p in state["pieces"]]
        self.order = [p["Orden"] for p in state["pieces"]]
        self.cell_w, self.cell_h = cell_w, cell_h
        self.moves = []

    def box(self, n):
        p = self.pieces[n - 1]
        w, h = (self.cell_w, self.cell_h) if p["Giro"] % 2 == 0 else (self.cell_h, self.cell_w)
        return p["X"], p["Y"], w, h

    def covered(self, n, x, y):
        """Whether (x, y) of the screen shows something other than piece n."""
        if x >= e2e.SCREEN_W - 2 or y >= e2e.SCREEN_H - 2 or x < 2 or y < 2:
            return True
        if x >= e2e.PANEL_LEFT - 2 and y < PANEL_BOTTOM + 2:  # the button panel lies over the table
            return True
        for m in self.order[:self.order.index(n)]:
            bx, by, bw, bh = self.box(m)
            if bx <= x < bx + bw and by <= y < by + bh:
                return True
        return False

    def point(self, n):
        """A point of piece n that the player sees, as near its middle as
        can be."""
        bx, by, bw, bh = self.box(n)
        cx, cy = bx + bw // 2, by + bh // 2
        spots = [(x, y) for x in range(bx + 6, bx + bw - 6, 6) for y in range(by + 6, by + bh - 6, 6)]
        spots.sort(key=lambda s: (s[0] - cx) ** 2 + (s[1] - cy) ** 2)
        spot = next((s for s in spots if not self.covered(n, *s)), None)
        e2e.check(spot is not None, "piece %d cannot be seen" % n)
        return spot

    def _record(self, n, before):
        p = self.pieces[n - 1]
        self.moves.append(dict(NumPieza=n, XAntes=before[0], YAntes=before[1], GiroAntes=before[2], VolteoAntes=0,
                               XDespues=p["X"], YDespues=p["Y"], GiroDespues=p["Giro"], VolteoDespues=0))

    def _to_top(self, n):
        self.order.remove(n)
        self.order.insert(0, n)

    def turn(self, program, n):
        """One click of the right button: a quarter turn about the piece's
        middle."""
        p = self.pieces[n - 1]
        before = (p["X"], p["Y"], p["Giro"])
        # A step takes the game a moment; a press meanwhile would run inside
        # this one's turning loop: the next gesture waits for this one's end.
        program.gesture(lambda: program.turn(*self.point(n)), self.turn_area(n), "turning piece %d" % n)
        p["X"], p["Y"], _, _ = turned(self.box(n))
        p["Giro"] = (p["Giro"] + 1) % 4
        self._to_top(n)
        self._record(n, before)

    def turn_area(self, n):
        """Where a turn of piece n shows: its box before and after the turn,
        out of the panel (the chronometer ticks there). A piece dealt below
        the panel turns outside the table left of it."""
        (x0, y0, w0, h0), (x1, y1, w1, h1) = self.box(n), turned(self.box(n))
        left, top = max(0, min(x0, x1)), max(0, min(y0, y1))
        right, bottom = min(e2e.SCREEN_W, max(x0 + w0, x1 + w1)), min(e2e.SCREEN_H, max(y0 + h0, y1 + h1))
        if right > TABLE_W and top < PANEL_BOTTOM:
            if bottom > PANEL_BOTTOM:
                top = PANEL_BOTTOM
            else:
                right = TABLE_W
        return left, top, right - left, bottom - top

    def room_to_turn(self, n, turns):
        """Whether piece n stays whole on the screen (the saved places
        cannot be negative) through `turns` quarter turns where it lies."""
        box = self.box(n)
        for _ in range(turns):
            x, y, w, h = box = turned(box)
            if x < 0 or y < 0 or x + w > e2e.SCREEN_W or y + h > e2e.SCREEN_H:
                return False
        return True

    def drag(self, program, n, x, y):
        """Drags piece n so that its box's corner lands on (x, y)."""
        p = self.pieces[n - 1]
        before = (p["X"], p["Y"], p["Giro"])
        sx, sy = self.point(n)
        program.gesture(lambda: program.drag(sx, sy, sx + x - p["X"], sy + y - p["Y"]), e2e.TABLE,
                        "dragging piece %d" % n)
        p["X"], p["Y"] = x, y
        self._to_top(n)
        self._record(n, before)

    def overlaps(self, box, others):
        x, y, w, h = box
        return any(x < ox + ow and ox < x + w and y < oy + oh and oy < y + h for ox, oy, ow, oh in others)

    def free_place(self, n, area):
        """A place for piece n away from the assembled area and from every
        other piece, with room to turn."""
        _, _, w, h = self.box(n)
        room = max(w, h)
        others = [self.box(m) for m in self.order if m != n] + [area]
        for y in range(30, TABLE_H - room - 10, 10):
            for x in range(30, TABLE_W - room - 10, 10):
                if not self.overlaps((x - 20, y - 20, room + 40, room + 40), others):
                    return x, y
        raise e2e.Failure("no free place for piece %d" % n)


def personalize(program, window, x0, y0):
    """The picture stays the first of the list; the zoom goes down to 50 %
    with the spin box's lower arrow; the count list then starts at 3 x 3."""
    shown = (x0 + 118, y0 + 478, 40, 23)  # the spin box's text
    for step in range((100 - ZOOM) // 5):
        program.gesture(lambda: program.click(x0 + 161, y0 + 495), shown, "zoom step %d" % (step + 1))
    program.shot("zoom")
    program.gesture(lambda: program.click(x0 + 356, y0 + 230), (x0, y0, e2e.PERSONAL_W, e2e.PERSONAL_H[GAME]),
                    "the 3 x 3 entry")
    program.shot("three-by-three")


def solve(program, table):
    area = (0, 0, SIDE * table.cell_w, SIDE * table.cell_h)
    # The pieces lying on the assembled area go aside first, top first, so
    # that no piece put home hides one still to be placed.
    for n in list(table.order):
        if table.overlaps(table.box(n), [(area[0] - 5, area[1] - 5, area[2] + 10, area[3] + 10)]):
            table.drag(program, n, *table.free_place(n, area))
    program.move(*e2e.ASIDE)
    program.shot("area-cleared")
    # Should the shuffle have turned no piece, the first one goes round once.
    full_turn = not any(p["Giro"] for p in table.pieces)
    placed = 0
    while placed < SIDE * SIDE:
        n = next(m for m in table.order if table.pieces[m - 1]["X"] != table.pieces[m - 1]["XFinal"] or
                 table.pieces[m - 1]["Y"] != table.pieces[m - 1]["YFinal"])
        turns = (4 if full_turn else 0) + (4 - table.pieces[n - 1]["Giro"]) % 4
        full_turn = False
        if not table.room_to_turn(n, turns):
            table.drag(program, n, *table.free_place(n, area))
        for _ in range(turns):
            table.turn(program, n)
        p = table.pieces[n - 1]
        table.drag(program, n, p["XFinal"], p["YFinal"])
        placed += 1
        if placed == 4:
            program.move(*e2e.ASIDE)
            program.shot("four-home")


def main_scenario(prefix, display, shots):
    name = "juego21"
    folder = str(Path(prefix) / "Imagenes")
    shuffled = e2e.first_session(prefix, display, shots, name, GAME, personalize)
    header = shuffled["header"]
    for field, value in (("ZoomImagen", ZOOM), ("PiezasPorLado", SIDE), ("NumPiezas", SIDE * SIDE),
                         ("AnchoImagenReal", PICTURE_W), ("AltoImagenReal", PICTURE_H), ("JuegoActual", GAME)):
        e2e.check(header[field] == value, "the new puzzle's %s is %r, not %r" % (field, header[field], value))
    cell_w, cell_h = PICTURE_W * ZOOM // 100 // SIDE, PICTURE_H * ZOOM // 100 // SIDE
    table = Table(shuffled, cell_w, cell_h)

    started = datetime.datetime.now()
    with e2e.playing(e2e.start(prefix, display, shots, name + "-b")) as program:
        program.press_button(8)  # the sample picture hides pieces at the bottom right
        program.move(*e2e.ASIDE)
        program.shot("start")
        solve(program, table)
        asked, answered = e2e.solved(program)
        e2e.records_windows(program, PLAYER)
        e2e.leave(program)
    ended = datetime.datetime.now()

    # The difficulty of a moving-pieces puzzle: piece area, count,
    # attraction (20) and rotation (on), each factor in single precision.
    f1 = e2e.single(100 - (cell_w * cell_h - 312) / 193.0)
    f2 = e2e.single((SIDE * SIDE - 9) / 8.91)
    difficulty = e2e.single(e2e.single((0.6 * f1 + 1.4 * f2 + 1.3 * 80 + 0.7 * 100) / 4) * (0 / 50 + 1))
    e2e.check(abs(header["Dificultad"] - difficulty) < 0.00006, "the saved difficulty %s is not %.4f" %
              (header["Dificultad"], difficulty))
    seconds = e2e.read_state(e2e.state_file(prefix, GAME))["header"]["SegundosJuego"]
    e2e.check(header["SegundosJuego"] <= seconds <= header["SegundosJuego"] + (ended - started).total_seconds() + 1,
              "%d seconds played" % seconds)
    final = [dict(p, X=p["XFinal"], Y=p["YFinal"]) for p in table.pieces]
    e2e.check(all(p["Giro"] == 0 for p in table.pieces), "a piece is still turned")
    values = e2e.default_header(
        NombreJugador=PLAYER, ColorFondo=0x800000, ColorPiezas=0x008000, ColorContraste=0xFFFFFF,
        MostrarMuestra=False, PosGrabacion=len(table.moves), NumeroModelo=1, ZoomImagen=ZOOM, PiezasPorLado=SIDE,
        FormaPiezas=0, NumPiezas=SIDE * SIDE, SegundosJuego=seconds, PuzzleResuelto=True, PasaraHistorico=False,
        ModoTangram=1, TipoFondo=2, HuecoX=0, HuecoY=0, AnchoImagenReal=PICTURE_W, AltoImagenReal=PICTURE_H,
        JuegoActual=GAME, FactorAtraccion=20, GiroPiezas=True, BordePiezas=True, AtraccionPiezas=True,
        NombreModelo="", Dificultad=float("%.4f" % difficulty))
    picture = ["/", folder, PICTURE, folder + "/" + PICTURE]
    e2e.settings_and_state(prefix, GAME, e2e.settings_bytes(GAME),
                           e2e.state_bytes(picture, values, final, table.order, table.moves), name)

    # The puzzle's size, as the history window shows it, is the cells'.
    items = [GAME, PICTURE, folder, "", PICTURE_W, PICTURE_H, ZOOM, SIDE * cell_w, SIDE * cell_h, SIDE,
             1, 0, SIDE * SIDE, cell_w, cell_h, e2e.single(header["Dificultad"]),
             seconds, 20, 2, 0, "MiNombre "]
    e2e.same_history(prefix, asked, answered, items, name)
    print("%s: %d moves, %d seconds; settings, state and history as expected" % (name, len(table.moves), seconds))


def main():
    return e2e.run({"juego21": main_scenario}, "e2e-shots-juego21")


if __name__ == "__main__":
    sys.exit(main())
