#!/usr/bin/env python3
"""The windows as a player sees them, with the real pointer and keyboard on a
bare X display (no window manager):

  a) a table larger than the window (a 1024 x 768 picture at 100 %): page
     scrolls of both bars, and a piece dragged against the table's edge so
     that the table scrolls by itself, move only the table; the button
     panel, both bars and their corner stay drawn as they were;
  b) the attraction test of the personalization window: while the piece
     blinks at the place where the attraction catches it, it is on the
     screen in most frames;
  c) keyboard focus: a message box has the keyboard as it opens, also when
     it opens while a mouse button is held, and keeps it when the table
     behind it is clicked; once it closes, the window that opened it has the
     keyboard again; Esc closes the help viewer;
  d) without the control registry beside the program (one lying in the
     folder above it), the personalization window gives a notice and opens
     without its hosted controls, its other parts working;
  e) the hint pane open over a table larger than the screen, at 800 x 600
     and at 1024 x 768: a new deal from the panel, vertical scrolls (which
     place the pane again), a piece dragged and another turned leave the
     panel, both bars' arrows and their corner drawn as they were.

Usage: windows_test.py --build BUILD_DIR [--shots DIR] [--only a|b|c|d|e]
"""

import subprocess
import sys
import time
from pathlib import Path

import tanif_e2e as e2e

W, H = e2e.SCREEN_W, e2e.SCREEN_H


