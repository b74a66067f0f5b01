#!/usr/bin/env python3
"""Checks that a change of structure changed no pixel and no file byte: runs
the same diagnostic commands with two builds' tanif33-tool (set-ups of every
shape, size, screen and game, shuffled and ordered; cuts; the panel; played
games with their state files; the personalization and statistics windows)
under one frozen wall clock, and compares every file they write and every
line they print.

Usage: same_output.py BASE_BUILD NEW_BUILD [--out DIR] [--jobs N] [--quick]

Both builds must be made without the sanitizers (the frozen clock is
libfaketime, preloaded). Exit 0 when everything is identical; otherwise
the differing outputs are listed and the exit status is 1.
"""

import argparse
import concurrent.futures
import filecmp
import os
import re
import shutil
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
import tanif_e2e as e2e  # noqa: E402  (the state files' writer)

FAKETIME = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1"
SCREENS = ["800x600", "1024x768", "1920x1080"]


def cases(quick):
    """(name, arguments) of every run; {out} is the run's own folder, {img}
    the installed pictures' folder, {state} a prepared state file."""
    screens = SCREENS[1:2] if quick else SCREENS
    out = []
    for screen in screens:
        for forma in range(8):
            for lado in ([3] if quick else [3, 5, 15 if forma == 3 else 20]):
                for modo in ([], ["--shuffle"], ["--order"], ["--shuffle", "--order"]):
                    out.append(("setup-21-%d-%d-%s%s" % (forma, lado, screen, "".join(modo)),
                                ["setup", "--game", "21", "--shape", str(forma), "--per-side", str(lado),
                                 "--picture", "{img}/Atardecer.jpg", "--screen", screen, *modo,
                                 "--out", "{out}/setup.png"]))
        for lado in ([3, 4] if quick else range(3, 9)):
            for caras in (1, 2, 3):
                for modo in ([], ["--shuffle"], ["--order"]):
                    out.append(("setup-22-%d-%d-%s%s" % (lado, caras, screen, "".join(modo)),
                                ["setup", "--game", "22", "--per-side", str(lado), "--faces", str(caras),
                                 "--picture", "{img}/Vitral.jpg", "--screen", screen, *modo,
                                 "--out", "{out}/setup.png"]))
        for modelo in (0, 1, 5, 12):
            for modo in ([], ["--shuffle"], ["--order"]):
                out.append(("setup-23-%d-%s%s" % (modelo, screen, "".join(modo)),
                            ["setup", "--game", "23", "--model", str(modelo), "--screen", screen, *modo,
                             "--out", "{out}/setup.png"]))
        for juego in (21, 22, 23):
            out.append(("panel-%d-%s" % (juego, screen),
                        ["panel", "--game", str(juego), "--screen", screen, "--out", "{out}/panel.png"]))
    for forma in range(8):
        for lado, zoom in ((3, 100), (6, 50), (4, 125)):
            out.append(("cut-%d-%d-%d" % (forma, lado, zoom),
                        ["cut", "--picture", "{img}/Globos.jpg", "--shape", str(forma), "--per-side", str(lado),
                         "--zoom", str(zoom), "--out", "{out}"]))
    for juego in (21, 22, 23):
        for commands in ("3,9,9", "3,12,10,10,10,11", "7,3,7", "1,3,2"):
            out.append(("play-%d-%s" % (juego, commands.replace(",", "_")),
                        ["play", "--state", "{state%d}" % juego, "--screen", "1024x768", "--commands", commands,
                         "--out", "{out}"]))
        out.append(("personal-%d" % juego, ["personal", "--game", str(juego), "--screen", "1024x768", "--state",
                                            "{state%d}" % juego, "--out", "{out}/personal.png"]))
        out.append(("statistics-%d" % juego, ["statistics", "--state", "{state%d}" % juego,
                                              "--out", "{out}/statistics.png"]))
    return out


