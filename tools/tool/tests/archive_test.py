#!/usr/bin/env python3
"""tanif33-tool archive with puzzles whose file names are not UTF-8.

The archive window lists a puzzle whose name is written in Latin-1 (here
"café.puz" with the byte E9) and loads or deletes it by its bytes when it is
picked there. `list` prints that name's bytes; `load`, `save` and `delete`
take the same bytes on the command line and act on that very file, with the
output they give for any other name. Bytes whose reading the window refuses
as a name are refused with its message, and a UTF-8 name works as before.

Usage: archive_test.py --tool TANIF33_TOOL
"""

import argparse
import os
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "e2e"))
import tanif_e2e as e2e  # noqa: E402  (the state file's format)

FALLOS = []


def comprueba(condicion, que):
    if not condicion:
        FALLOS.append(que)
        print("FALLO: " + que)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--tool", required=True)
    tool = parser.parse_args().tool

    def archive(carpeta, *palabras):
        orden = [tool.encode(), b"archive", b"--dir", bytes(carpeta)] + [
            p if isinstance(p, bytes) else str(p).encode() for p in palabras]
        r = subprocess.run(orden, capture_output=True, timeout=120)
        return r.returncode, r.stdout

    with tempfile.TemporaryDirectory() as temporal:
        carpeta = Path(temporal) / "Archivo"
        carpeta.mkdir()
        dir_bytes = bytes(carpeta) + b"/"
        header = e2e.default_header(JuegoActual=21, ZoomImagen=50, AnchoImagenReal=800, AltoImagenReal=600,
                                    NumPiezas=9, PiezasPorLado=3)
        imagen = ["/", temporal + "/", "foto.jpg", temporal + "/foto.jpg"]
        partida = e2e.state_bytes(imagen, header, e2e.shuffled_pieces(), list(range(1, 10)))
        latin1 = b"caf\xe9"
        archivo = Path(os.fsdecode(dir_bytes + latin1 + b".puz"))
        archivo.write_bytes(partida)
        (carpeta / "Élite.puz").write_bytes(partida)

        codigo, salida = archive(carpeta, "list")
        comprueba(codigo == 0 and sorted(salida.splitlines()) == sorted([latin1, "Élite".encode()]),
                  "list: %d %r" % (codigo, salida))

        estado = Path(temporal) / "cargada.ini"
        codigo, salida = archive(carpeta, "load", latin1, "--out", estado)
        comprueba(codigo == 0 and salida == b"loaded " + dir_bytes + latin1 + b".puz\n",
                  "load: %d %r" % (codigo, salida))
        comprueba(estado.exists() and estado.read_bytes() == partida, "load: the state written is not the puzzle's")

        otra = e2e.state_bytes(imagen, dict(header, NombreJugador="Otra"), e2e.shuffled_pieces(), list(range(1, 10)))
        estado.write_bytes(otra)
        codigo, salida = archive(carpeta, "save", latin1, "--state", estado)
        comprueba(codigo == 0 and salida == b"saved " + dir_bytes + latin1 + b".puz\n",
                  "save: %d %r" % (codigo, salida))
        comprueba(archivo.read_bytes() == otra, "save: the Latin-1 puzzle does not hold the game saved")
        comprueba(sorted(p.name for p in carpeta.iterdir()) == sorted([archivo.name, "Élite.puz"]),
                  "save: the folder holds %r" % sorted(p.name for p in carpeta.iterdir()))

        # Names the window could never take: refused with its words, and
        # nothing is written.
        for nombre, motivo in ((b"caf\xe9?", "El nombre no puede llevar los caracteres  <  >  :  |  ?  ni  * ."),
                               (b"caf\x81", "El nombre no puede llevar caracteres de control.")):
            codigo, salida = archive(carpeta, "save", nombre, "--state", estado)
            comprueba(codigo == 1 and salida == motivo.encode() + b"\n", "save %r: %d %r" % (nombre, codigo, salida))
        comprueba(len(list(carpeta.iterdir())) == 2, "a refused name left a file")

        codigo, salida = archive(carpeta, "load", "Élite", "--out", estado)
        comprueba(codigo == 0 and salida == b"loaded " + dir_bytes + "Élite.puz\n".encode(),
                  "load of a UTF-8 name: %d %r" % (codigo, salida))

        codigo, salida = archive(carpeta, "delete", latin1)
        comprueba(codigo == 0 and salida == b"deleted " + dir_bytes + latin1 + b".puz\n",
                  "delete: %d %r" % (codigo, salida))
        comprueba(not archivo.exists(), "delete: the Latin-1 puzzle is still there")
        codigo, salida = archive(carpeta, "list")
        comprueba(salida == "Élite\n".encode(), "list after the delete: %r" % salida)

    if FALLOS:
        return 1
    print("archive: names that are not UTF-8 are listed, loaded, saved and deleted by their bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