def write_bmp(path, width, height):
    """A 24-bit bitmap with a gradient (no pixel of the panel's colours)."""
    import struct
    row = (width * 3 + 3) // 4 * 4
    line_pad = bytes(row - width * 3)
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            line += bytes((x * 255 // width, y * 255 // height, 255 - (x + y) * 255 // (width + height)))
        pixels += line + line_pad
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    Path(path).write_bytes(header + info + pixels)


class Screen:
    """The whole screen's pixels at one moment."""

    def __init__(self, program):
        out = subprocess.run(["import", "-window", "root", "-display", program.display.name, "-depth", "8", "rgb:-"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        self.data = out.stdout
        self.width, self.height = program.display.width, program.display.height
        e2e.check(len(self.data) == self.width * self.height * 3, "the screen grab holds %d bytes" % len(self.data))

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])


# --- a) scrolling a large table ---------------------------------------------------------

BIG_W, BIG_H, BIG_ZOOM = 1024, 768, 100


def big_game(prefix):
    """A 3 x 3 game of a 1024 x 768 picture at 100 %, the largest the game
    takes: wider and higher than the table's part of the screen. The
    pieces are shuffled over the table."""
    write_bmp(Path(prefix) / "Imagenes" / "Grande.bmp", BIG_W, BIG_H)
    cell_w, cell_h = BIG_W * BIG_ZOOM // 100 // 3, BIG_H * BIG_ZOOM // 100 // 3
    places = [((i % 3) * cell_w, (i // 3) * cell_h) for i in range(9)]
    pieces = [dict(X=places[(i * 4 + 1) % 9][0], Y=places[(i * 4 + 1) % 9][1], Giro=0, Volteo=0,
                   XFinal=places[i][0], YFinal=places[i][1], GiroFinal=0, VolteoFinal=0) for i in range(9)]
    folder = str(Path(prefix) / "Imagenes") + "/"
    e2e.write_settings(prefix, 21, speed=25)
    e2e.write_state(e2e.state_file(prefix, 21), ["/", folder, "Grande.bmp", folder + "Grande.bmp"],
                    e2e.default_header(JuegoActual=21, ZoomImagen=BIG_ZOOM, AnchoImagenReal=BIG_W,
                                       AltoImagenReal=BIG_H, NumPiezas=9, PiezasPorLado=3, GiroPiezas=False),
                    pieces, list(range(1, 10)))
    return pieces, cell_w, cell_h


# Where the window puts things for a table larger than its part of the
# screen: the panel at the top right, the vertical bar along the right edge
# under it, the horizontal bar along the bottom, their corner.
PANEL_BOTTOM = 462
BAR = 16
V_BAR_X, H_BAR_Y = W - BAR, H - BAR


def frame_samples(width=W, height=H):
    """Points of a width x height screen outside the table: the twelve
    buttons, the recorder, the counter and the panel's background (not the
    running chronometer's figures), both bars' arrows, their corner."""
    panel, v_bar_x, h_bar_y = width - 141, width - BAR, height - BAR
    points = []
    for x, y in e2e.PANEL_BUTTONS.values():
        points += [(panel + x + dx, y + dy) for dx, dy in ((4, 4), (24, 24), (40, 40))]
    points += [(panel + x, y) for x in (95, 101, 110, 118) for y in (385, 405, 425, 445)]  # recorder
    points += [(panel + x, 441) for x in (15, 30, 38, 45, 60)]  # counter
    points += [(panel + 3, y) for y in range(10, PANEL_BOTTOM - 5, 40)]  # background
    points += [(v_bar_x + 8, y) for y in (PANEL_BOTTOM + 6, PANEL_BOTTOM + 8, h_bar_y - 6, h_bar_y - 8)]
    points += [(x, h_bar_y + 8) for x in (6, 8, v_bar_x - 6, v_bar_x - 8)]
    points += [(v_bar_x + 8, h_bar_y + 8)]
    return points


def unchanged(before, after, points, what):
    wrong = [(p, before.at(*p), after.at(*p)) for p in points if before.at(*p) != after.at(*p)]
    e2e.check(not wrong, "%s: %d of %d sample pixels changed, first %s" % (what, len(wrong), len(points),
                                                                         wrong[:3]))


def scenario_scroll(prefix, display, shots):
    name = "a-scroll"
    pieces, cell_w, cell_h = big_game(prefix)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.shot("start")
        before = Screen(program)
        points = frame_samples()
        table = (600, 600)  # a point of the table, which must move
        steps = [("page-down", (V_BAR_X + 8, 650)), ("page-right", (600, H_BAR_Y + 8)),
                 ("page-down-again", (V_BAR_X + 8, 700)), ("page-right-again", (700, H_BAR_Y + 8)),
                 ("page-left", (20, H_BAR_Y + 8))]
        for step, point in steps:
            shown = Screen(program).at(*table)
            program.click(*point)
            program.move(*e2e.ASIDE)
            e2e.wait_for(lambda: Screen(program).at(*table) != shown, 10, "the table to scroll (%s)" % step)
            program.shot(step)
            unchanged(before, Screen(program), points, name + " after " + step)
        # A piece held against the table's bottom edge scrolls the table by
        # itself; then against its right edge.
        program.move(300, 300)
        time.sleep(0.2)
        program.down(1)
        time.sleep(0.2)
        for x, y in ((300, 500), (300, H_BAR_Y - 4), (600, H_BAR_Y - 4), (V_BAR_X - 4, 600)):
            program.move(x, y)
            time.sleep(1.0)
        held = Screen(program)
        program.shot("auto-scroll")
        program.up(1)
        time.sleep(0.5)
        program.move(*e2e.ASIDE)
        unchanged(before, held, points, name + " while the table scrolled by itself")
        unchanged(before, Screen(program), points, name + " after the drop")
        e2e.leave(program)


# --- e) the hint pane over a scrolled table -------------------------------------------


TRIANGLES = 3  # the piece shape cut four triangles to a cell


def hint_game(prefix, zoom, side, shape):
    """A side x side game of "Atardecer.jpg" (800 x 600) at `zoom` % in piece
    shape `shape`, every piece home, with the hint pane on as on a first
    start: a table larger than its part of the screen."""
    cell_w, cell_h = 800 * zoom // 100 // side, 600 * zoom // 100 // side
    per_cell = 4 if shape == TRIANGLES else 1
    if shape == TRIANGLES:  # a cell cut in four is odd wide and even high
        cell_w, cell_h = cell_w - (1 - cell_w % 2), cell_h - cell_h % 2
    count = side * side * per_cell
    cells = [((i // per_cell) % side * cell_w, (i // per_cell) // side * cell_h) for i in range(count)]
    pieces = [dict(X=x, Y=y, Giro=0, Volteo=0, XFinal=x, YFinal=y, GiroFinal=0, VolteoFinal=0) for x, y in cells]
    folder = str(Path(prefix) / "Imagenes") + "/"
    e2e.write_settings(prefix, 21, speed=50, info=True)
    e2e.write_state(e2e.state_file(prefix, 21), ["/", folder, "Atardecer.jpg", folder + "Atardecer.jpg"],
                    e2e.default_header(JuegoActual=21, ZoomImagen=zoom, AnchoImagenReal=800, AltoImagenReal=600,
                                       NumPiezas=count, PiezasPorLado=side, FormaPiezas=shape),
                    pieces, list(range(1, count + 1)))


def piece_point(screen):
    """A point of the visible table well inside a piece (every pixel round
    it differs from the table's background, its most common colour), away
    from the hint pane at the bottom left; the one nearest the middle."""
    from collections import Counter
    right, bottom = screen.width - 141 - 30, screen.height - BAR - 64 - 30
    grid = [(x, y) for x in range(30, right, 9) for y in range(30, bottom, 9)]
    back = Counter(screen.at(x, y) for x, y in grid).most_common(1)[0][0]

    def inside(x, y):
        return all(screen.at(x + dx, y + dy) != back for dx in range(-15, 16, 5) for dy in range(-15, 16, 5))
    middle = (right // 2, bottom // 2)
    spots = sorted(grid, key=lambda p: (p[0] - middle[0]) ** 2 + (p[1] - middle[1]) ** 2)
    spot = next((p for p in spots if inside(*p)), None)
    e2e.check(spot is not None, "no piece can be seen on the table")
    return spot


def hint_pane_path(prefix, display, shots, name, zoom, side, shape, scrolls):
    """The panel's button 1 deals the puzzle again with the hint pane open;
    the vertical bar scrolls the table at each of `scrolls` (points of the
    bar), which places the pane again at the bottom of what shows; then a
    piece is dragged a little and another turned. Through all of it the
    button panel, both bars' arrows and their corner stay as they were."""
    hint_game(prefix, zoom, side, shape)
    with e2e.screen_of(display), e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        points = frame_samples(display.width, display.height)
        program.press_button(1)
        program.move(*e2e.ASIDE)
        e2e.screen_still(program)
        program.shot("dealt")
        before = Screen(program)
        pane = (4, display.height - BAR - 60)  # inside the hint pane, left of its text
        e2e.check(before.at(*pane) == (0xFF, 0xFF, 0xC0), "%s: the hint pane is not open" % name)

        def frame_kept(step):
            program.shot(step)
            unchanged(before, Screen(program), points, "%s after %s" % (name, step))
        for i, point in enumerate(scrolls, 1):
            program.gesture(lambda: program.click(*point), e2e.TABLE, "scroll %d" % i)
            program.move(*e2e.ASIDE)
            frame_kept("scroll-%d" % i)
        x, y = piece_point(Screen(program))
        program.gesture(lambda: program.drag(x, y, x + 30, y + 20, steps=4), e2e.TABLE, "dragging a piece")
        program.move(*e2e.ASIDE)
        frame_kept("dragged")
        x, y = piece_point(Screen(program))
        program.gesture(lambda: program.turn(x, y), e2e.TABLE, "turning a piece")
        program.move(*e2e.ASIDE)
        frame_kept("turned")
        e2e.leave(program)


def scenario_hint_pane(prefix, display, shots):
    # 1024 x 768: Atardecer at 125 % in triangles, 8 x 8; four clicks in the
    # vertical bar's trough, below its thumb.
    trough = (W - BAR // 2, H - BAR - 24)
    hint_pane_path(prefix, display, shots, "e-hint-1024", 125, 8, TRIANGLES, [trough] * 4)
    # 800 x 600, the first start's game: Atardecer at 100 % in 6 x 6; three
    # clicks on the vertical bar's lower arrow.
    with e2e.Display(800, 600) as small:
        arrow = (800 - BAR // 2, 600 - BAR - 8)
        hint_pane_path(prefix, small, shots, "e-hint-800", 100, 6, 0, [arrow] * 3)


# --- b) the attraction test -----------------------------------------------------------

GRIS = (0xC0, 0xC0, 0xC0)
# The test area lies at (8, 65) of the attraction panel, itself at (494, 76)
# of the personalization window; the test button at (15, 83) of the area.
PRUEBA = (494 + 8, 76 + 65)
BOTON_PRUEBA = (15 + 49, 83 + 11)


def piece_on_empty_place(screen, x0, y0):
    """Whether anything covers the middle of the empty place at the top
    right of the test picture (grey when nothing lies on it)."""
    ox, oy = x0 + PRUEBA[0], y0 + PRUEBA[1]
    return any(screen.at(ox + x, oy + y) != GRIS for x in range(100, 118, 3) for y in range(12, 27, 3))


def piece_home(screen, x0, y0):
    """Whether the piece lies on its place: its right edge then reaches the
    picture's frame, which it never does while it blinks."""
    ox, oy = x0 + PRUEBA[0], y0 + PRUEBA[1]
    return any(screen.at(ox + x, oy + 6) != GRIS for x in (120, 121, 122))


def nine_pieces_aside():
    """A 3 x 3 game of a 400 x 300 picture, every piece upright on a place
    of its own right of the model."""
    cell_w, cell_h = 400 // 3, 300 // 3
    slots = [(450 + (i % 3) * 140, 20 + (i // 3) * 120) for i in range(9)]
    return [dict(X=slots[(i * 4) % 9][0], Y=slots[(i * 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w,
                 YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0) for i in range(9)]


def scenario_attraction(prefix, display, shots):
    name = "b-attraction"
    pieces = nine_pieces_aside()
    # The slowest speed stretches every pause eightfold: the blinks last
    # about nine seconds, so that many frames fall in them.
    e2e.write_moving(prefix, pieces, list(range(1, 10)), speed=0)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        program.shot("open")
        e2e.check(not piece_on_empty_place(Screen(program), x0, y0), "the empty place is covered before the test")
        program.click(x0 + PRUEBA[0] + BOTON_PRUEBA[0], y0 + PRUEBA[1] + BOTON_PRUEBA[1])
        # The piece glides for six seconds before it reaches the empty
        # place; from then on each frame tells whether it is seen there.
        frames = []
        end = time.monotonic() + 60
        while time.monotonic() < end:
            screen = Screen(program)
            if piece_home(screen, x0, y0):
                break
            frames.append(piece_on_empty_place(screen, x0, y0))
        else:
            raise e2e.Failure("the piece never reached its place")
        program.shot("home")
        first = frames.index(True) if True in frames else len(frames)
        blinking = frames[first:]
        print("%s: %d frames while the piece blinks, %d show it" % (name, len(blinking), sum(blinking)))
        e2e.check(len(blinking) >= 8, "%s: only %d frames during the blinks" % (name, len(blinking)))
        e2e.check(sum(blinking) * 3 >= len(blinking) * 2,
                  "%s: the piece is seen in %d of %d frames while it blinks" % (name, sum(blinking), len(blinking)))
        program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
        program.closed(window, "the personalization window")
        program.no_message()
        e2e.leave(program)


# --- c) keyboard focus --------------------------------------------------------------


def focused(program):
    """The window that has the keyboard (X's input focus), as a number."""
    out = program.xdotool("getwindowfocus", "-f", capture=True).strip()
    return int(out) if out.isdigit() else None


def has_keyboard(program, window, what):
    e2e.wait_for(lambda: focused(program) == int(window), 10, what + " to have the keyboard (it is on %s)" %
                 focused(program))


def scenario_focus(prefix, display, shots):
    name = "c-focus"
    pieces = nine_pieces_aside()
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    (Path(prefix) / "Imagenes" / "Rota.jpg").write_bytes(b"no es una imagen")
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        # The welcome box closed: the table has the keyboard again.
        has_keyboard(program, program.main, "the main window after the welcome")
        # A box opened by a press that is still held has the keyboard: Esc
        # declines the exit question while the button is down.
        program.move(*e2e.panel_button(7))
        time.sleep(0.1)
        program.down(1)
        program.wait_message()
        box = program.messages()[0]
        has_keyboard(program, box, "the exit question opened under a held button")
        program.shot("question-held")
        program.key("Escape")
        e2e.wait_for(lambda: not program.messages(), 10, "Esc to decline the exit question")
        program.up(1)
        e2e.check(program.running(), "the exit question was accepted")
        has_keyboard(program, program.main, "the main window after the exit question")
        # A click on the table behind an open box (the window it blocks)
        # leaves the box the keyboard: Esc still declines it.
        program.press_button(7)
        program.wait_message()
        box = program.messages()[0]
        program.click(*e2e.ASIDE)
        program.settle()
        time.sleep(1)
        has_keyboard(program, box, "the exit question after a click on the table")
        program.key("Escape")
        e2e.wait_for(lambda: not program.messages(), 10, "Esc to decline the exit question")
        has_keyboard(program, program.main, "the main window after the exit question")
        # In the personalization window, a refused picture's notice: once it
        # closes, the window has the keyboard, so Esc reaches it no more than
        # before and typing into the zoom box works.
        window, x0, y0 = e2e.open_personal(program, 21)
        has_keyboard(program, window, "the personalization window as it opens")
        # The file list's lines are 13 pixels apart from 101 below the
        # window's top, the pictures in alphabetical order.
        listed = sorted((p.name for p in (Path(prefix) / "Imagenes").iterdir()
                         if p.suffix.lower() in (".bmp", ".rle", ".wmf", ".emf", ".jpg")), key=str.lower)
        program.click(x0 + 176, y0 + 101 + 13 * listed.index("Rota.jpg"))
        program.wait_message()
        program.shot("refused")
        has_keyboard(program, program.messages()[0], "the notice of the refused picture")
        program.key("Return")
        e2e.wait_for(lambda: not program.messages(), 10, "the notice to close")
        has_keyboard(program, window, "the personalization window after the notice")
        # The help viewer: F1 opens it, Esc closes it, the window that was
        # in use has the keyboard again.
        before = set(program.windows())
        program.key("F1")
        help_window = program.new_window(before, what="the help viewer")
        has_keyboard(program, help_window, "the help viewer")
        program.shot("help")
        program.key("Escape")
        program.closed(help_window, "the help viewer")
        has_keyboard(program, window, "the personalization window after the help")
        program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
        program.closed(window, "the personalization window")
        has_keyboard(program, program.main, "the main window after the personalization window")
        e2e.leave(program)


# --- d) the control registry ----------------------------------------------------------


def scenario_registry(prefix, display, shots):
    name = "d-registry"
    pieces = nine_pieces_aside()
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    registry = Path(prefix) / "controls.reg"
    above = Path(prefix).parent / "controls.reg"
    kept = registry.read_bytes()
    above.write_bytes(kept)
    registry.unlink()
    try:
        with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
            before = set(program.windows())
            program.press_button(2)
            program.wait_message()
            program.shot("notice")
            program.answer("Return")
            window = program.new_window(before, (e2e.PERSONAL_W, e2e.PERSONAL_H[21]),
                                        what="the personalization window")
            x0, y0 = program.position(window)
            program.shot("without-controls")
            # Its other parts work: a piece shape is chosen, the window left
            # and the question of a new puzzle declined.
            program.click(x0 + 285 + 9 + 10 + 41 + 14, y0 + 76 + 18 + 10 + 14)
            program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
            program.answer("Escape", shot="new-puzzle-question")
            program.closed(window, "the personalization window")
            e2e.leave(program)
    finally:
        registry.write_bytes(kept)
        above.unlink()


SCENARIOS = {"a": scenario_scroll, "b": scenario_attraction, "c": scenario_focus, "d": scenario_registry,
             "e": scenario_hint_pane}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-windows")


if __name__ == "__main__":
    sys.exit(main())
