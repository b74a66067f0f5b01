#!/usr/bin/env python3
"""Takes the README's pictures of the three games from the real window: the
installed program on its own Xvfb display, each game prepared half solved in
the work folder, the welcome answered with Enter, the screen saved and
optimised into docs/screenshots/juego21.png, juego22.png and juego23.png.

Usage: screenshots.py --build BUILD_DIR [--out DIR]   (DIR: docs/screenshots)
"""

import argparse
import random
import shutil
import subprocess
import sys
from pathlib import Path

import tanif_e2e as e2e

ROOT = Path(__file__).resolve().parents[2]


def moving(prefix):
    """"Globos.jpg" at 75 % in 4 x 4 pieces: ten home, six about the table,
    three of them turned; the sample picture at the bottom right."""
    side, cell_w, cell_h = 4, 600 // 4, 450 // 4
    loose = {3: (650, 30, 0), 6: (700, 190, 1), 8: (660, 400, 2), 11: (30, 520, 0), 13: (240, 590, 3),
             16: (420, 540, 0)}
    pieces = []
    for i in range(side * side):
        x, y, giro = loose.get(i + 1, ((i % side) * cell_w, (i // side) * cell_h, 0))
        pieces.append(dict(X=x, Y=y, Giro=giro, Volteo=0, XFinal=(i % side) * cell_w, YFinal=(i // side) * cell_h,
                           GiroFinal=0, VolteoFinal=0))
    order = sorted(loose) + [n for n in range(1, side * side + 1) if n not in loose]
    folder = str(Path(prefix) / "Imagenes")
    e2e.write_settings(prefix, 21, speed=50)
    e2e.write_state(e2e.state_file(prefix, 21), ["/", folder, "Globos.jpg", folder + "/Globos.jpg"],
                    e2e.default_header(JuegoActual=21, ZoomImagen=75, AnchoImagenReal=800, AltoImagenReal=600,
                                       NumPiezas=side * side, PiezasPorLado=side, MostrarMuestra=True,
                                       SegundosJuego=97, Dificultad=45.9),
                    pieces, order)


def sliding(prefix):
    """"Vitral.jpg" on a 4 x 4 board, a dozen slides from solved."""
    board = e2e.SlidingBoard(4)
    at = {n: n for n in range(1, 16)}
    hole, last, slides = 16, None, []
    chance = random.Random(33)
    while len(slides) < 12:
        tile = chance.choice([n for n in at if board.beside(at[n], hole) and n != last])
        slides.append(tile)
        at[tile], hole, last = hole, at[tile], tile
    at, hole = board.scrambled(slides)
    hx, hy = board.place(hole)
    folder = str(Path(prefix) / "Imagenes")
    e2e.write_settings(prefix, 22, speed=50)
    e2e.write_state(e2e.state_file(prefix, 22), ["/", folder, "Vitral.jpg", folder + "/Vitral.jpg"],
                    e2e.default_header(JuegoActual=22, NumPiezas=15, PiezasPorLado=4, TipoFondo=1, HuecoX=hx,
                                       HuecoY=hy, AnchoImagenReal=640, AltoImagenReal=480, MostrarMuestra=True,
                                       SegundosJuego=64, Dificultad=52.3),
                    board.pieces(at), list(range(1, 16)))


def tangram(prefix):
    """The model "Gato" being solved: four pieces on the silhouette, three
    still about the table."""
    number = 4
    name, places = e2e.model(prefix, number)
    loose = {5: (560, 120), 6: (640, 330), 7: (520, 520)}
    pieces = []
    for n in range(1, 8):
        fx, fy, fg, fv = places[n - 1]
        x, y = loose.get(n, (fx, fy))
        giro, volteo = (0, 0) if n in loose else (fg, fv)
        pieces.append(dict(X=x, Y=y, Giro=giro, Volteo=volteo, XFinal=fx, YFinal=fy, GiroFinal=fg, VolteoFinal=fv))
    e2e.write_settings(prefix, 23, speed=50)
    e2e.write_state(e2e.state_file(prefix, 23), ["", "", "", " "],
                    e2e.default_header(JuegoActual=23, NumPiezas=7, PiezasPorLado=5, ModoTangram=2,
                                       NumeroModelo=number, NombreModelo=name, SegundosJuego=41, Dificultad=71.2),
                    pieces, [5, 6, 7, 1, 2, 3, 4])


GAMES = {21: moving, 22: sliding, 23: tangram}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", default=str(ROOT / "docs" / "screenshots"))
    args = parser.parse_args()
    build, out = Path(args.build).resolve(), Path(args.out).resolve()
    out.mkdir(parents=True, exist_ok=True)
    shots = build / "e2e-shots-readme"
    try:
        e2e.need_tools()
        prefix = e2e.temp_prefix(build / "e2e-prefix")
        try:
            e2e.install(build, prefix)
            with e2e.Display() as display:
                for game, prepare in GAMES.items():
                    for old in Path(prefix).iterdir():
                        if old.is_file() and old.suffix.lower() in (".ini", ".his"):
                            old.unlink()
                    prepare(prefix)
                    with e2e.playing(e2e.start(prefix, display, shots, "juego%d" % game)) as program:
                        program.move(e2e.SCREEN_W - 2, e2e.SCREEN_H - 2)  # off the table
                        shot = program.shot("readme", settle=1.0)
                        e2e.leave(program)
                    target = out / ("juego%d.png" % game)
                    # 256 colours keep the pictures' look at half the size.
                    subprocess.run(["convert", str(shot), "-strip", "-colors", "256", "-define",
                                    "png:compression-level=9", "PNG8:" + str(target)], check=True)
                    print("%s: %d bytes" % (target, target.stat().st_size))
        finally:
            shutil.rmtree(prefix, ignore_errors=True)
    except e2e.Skip as why:
        print("skipped: %s" % why)
        return e2e.SKIP
    except e2e.Failure as why:
        print("FAILED: %s (screenshots in %s)" % (why, shots))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
