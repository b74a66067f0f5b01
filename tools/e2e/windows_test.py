#!/usr/bin/env python3
"""The windows as a player sees them, with the real pointer and keyboard on a
bare X display (no window manager):

  b) the attraction test of the personalization window: while the piece
     blinks at the place where the attraction catches it, it is on the
     screen in most frames;

Usage: windows_test.py --build BUILD_DIR [--shots DIR] [--only b]
"""

import subprocess
import sys
import time
from pathlib import Path

import tanif_e2e as e2e

W, H = e2e.SCREEN_W, e2e.SCREEN_H


class Screen:
    """The whole screen's pixels at one moment."""

    def __init__(self, program):
        out = subprocess.run(["import", "-window", "root", "-display", program.display.name, "-depth", "8", "rgb:-"],
                             stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
        self.data = out.stdout
        e2e.check(len(self.data) == W * H * 3, "the screen grab holds %d bytes" % len(self.data))

    def at(self, x, y):
        i = (y * W + x) * 3
        return tuple(self.data[i:i + 3])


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


def scenario_attraction(prefix, display, shots):
    name = "b-attraction"
    cell_w, cell_h = 400 // 3, 300 // 3
    slots = [(450 + (i % 3) * 140, 20 + (i // 3) * 120) for i in range(9)]
    pieces = [dict(X=slots[(i * 4) % 9][0], Y=slots[(i * 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * cell_w,
                   YFinal=(i // 3) * cell_h, GiroFinal=0, VolteoFinal=0) for i in range(9)]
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


SCENARIOS = {"b": scenario_attraction}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-windows")


if __name__ == "__main__":
    sys.exit(main())