def prepare_states(folder, images, prefix):
    """One saved game of each kind, shuffled apart from its places, with a
    few recorded moves."""
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "s23").mkdir()
    carpeta = str(images) + "/"
    paths = {}
    # Game 21: 3 x 3 squares of Atardecer.jpg at 50 %, turned pieces.
    cell_w, cell_h = 133, 100
    places = [((i % 3) * cell_w, (i // 3) * cell_h) for i in range(9)]
    pieces = [dict(X=places[(i * 4 + 1) % 9][0] + 200, Y=places[(i * 4 + 1) % 9][1] + 150, Giro=i % 4, Volteo=0,
                   XFinal=places[i][0], YFinal=places[i][1], GiroFinal=0, VolteoFinal=0) for i in range(9)]
    moves = [dict(NumPieza=2, XAntes=0, YAntes=0, GiroAntes=0, VolteoAntes=0, XDespues=pieces[1]["X"],
                  YDespues=pieces[1]["Y"], GiroDespues=pieces[1]["Giro"], VolteoDespues=0)]
    paths[21] = folder / "s21" / "TNF2133.INI"
    paths[21].parent.mkdir()
    e2e.write_state(paths[21], ["/", carpeta, "Atardecer.jpg", carpeta + "Atardecer.jpg"],
                    e2e.default_header(JuegoActual=21, ZoomImagen=50, AnchoImagenReal=800, AltoImagenReal=600,
                                       NumPiezas=9, PiezasPorLado=3, PosGrabacion=1),
                    pieces, list(range(1, 10)), moves)
    # Game 22: 4 x 4 numbered tiles, the hole in a corner.
    lado, tile = 4, 100
    order = [5, 1, 2, 3, 9, 6, 7, 4, 13, 10, 11, 8, 14, 15, 12]
    tiles = [dict(X=((order.index(i + 1)) % lado) * tile, Y=((order.index(i + 1)) // lado) * tile, Giro=0, Volteo=0,
                  XFinal=(i % lado) * tile, YFinal=(i // lado) * tile, GiroFinal=0, VolteoFinal=0)
             for i in range(15)]
    paths[22] = folder / "s22" / "TNF2233.INI"
    paths[22].parent.mkdir()
    e2e.write_state(paths[22], [" ", " ", " ", " "],
                    e2e.default_header(JuegoActual=22, NumPiezas=15, PiezasPorLado=4, TipoFondo=2, HuecoX=3 * tile,
                                       HuecoY=3 * tile, GiroPiezas=False, AnchoImagenReal=400, AltoImagenReal=400),
                    tiles, list(range(1, 16)))
    # Game 23: "Cuadrado" in solve mode, every piece away and turned, the
    # parallelogram on its wrong side.
    _, places = e2e.model(prefix, 1)
    spots = [(20, 400), (230, 400), (440, 400), (20, 560), (160, 560), (300, 560), (440, 560)]
    figures = [dict(X=x, Y=y, Giro=(fg + 2) % 8, Volteo=1 - fv if n == 7 else fv, XFinal=fx, YFinal=fy,
                    GiroFinal=fg, VolteoFinal=fv) for n, ((x, y), (fx, fy, fg, fv)) in enumerate(zip(spots, places), 1)]
    paths[23] = folder / "s23" / "TNF2333.INI"
    e2e.write_state(paths[23], ["", "", "", " "],
                    e2e.default_header(JuegoActual=23, ModoTangram=2, NumeroModelo=1, NombreModelo="Cuadrado",
                                       NumPiezas=7, GiroPiezas=True, PiezasPorLado=3),
                    figures, list(range(1, 8)))
    return paths


def run_case(tool, env, name, args, root, files):
    folder = root / name
    folder.mkdir(parents=True)
    values = dict(files, out=str(folder))
    for key, path in files.items():
        if key.startswith("state"):  # each run loads and saves its own copy
            copy = folder / "in" / Path(path).name
            copy.parent.mkdir(exist_ok=True)
            if Path(path).exists():
                shutil.copyfile(path, copy)
            values[key] = str(copy)
    argv = [tool] + [a.format(**values) for a in args]
    result = subprocess.run(argv, cwd=str(folder), env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            timeout=600)
    # A message may name the program's own folder (a file it looks for beside
    # itself), which differs between the builds: it is printed as BUILD.
    build = str(Path(tool).parent.parent.parent).encode()
    printed = result.stdout.replace(build, b"BUILD")
    (folder / "printed.txt").write_bytes(b"exit %d\n" % result.returncode + printed)
    return name


def tool_of(build):
    tool = Path(build).resolve() / "tools" / "tool" / "tanif33-tool"
    if not tool.exists():
        sys.exit("no tanif33-tool in %s" % build)
    return tool


def prepare(root, base):
    """The pictures (from the base build's install) and the saved games both
    builds read, at one path."""
    prefix = root / "prefix"
    subprocess.run(["cmake", "--install", str(Path(base).resolve()), "--prefix", str(prefix)], check=True,
                   stdout=subprocess.DEVNULL)
    images = prefix / "Imagenes"
    states = prepare_states(root / "states", images, prefix)
    return {"img": str(images), **{"state%d" % k: str(v) for k, v in states.items()}}


def private_fonts(root):
    """A font configuration like the system's whose only cache folder lies in
    `root`. The frozen clock fakes files' times too, so every font folder
    looks made at that moment: the runs would find the system's shared caches
    (written as root into /var/cache/fontconfig) out of date and write them
    again with that date, and every program started afterwards without the
    frozen clock would find them out of date in turn and read all the fonts
    again (a start 150-300 ms slower), until the next run. Caches of our own
    keep the runs' dates to the runs. Returns the variables to set, or none
    when there is no readable system configuration."""
    system = Path(os.environ.get("FONTCONFIG_FILE", "/etc/fonts/fonts.conf"))
    try:
        text = system.read_text()
    except OSError:
        return {}
    folder = system.resolve().parent
    text = re.sub(r"[ \t]*<cachedir[^>]*>[^<]*</cachedir>[ \t]*\n?", "", text)
    # Includes by a relative name are found beside the system's file.
    text = re.sub(r"(<include[^>]*>)([^/~<][^<]*)(</include>)", lambda m: m[1] + str(folder / m[2]) + m[3], text)
    text = text.replace("</fontconfig>", "<cachedir>%s</cachedir>\n</fontconfig>" % (root / "fontconfig"))
    (root / "fonts.conf").write_text(text)
    return {"FONTCONFIG_FILE": str(root / "fonts.conf")}


def run_all(tool, root, files, quick, jobs, keep_as):
    """Runs every case in root/runs (one path for both builds, since outputs
    print their own paths), then moves the results to `keep_as`."""
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", LD_PRELOAD=FAKETIME, FAKETIME="2026-01-01 10:00:00",
               FAKETIME_DONT_FAKE_MONOTONIC="1", TZ="UTC", **private_fonts(root))
    env.pop("DISPLAY", None)
    if "FONTCONFIG_FILE" in env and shutil.which("fc-cache"):  # the caches filled once, not by every run at once
        subprocess.run(["fc-cache"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    runs = root / "runs"
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        futures = [pool.submit(run_case, str(tool), env, name, args, runs, files) for name, args in cases(quick)]
        for f in futures:
            f.result()
    runs.rename(keep_as)
    return keep_as


def differences(a, b):
    out = []
    cmp = filecmp.dircmp(a, b)
    out += ["only in base: %s" % (Path(a) / n) for n in cmp.left_only]
    out += ["only in new: %s" % (Path(b) / n) for n in cmp.right_only]
    for n in cmp.common_files:
        if not filecmp.cmp(Path(a) / n, Path(b) / n, shallow=False):
            out.append("differs: %s" % (Path(b) / n))
    for n in cmp.common_dirs:
        out += differences(Path(a) / n, Path(b) / n)
    return out


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("base")
    parser.add_argument("new")
    parser.add_argument("--out")
    parser.add_argument("--jobs", type=int, default=os.cpu_count() or 4)
    parser.add_argument("--quick", action="store_true")
    args = parser.parse_args()
    if not Path(FAKETIME).exists():
        sys.exit("libfaketime is missing (apt-get install faketime)")
    root = Path(args.out) if args.out else Path(tempfile.mkdtemp(prefix="same-output-"))
    if root.exists():
        shutil.rmtree(root)
    base_tool, new_tool = tool_of(args.base), tool_of(args.new)
    root.mkdir(parents=True)
    files = prepare(root, args.base)
    base = run_all(base_tool, root, files, args.quick, args.jobs, root / "base")
    new = run_all(new_tool, root, files, args.quick, args.jobs, root / "new")
    total = sum(len(files) for _, _, files in os.walk(base))
    wrong = differences(base, new)
    for line in wrong:
        print(line)
    print("%d files compared in %d runs: %s (outputs in %s)" %
          (total, len(cases(args.quick)), "identical" if not wrong else "%d differ" % len(wrong), root))
    return 1 if wrong else 0


if __name__ == "__main__":
    sys.exit(main())
