#!/usr/bin/env python3
"""history-gen.py FILE [MEGABYTES]: writes a history file of about MEGABYTES
(64 by default) of solved puzzles of the three kinds, as the game appends
them: 23 items a line, texts quoted, Windows-1252, CR LF. Names, pictures,
models, difficulties and times vary so that every sort order has work to do.
The same arguments always give the same file."""
import random
import sys


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit("usage: history-gen.py FILE [MEGABYTES]")
    ruta = sys.argv[1]
    limite = int(float(sys.argv[2]) * 1024 * 1024) if len(sys.argv) == 3 else 64 * 1024 * 1024
    azar = random.Random(33)
    jugadores = ["Ana", "ana", "Luis", "Eva", "BEA", "bea", "Bartolomé", "Rosa", "Íñigo", "Zoe"]
    fotos = [f"foto{n:03d}.jpg" for n in range(300)] + ["Atardecer.jpg", "Jardin.bmp", "taportap.bmp"]
    carpetas = ["/home/ana/Imágenes/", "/home/luis/fotos, viejas/", "/usr/share/tanif33/Imagenes/"]
    modelos = ["Cuadrado", "Triángulo", "Casa", "Gato", "Barco", "Cisne"]
    escritos = 0
    with open(ruta, "wb") as f:
        while escritos < limite:
            juego = azar.choice((21, 21, 22, 23))
            lado = azar.randint(3, 12)
            dia = azar.randint(1, 28)
            items = [
                f'"{dia:02d}/{azar.randint(1, 12):02d}/20{azar.randint(10, 26)}"',
                f'"{azar.randint(0, 23):02d}:{azar.randint(0, 59):02d}:{azar.randint(0, 59):02d}"',
                str(juego),
                f'"{azar.choice(fotos)}"',
                f'"{azar.choice(carpetas)}"',
                f'"{azar.choice(modelos) if juego == 23 else ""}"',
                "800", "600", str(azar.choice((50, 75, 100))), "800", "600",
                str(lado), "1", str(azar.randint(0, 7)), str(lado * lado), "64", "48",
                f"{azar.uniform(0.1, 99.9):.4f}".rstrip("0").rstrip("."),
                str(azar.randint(10, 2_000_000)),
                str(azar.choice((0, 25, 50, 100))), str(azar.randint(1, 3)), "0",
                f'"{azar.choice(jugadores):<9.9}"',
            ]
            linea = (",".join(items) + "\r\n").encode("cp1252")
            if escritos + len(linea) > limite:
                break
            f.write(linea)
            escritos += len(linea)


if __name__ == "__main__":
    main()
