#!/usr/bin/env python3
"""The personalization window with the real pointer and keyboard:

  a) panel button 2 opens it over a moving-pieces game; another picture
     (480 x 360) and the 4 x 4 size are chosen, the window is left with its
     exit button and the question answered with Enter: a new shuffled game
     of 16 pieces with that picture is on the table and in its state file;
  b) the game kind is switched from 21 to 23 in the window and confirmed:
     the Tangram comes up (its state file missing, its default game), the
     game-21 state file keeps the game as it was, and the settings name 23;
  c) the settings name the sliding tiles and their state file is missing:
     the default game (numbers) comes up, and the window that panel button
     2 opens over it closes at its exit button, nothing asked;
  d) a file that is not a picture lies between the chosen picture and the
     next: Down in the file list refuses it, and the next Down goes on past
     it to the next picture, which the exit hands back to the table;
  e) a picture whose name is not UTF-8 (Latin-1 "Ñandú á.bmp", in a folder
     with a UTF-8 name): chosen, its new game played and left; the next
     start has the same game, with that picture, on the table;
  f) at 800 x 600, pictures a dozen folders deep: the folder list shows the
     open folder's highlighted row whole, above its horizontal scroll bar,
     with the start of its name at the left (the pixels of the name's start
     as a shallow folder of that name shows them); at 1024 x 768, with the
     program folder four folders deep, the open folder "Imagenes" shows the
     same way in the first start's window and in the window the panel opens;
  g) the chosen picture lies in a folder of its own; in another folder, a
     click on a file deleted after the list was read, a click on a text file
     named .bmp, and Down onto another: each is refused, and no other file
     becomes the picture (the preview keeps it, the exit asks nothing);
  h) a zoom that is no number ("x"), typed and ended by Enter or by a
     pause, is told once, and the zoom stays as it was;
  i) a photograph of 12000 x 9000 pixels: fitted by its own size (5 %, a
     600 x 450 puzzle), its new game saved with the sides kept divided
     (6000 x 4500), and the next start has the same game on the table;
  j) the game's picture made unreadable while the game runs: panel button 2,
     the window refuses the picture as it opens and Return answers it; the
     panel's exit button, pressed beside the window, does nothing (no
     question); the window's own exit closes it, the table is still there
     and the program ends through its exit;
  k) a 12000 x 9000 game (kept as 6000 x 4500) whose picture's folder was
     moved away, as a drive not mounted: the start says the picture cannot
     be used and the window asks for another, the state file is left byte
     for byte with no copy beside it, also after a stop request; with the
     folder back, the next start has the game on the table;
  l) game 21's state file holds a sliding game, game 22's another: the
     start on 21 tells it, the sliding game goes on, game 22's file is kept
     as ".bak" and game 21's file moved to its ".bak"; at the exit the
     sliding game is in game 22's file. The next start (on 22) switches to
     21 in the window: game 21's file is missing, its default game asks for
     a picture; game 22's file holds the sliding game as played, and every
     copy what it held, with no copy added.

Usage: personal_test.py --build BUILD_DIR [--shots DIR] [--only a|b|...|l]
"""

import os
import shutil
import struct
import sys
import tempfile
from collections import Counter
from pathlib import Path

import tanif_e2e as e2e


def write_bmp(path, width, height, colour=None):
    """A 24-bit bitmap with a gradient, or squares of 40 pixels alternating
    `colour` (b, g, r) and black."""
    row = (width * 3 + 3) // 4 * 4
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        line = bytearray()
        for x in range(width):
            if colour:
                line += bytes(colour) if (x // 40 + y // 40) % 2 == 0 else bytes(3)
            else:
                line += bytes((x * 255 // width, y * 255 // height, (x + y) % 256))
        pixels += line + bytes(row - len(line))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(pixels), 2835, 2835, 0, 0)
    with open(path, "wb") as out:  # `path` may be bytes: a name that is not UTF-8
        out.write(header + info + pixels)


def moving_game(prefix, folder=None):
    """A 3 x 3 game of "Atardecer.jpg" (800 x 600 at 50 %), pieces shuffled;
    the picture in `folder` (a copy of the installed one) when given."""
    if folder is not None:
        Path(folder).mkdir(parents=True, exist_ok=True)
        shutil.copy(Path(prefix) / "Imagenes" / "Atardecer.jpg", Path(folder) / "Atardecer.jpg")
    e2e.write_moving(prefix, e2e.shuffled_pieces(400 // 3, 300 // 3), list(range(1, 10)), folder=folder)


# --- a) another picture and size ------------------------------------------------------


def scenario_picture(prefix, display, shots):
    name = "a-picture"
    moving_game(prefix)
    write_bmp(Path(prefix) / "Imagenes" / "Prueba.bmp", 480, 360)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        program.shot("open")
        # The file list (Atardecer, Globos, Jardin, Prueba, Vitral), 13
        # pixels a line from 101 below the window's top.
        program.click(x0 + 176, y0 + 101 + 3 * 13)
        program.no_message()
        program.shot("picture-chosen")
        # The count list of a 480 x 360 picture starts at 4 x 4.
        program.click(x0 + 356, y0 + 230)
        program.shot("size-chosen")
        program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
        program.answer("Return", shot="question")
        program.closed(window)
        program.no_message()
        program.shot("new-game")
        e2e.leave(program)
    state = e2e.read_state(e2e.state_file(prefix, 21))
    header, pieces = state["header"], state["pieces"]
    lines = Path(e2e.state_file(prefix, 21)).read_bytes().decode("cp1252").split("\r\n")
    e2e.check('"Prueba.bmp"' in lines, name + ": the state file does not name Prueba.bmp")
    e2e.check(header["NumPiezas"] == 16 and header["PiezasPorLado"] == 4,
              name + ": %d pieces, %d a side" % (header["NumPiezas"], header["PiezasPorLado"]))
    e2e.check(header["AnchoImagenReal"] == 480 and header["ZoomImagen"] == 100, name + ": picture size or zoom")
    e2e.check(len(pieces) == 16, name + ": %d pieces saved" % len(pieces))
    home = sum(1 for p in pieces if (p["X"], p["Y"]) == (p["XFinal"], p["YFinal"]))
    e2e.check(home < 16, name + ": the new game is not shuffled")
    print("%s: 16 pieces of Prueba.bmp, %d of them home" % (name, home))


# --- b) another game kind --------------------------------------------------------------


def scenario_kind(prefix, display, shots):
    name = "b-kind"
    moving_game(prefix)
    for game in (22, 23):
        e2e.state_file(prefix, game).unlink(missing_ok=True)
    before = e2e.read_state(e2e.state_file(prefix, 21))
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        # The lamp of "Juego del Tangram".
        program.click(x0 + 14 + 430 + 13, y0 + 6 + 20 + 13)
        program.answer("Return", shot="question")
        program.closed(window)
        # The Tangram's state file is missing: its default game, with the
        # loader's message.
        program.answer("Return", shot="missing-state")
        program.no_message()
        program.shot("tangram")
        e2e.leave(program)
    after = e2e.read_state(e2e.state_file(prefix, 21))
    for field in ("NumPiezas", "PiezasPorLado", "ZoomImagen", "JuegoActual", "AnchoImagenReal"):
        e2e.check(after["header"][field] == before["header"][field], name + ": game 21's " + field + " changed")
    e2e.check(after["pieces"] == before["pieces"], name + ": game 21's pieces changed")
    tangram = e2e.read_state(e2e.state_file(prefix, 23))["header"]
    e2e.check(tangram["JuegoActual"] == 23 and tangram["NumPiezas"] == 7, name + ": no Tangram saved")
    settings = (Path(prefix) / "TnF33.ini").read_bytes().decode("cp1252").strip().strip('"')
    e2e.check(settings.startswith("23"), name + ": the settings name " + settings[:2])
    print("%s: game 21 kept, the Tangram saved, the settings name 23" % name)


# --- c) the default sliding game needs no picture ------------------------------------


def scenario_default_sliding(prefix, display, shots):
    name = "c-default-sliding"
    e2e.write_settings(prefix, 22)
    e2e.state_file(prefix, 22).unlink(missing_ok=True)
    program = e2e.Program(prefix, display, shots, name).start(main=False)
    with e2e.playing(program):
        program.answer("Return", shot="no-state")
        program.wait_main()
        program.answer("Return", shot="welcome")
        program.move(*e2e.ASIDE)
        window, x0, y0 = e2e.open_personal(program, 22)
        program.shot("open")
        program.click(x0 + e2e.personal_exit(22)[0], y0 + e2e.personal_exit(22)[1])
        program.closed(window, "the personalization window")
        program.no_message()
        program.shot("closed")
        e2e.leave(program)
    header = e2e.read_state(e2e.state_file(prefix, 22))["header"]
    e2e.check(header["JuegoActual"] == 22 and header["NumPiezas"] == 24 and header["TipoFondo"] == 2,
              name + ": the default sliding game was not kept")
    print("%s: the window closed over the default sliding game" % name)


# --- d) the keys pass over a refused file --------------------------------------------


def scenario_refused_by_key(prefix, display, shots):
    name = "d-refused-by-key"
    moving_game(prefix)
    (Path(prefix) / "Imagenes" / "B_rota.jpg").write_bytes(b"no es una imagen")
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        # The file list: Atardecer (chosen), B_rota, Globos, Jardin, Vitral;
        # a click on the chosen picture gives the list the keyboard.
        program.click(x0 + 176, y0 + 101)
        program.settle()
        program.key("Down")
        program.answer("Return", shot="refused")
        program.settle()
        program.key("Down")
        program.settle()
        program.no_message()
        program.shot("next-picture")
        # A new picture: the exit asks about the new puzzle.
        e2e.personal_leave(program, window, x0, y0, 21)
        e2e.leave(program)
    lines = Path(e2e.state_file(prefix, 21)).read_bytes().decode("cp1252").split("\r\n")
    e2e.check('"Globos.jpg"' in lines, name + ": the state file does not name Globos.jpg")
    print("%s: Down went past the refused file to Globos.jpg" % name)


# --- e) a picture whose name is not UTF-8 --------------------------------------------


def scenario_latin1_name(prefix, display, shots):
    name = "e-latin1-name"
    album = Path(prefix) / "Álbum"  # UTF-8, as Python names it
    picture = os.fsencode(album) + b"/\xd1and\xfa \xe1.bmp"  # "Ñandú á.bmp" in Latin-1
    moving_game(prefix, album)
    write_bmp(picture, 480, 360, colour=(255, 0, 255))
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        # The file list: Atardecer.jpg (chosen), then the Latin-1 name, shown
        # with the replacement character, which sorts last.
        program.click(x0 + 176, y0 + 101 + 13)
        program.no_message()
        program.shot("picture-chosen")
        e2e.personal_leave(program, window, x0, y0, 21)
        program.no_message()
        check_magenta(program.settle(), name + ": the new game")
        program.shot("new-game")
        # Played: a piece of the new game is dragged a little way.
        x, y = first_magenta(program.settle())
        program.gesture(lambda: program.drag(x + 4, y + 4, x + 64, y + 34), e2e.TABLE, "a drag")
        table = program.settle()
        program.shot("played")
        e2e.leave(program)
    lines = Path(e2e.state_file(prefix, 21)).read_bytes().split(b"\r\n")
    e2e.check(b'"' + picture + b'"' in lines, name + ": the state file does not name the picture by its bytes")
    e2e.check(b'"\xd1and\xfa \xe1.bmp"' in lines, name + ": the state file does not name the file by its bytes")
    saved = e2e.read_state(e2e.state_file(prefix, 21))
    # The next start: the same game, with the picture, on the table, and no
    # message but the welcome (a lost picture would be told first).
    with e2e.playing(e2e.start(prefix, display, shots, name + "-again")) as program:
        program.no_message()
        again = program.settle()
        program.shot("next-start")
        check_magenta(again, name + ": the next start")
        e2e.check(again == table, name + ": the table differs from the one left")
        e2e.leave(program)
    e2e.check(e2e.read_state(e2e.state_file(prefix, 21))["pieces"] == saved["pieces"],
              name + ": the game changed at the next start")
    print("%s: the Latin-1 picture was chosen, saved by its bytes and resumed" % name)


def first_magenta(pixels):
    """The first magenta pixel of the table, row by row."""
    at = next(i for i in range(0, len(pixels) - 2, 3) if pixels[i:i + 3] == b"\xff\x00\xff") // 3
    return at % e2e.TABLE[2], at // e2e.TABLE[2]


def check_magenta(pixels, what):
    """The table shows the picture of magenta squares."""
    count = sum(1 for i in range(0, len(pixels) - 2, 3) if pixels[i:i + 3] == b"\xff\x00\xff")
    e2e.check(count > 5000, "%s: %d magenta pixels on the table" % (what, count))


# --- f) the folder list shows the open folder, at 800 x 600 --------------------------


OPEN_FOLDER = "Fotos del verano en la playa de Cádiz"
FOLDER_LIST = (22, 120, 118, 96)  # from the window's top-left corner


def folder_list(program, x0, y0):
    """The folder list's pixels as rows of (r, g, b)."""
    x, y, w, h = FOLDER_LIST
    data = program.grab((x0 + x, y0 + y, w, h))
    return [[tuple(data[3 * (r * w + c):3 * (r * w + c) + 3]) for c in range(w)] for r in range(h)]


def highlight(rows):
    """The highlight's colour: the commonest strong blue of the list."""
    blue = Counter(p for row in rows for p in row if p[2] > 120 and p[2] - p[0] > 80).most_common(1)
    return blue[0][0] if blue else None


def highlighted_row(rows, what):
    """The highlighted row of the list: its first and last pixel rows and,
    from the first column its text is on, which columns hold its text (light
    pixels where the highlight lies)."""
    blue = highlight(rows)
    band = [r for r, row in enumerate(rows) if blue and sum(p == blue for p in row) * 3 > len(row)]
    e2e.check(band, what + ": no highlighted row")
    top, bottom = band[0], band[-1]
    e2e.check(band == list(range(top, bottom + 1)), what + ": the highlight is not one row")
    text = [any(rows[r][c] == blue for r in band) and any(min(rows[r][c]) > 200 for r in band)
            for c in range(len(rows[0]))]
    e2e.check(any(text), what + ": the highlighted row shows no letter")
    return top, bottom, text[text.index(True):]


def scroll_bar_top(rows):
    """The first pixel row of the horizontal scroll bar: the rows at the
    bottom of the list that are neither mostly the white background nor
    the highlight."""
    blue = highlight(rows)
    r = len(rows) - 1
    while r > 0 and all(sum(p == c for p in rows[r]) * 2 < len(rows[r]) for c in ((255, 255, 255), blue)):
        r -= 1
    return r + 1


def folder_list_of(prefix, display, shots, name, folder):
    moving_game(prefix, folder)
    for sub in ("Acantilados al amanecer desde el faro viejo", "Barcas", "Castillo", "Dunas", "Espigón"):
        (Path(folder) / sub).mkdir(exist_ok=True)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        program.shot("open")
        rows = folder_list(program, x0, y0)
        program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
        program.closed(window)
        program.no_message()
        e2e.leave(program)
    return rows


def scenario_folder_list(prefix, display, shots):
    name = "f-folder-list"
    shallow = Path(tempfile.mkdtemp(prefix="tanif-e2e-")) / OPEN_FOLDER
    deep = Path(prefix) / "Imagenes" / "uno" / "dos" / "tres" / "cuatro" / "cinco" / OPEN_FOLDER
    try:
        with e2e.Display(800, 600) as small, e2e.screen_of(small):
            reference = folder_list_of(prefix, small, shots, name + "-shallow", shallow)
            rows = folder_list_of(prefix, small, shots, name, deep)
    finally:
        shutil.rmtree(shallow.parent, ignore_errors=True)
    top, bottom, letters = highlighted_row(rows, name)
    ref_top, ref_bottom, ref_letters = highlighted_row(reference, name + " (shallow)")
    bar = scroll_bar_top(rows)
    e2e.check(bar < len(rows) - 4, name + ": no horizontal scroll bar")
    e2e.check(bottom - top == ref_bottom - ref_top and top > 1,
              "%s: the open folder's row is cut (%d to %d; whole it is %d high)" %
              (name, top, bottom, ref_bottom - ref_top + 1))
    e2e.check(bottom < bar, "%s: the open folder's row (%d to %d) reaches the scroll bar at %d" %
              (name, top, bottom, bar))
    # The same letters, not the same pixels: a glyph's edge may fall a pixel
    # apart at another scroll offset, so a column matches the reference's
    # column or one beside it.
    width = min(40, len(letters), len(ref_letters))
    same = sum(any(letters[c] == ref_letters[n] for n in range(max(0, c - 1), min(len(ref_letters), c + 2)))
               for c in range(width))
    e2e.check(width >= 30 and same * 20 >= width * 19, name + ": the row does not show the start of its name")
    start, ref_start = FOLDER_LIST[2] - len(letters), FOLDER_LIST[2] - len(ref_letters)
    e2e.check(abs(start - ref_start) <= 2, "%s: the name starts %d pixels into the list, not %d as in a shallow folder"
              % (name, start, ref_start))
    print("%s: the open folder's row is whole above the scroll bar, its name from its start" % name)
    default_install_folder_list(prefix, display, shots, name, ref_bottom - ref_top)


def open_folder_shown(rows, height, what):
    """The open folder's highlighted row is whole (`height` + 1 pixel rows)
    and above the folder list's horizontal scroll bar, when it has one."""
    top, bottom, _ = highlighted_row(rows, what)
    bar = scroll_bar_top(rows)
    e2e.check(bottom - top == height and top > 1,
              "%s: the open folder's row is cut (%d to %d; whole it is %d high)" % (what, top, bottom, height + 1))
    e2e.check(bottom < bar, "%s: the open folder's row (%d to %d) reaches the scroll bar at %d" %
              (what, top, bottom, bar))


def default_install_folder_list(prefix, display, shots, name, height):
    """At 1024 x 768, the program folder four folders deep (a copy of the
    installation): the first start's window, then the one the panel opens,
    show the open folder "Imagenes" whole above the scroll bar."""
    # Names this short bring the horizontal bar only once the vertical one
    # narrows the list.
    base = Path(tempfile.mkdtemp(prefix="t", dir="/tmp"))
    program_folder = base / "juegos" / "Tanif33"
    try:
        shutil.copytree(prefix, program_folder, symlinks=True)
        # As installed: "Imagenes" holds pictures only, the last row of the list.
        for sub in (program_folder / "Imagenes").iterdir():
            if sub.is_dir():
                shutil.rmtree(sub)
        (program_folder / "TnF33.ini").unlink(missing_ok=True)
        for game in (21, 22, 23):
            for kept in program_folder.glob(e2e.state_file(program_folder, game).name + "*"):
                kept.unlink()
        program, (window, x0, y0) = e2e.first_start(program_folder, display, shots, name + "-1024")
        with e2e.playing(program):
            program.shot("first-start")
            open_folder_shown(folder_list(program, x0, y0), height, name + " (first start, 1024 x 768)")
            e2e.personal_leave(program, window, x0, y0, 21, game_to_keep=False)
            program.wait_main()
            program.answer("Return", shot="welcome")
            program.move(*e2e.ASIDE)
            window, x0, y0 = e2e.open_personal(program, 21)
            program.shot("from-the-panel")
            open_folder_shown(folder_list(program, x0, y0), height, name + " (from the panel, 1024 x 768)")
            program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
            program.closed(window)
            program.no_message()
            e2e.leave(program)
    finally:
        shutil.rmtree(base, ignore_errors=True)
    print("%s: at 1024 x 768 the open folder's row is whole above the scroll bar, at the first start and after" %
          name)


# --- g) a refusal in another folder chooses nothing -----------------------------------


def magenta_game(prefix, folder):
    """A 3 x 3 game of "Magenta.bmp" (400 x 300 of magenta squares, at 100 %)
    in `folder`, pieces shuffled."""
    Path(folder).mkdir(parents=True, exist_ok=True)
    write_bmp(Path(folder) / "Magenta.bmp", 400, 300, colour=(255, 0, 255))
    e2e.write_moving(prefix, e2e.shuffled_pieces(400 // 3, 300 // 3), list(range(1, 10)), folder=folder,
                     picture="Magenta.bmp", zoom=100, size=(400, 300))


def magenta_count(program, x0, y0):
    pixels = program.grab((x0, y0, e2e.PERSONAL_W, e2e.PERSONAL_H[21]))
    return sum(1 for i in range(0, len(pixels) - 2, 3) if pixels[i:i + 3] == b"\xff\x00\xff")


def scenario_refused_elsewhere(prefix, display, shots):
    name = "g-refused-elsewhere"
    pictures = Path(prefix) / "Imagenes"
    magenta_game(prefix, pictures / "Magenta")
    gone, text, other = pictures / "0_borrada.bmp", pictures / "1_texto.bmp", pictures / "2_texto.bmp"
    write_bmp(gone, 400, 300)
    text.write_bytes(b"no es una imagen")
    other.write_bytes(b"tampoco es una imagen")
    try:
        with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
            window, x0, y0 = e2e.open_personal(program, 21)
            chosen = magenta_count(program, x0, y0)
            e2e.check(chosen > 1000, "%s: the preview does not show the chosen picture" % name)
            # The folder list: the open folder "Magenta" highlighted, its
            # parent "Imagenes" the row above; a double click opens it.
            top, bottom, _ = highlighted_row(folder_list(program, x0, y0), name)
            fx, fy = x0 + FOLDER_LIST[0] + 40, y0 + FOLDER_LIST[1] + top - (bottom - top + 1) // 2
            program.gesture(lambda: program.xdotool("mousemove", fx, fy, "click", "--repeat", "2", "--delay", "80",
                                                    "1"), (x0, y0, e2e.PERSONAL_W, e2e.PERSONAL_H[21]),
                            "the double click on the parent folder")
            program.shot("other-folder")
            e2e.check(magenta_count(program, x0, y0) * 2 > chosen, name + ": opening a folder changed the picture")

            def refused(what, act):
                act()
                program.answer("Return", shot=what)
                program.settle()
                program.no_message(wait=1.0)
                program.shot(what + "-answered")
                e2e.check(magenta_count(program, x0, y0) * 2 > chosen,
                          "%s: after the refusal of %s another picture is shown" % (name, what))

            # The file list of "Imagenes": 0_borrada, 1_texto, 2_texto, then
            # the pictures; rows of 13 pixels from 101 below the window's top.
            gone.unlink()
            refused("the-deleted-file", lambda: program.click(x0 + 176, y0 + 101))
            refused("the-text-file", lambda: program.click(x0 + 176, y0 + 101 + 13))
            # Nothing selected: Down goes to the first file the keys have not
            # passed over.
            refused("the-text-file-by-key", lambda: program.key("Down"))
            # Nothing was chosen: the exit asks nothing.
            program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
            program.closed(window, "the personalization window")
            program.no_message()
            e2e.leave(program)
    finally:
        for f in (gone, text, other):
            f.unlink(missing_ok=True)
    lines = Path(e2e.state_file(prefix, 21)).read_bytes().decode("cp1252").split("\r\n")
    e2e.check('"Magenta.bmp"' in lines, name + ": the state file does not name Magenta.bmp")
    print("%s: three refusals in another folder, the chosen picture kept" % name)


# --- h) a typed zoom that is no number -----------------------------------------------


ZOOM_BOX = (14 + 6 + 103 + 14, 457 + 19 + 4 + 9)  # the zoom's text box, from the window's top-left corner


def scenario_typed_zoom(prefix, display, shots):
    name = "h-typed-zoom"
    moving_game(prefix)  # 800 x 600 at 50 %
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        for end in ("Return", None):  # Enter, or a pause
            program.click(x0 + ZOOM_BOX[0], y0 + ZOOM_BOX[1])
            program.settle()
            program.key("ctrl+a")
            program.xdotool("type", "x")
            if end:
                program.key(end)
            program.answer("Return", shot="told-%s" % (end or "pause"))
            program.settle()
            program.no_message(wait=1.5)
        program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
        program.closed(window, "the personalization window")
        program.no_message()
        e2e.leave(program)
    header = e2e.read_state(e2e.state_file(prefix, 21))["header"]
    e2e.check(header["ZoomImagen"] == 50, "%s: the zoom became %d" % (name, header["ZoomImagen"]))
    print("%s: a zoom that is no number is told once" % name)


# --- g) a picture larger than four digits -----------------------------------------------


def grey_jpeg(width, height):
    """A mid-grey JPEG of any size in a few bits a block: one grey component,
    every coefficient zero, Huffman tables of one one-bit code each."""
    def word(v):
        return bytes((v >> 8 & 0xFF, v & 0xFF))
    jpeg = bytes.fromhex("FFD8FFDB0043") + bytes(1) + bytes([1] * 64)
    jpeg += bytes.fromhex("FFC0000B08") + word(height) + word(width) + bytes.fromhex("01011100")
    for table in ("00", "10"):
        jpeg += bytes.fromhex("FFC40014" + table + "01") + bytes(16)
    jpeg += bytes.fromhex("FFDA000801010000003F00")
    blocks = (width + 7) // 8 * ((height + 7) // 8)
    return jpeg + bytes((blocks + 3) // 4) + bytes.fromhex("FFD9")


def scenario_big_picture(prefix, display, shots):
    name = "i-big-picture"
    moving_game(prefix)
    mural = Path(prefix) / "Imagenes" / "Aurora.jpg"
    mural.write_bytes(grey_jpeg(12000, 9000))
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        window, x0, y0 = e2e.open_personal(program, 21)
        # The file list: Atardecer (chosen), Aurora, and the others.
        program.click(x0 + 176, y0 + 101 + 13)
        # 100 % is out for the spin box, which showed 50; then the fitted zoom.
        program.answer("Return", shot="spin-box-message")
        program.answer("Return", shot="fitted-message")
        program.no_message()
        program.shot("picture-chosen")
        e2e.personal_leave(program, window, x0, y0, 21)
        program.no_message()
        table = program.settle()
        program.shot("new-game")
        e2e.leave(program)
    saved = e2e.read_state(e2e.state_file(prefix, 21))
    header = saved["header"]
    e2e.check((header["AnchoImagenReal"], header["AltoImagenReal"], header["ZoomImagen"]) == (6000, 4500, 5),
              name + ": saved as %d x %d at %d %%, not 6000 x 4500 at 5 %%"
              % (header["AnchoImagenReal"], header["AltoImagenReal"], header["ZoomImagen"]))
    # The next start: the same game on the table, and no message but the
    # welcome (a picture out of its limits would be told first).
    with e2e.playing(e2e.start(prefix, display, shots, name + "-again")) as program:
        program.no_message()
        again = program.settle()
        program.shot("next-start")
        e2e.check(again == table, name + ": the table differs from the one left")
        e2e.leave(program)
    resumed = e2e.read_state(e2e.state_file(prefix, 21))
    e2e.check(resumed["pieces"] == saved["pieces"], name + ": the game changed at the next start")
    e2e.check(resumed["header"]["AnchoImagenReal"] == 6000 and resumed["header"]["ZoomImagen"] == 5,
              name + ": the picture's size or zoom changed at the next start")
    mural.unlink()
    print("%s: 12000 x 9000 fitted at 5 %%, saved as 6000 x 4500 and resumed as it was" % name)


# --- j) a box as the window opens leaves the panel blocked ---------------------------------


def scenario_box_at_opening(prefix, display, shots):
    name = "j-box-at-opening"
    folder = Path(prefix) / "Rota"
    moving_game(prefix, folder)
    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        (folder / "Atardecer.jpg").write_bytes(b"no es una imagen")
        before = set(program.windows())
        program.press_button(2)
        # The window refuses the game's picture while it opens.
        program.answer("Return", shot="unreadable")
        window, x0, y0 = e2e.personal_window(program, 21, before)
        # The panel's exit lies beside the window: the window blocks it.
        program.click(*e2e.panel_button(7))
        program.no_message(wait=1.5)
        program.shot("exit-pressed-beside")
        e2e.check(program.main in program.windows() and window in program.windows(),
                  name + ": a window closed at the press beside the window")
        program.click(x0 + e2e.personal_exit(21)[0], y0 + e2e.personal_exit(21)[1])
        program.closed(window, "the personalization window")
        program.no_message()
        e2e.check(program.main in program.windows(), name + ": the table is gone")
        program.shot("closed")
        e2e.leave(program)
    print("%s: the panel took no press behind the window, and the program ended through its exit" % name)


# --- k) a big picture's folder moved away ---------------------------------------------


def scenario_big_picture_gone(prefix, display, shots):
    name = "k-big-picture-gone"
    folder = Path(prefix) / "Mural"
    folder.mkdir(exist_ok=True)
    (folder / "Aurora.jpg").write_bytes(grey_jpeg(12000, 9000))
    # 600 x 450 at 5 %: cells of 200 x 150; the sides kept divided.
    e2e.write_moving(prefix, e2e.shuffled_pieces(200, 150), list(range(1, 10)), folder=folder,
                     picture="Aurora.jpg", zoom=5, size=(6000, 4500))
    state = e2e.state_file(prefix, 21)
    saved, original = state.read_bytes(), e2e.read_state(state)
    away = folder.with_name("Mural-fuera")
    folder.rename(away)

    def untouched(what):
        e2e.same_bytes(state, saved, "%s: %s" % (name, what))
        copies = sorted(p.name for p in state.parent.glob(state.name + ".bak*"))
        e2e.check(not copies, "%s: %s: copies of the state file: %s" % (name, what, copies))

    program = e2e.Program(prefix, display, shots, name).start(main=False)
    with e2e.playing(program):
        program.answer("Return", shot="picture-gone")
        e2e.personal_window(program, 21)
        program.shot("window")
        untouched("with the window open")
        program.stop()  # a stop request: nothing to save without a picture
    untouched("after a stop request")
    away.rename(folder)
    with e2e.playing(e2e.start(prefix, display, shots, name + "-back")) as program:
        program.no_message()
        program.shot("back")
        e2e.leave(program)
    back = e2e.read_state(state)
    e2e.check(back["pieces"] == original["pieces"], name + ": the game changed")
    e2e.check((back["header"]["AnchoImagenReal"], back["header"]["ZoomImagen"]) == (6000, 5),
              name + ": the picture's size or zoom changed")
    print("%s: the gone picture was asked for again, the state file left as it was, the game back with it" % name)


# --- l) a sliding game in game 21's state file ---------------------------------------


def sliding_state(name, seconds):
    """A 3 x 3 sliding game of the player `name`, `seconds` played, three
    slides from home."""
    board = e2e.SlidingBoard(3)
    at, hole = board.scrambled((8, 5, 4))
    hx, hy = board.place(hole)
    header = e2e.default_header(JuegoActual=22, NumPiezas=8, PiezasPorLado=3, TipoFondo=2, HuecoX=hx, HuecoY=hy,
                                GiroPiezas=False, NombreJugador=name, SegundosJuego=seconds)
    return e2e.state_bytes(["", "", "", " "], header, board.pieces(at), list(range(1, 9)))


def scenario_misfiled(prefix, display, shots):
    name = "l-misfiled"
    own21, own22 = e2e.state_file(prefix, 21), e2e.state_file(prefix, 22)
    for game in (21, 22, 23):
        for kept in Path(prefix).glob(e2e.state_file(prefix, game).name + "*"):
            kept.unlink()
    misfiled, old = sliding_state("Archiv22", 555), sliding_state("Viejo22", 777)
    own21.write_bytes(misfiled)
    own22.write_bytes(old)
    e2e.write_settings(prefix, 21)
    bak21, bak22 = Path(str(own21) + ".bak"), Path(str(own22) + ".bak")

    def copies():
        return sorted(p.name for game in (21, 22) for p in Path(prefix).glob(e2e.state_file(prefix, game).name + ".*"))

    program = e2e.Program(prefix, display, shots, name).start(main=False)
    with e2e.playing(program):
        # Before the table shows: the game of another kind, told once.
        program.answer("Return", shot="other-kind")
        program.wait_main()
        program.answer("Return", shot="welcome")
        program.no_message()
        program.move(*e2e.ASIDE)
        program.shot("sliding")
        e2e.check(not own21.exists(), name + ": game 21's file is still there")
        e2e.same_bytes(bak21, misfiled, name + ": game 21's file moved aside")
        e2e.same_bytes(bak22, old, name + ": game 22's game kept")
        e2e.same_bytes(own22, old, name + ": game 22's file at the load")
        e2e.leave(program)
    saved = e2e.read_state(own22)["header"]
    e2e.check(saved["JuegoActual"] == 22 and saved["NombreJugador"] == "Archiv22" and saved["SegundosJuego"] >= 555,
              name + ": game 22's file holds %s of game %d, %d s" %
              (saved["NombreJugador"], saved["JuegoActual"], saved["SegundosJuego"]))
    kept = {p: p.read_bytes() for p in (bak21, bak22)}
    e2e.check(copies() == [bak21.name, bak22.name], name + ": copies after the first start: %s" % copies())

    # The settings name 22 now: the sliding game, with nothing to tell; then
    # game 21 chosen in the window.
    program = e2e.Program(prefix, display, shots, name + "-again").start()
    with e2e.playing(program):
        program.answer("Return", shot="welcome")
        program.no_message()
        program.move(*e2e.ASIDE)
        window, x0, y0 = e2e.open_personal(program, 22)
        program.click(*e2e.lamp(x0, y0, 21))
        program.answer("Return", shot="switch-question")
        program.closed(window, "the personalization window")
        # Game 21's file is missing: its default game, which asks for a
        # picture.
        program.answer("Return", shot="no-state-21")
        window, x0, y0 = e2e.personal_window(program, 21)
        program.shot("picture-asked")
        e2e.personal_leave(program, window, x0, y0, 21, game_to_keep=False)
        program.no_message()
        program.move(*e2e.ASIDE)
        program.shot("game-21")
        e2e.leave(program)
    for path, before in kept.items():
        e2e.same_bytes(path, before, name + ": after game 21 was chosen")
    e2e.check(copies() == [bak21.name, bak22.name], name + ": copies after game 21 was chosen: %s" % copies())
    again = e2e.read_state(own22)["header"]
    e2e.check(again["NombreJugador"] == "Archiv22" and again["SegundosJuego"] >= saved["SegundosJuego"],
              name + ": game 22's file holds %s, %d s" % (again["NombreJugador"], again["SegundosJuego"]))
    e2e.check(e2e.read_state(own21)["header"]["JuegoActual"] == 21, name + ": game 21's file holds another game")
    print("%s: the misfiled sliding game was taken up once; game 21 came next, game 22's files as they were" % name)


SCENARIOS = {"a": scenario_picture, "b": scenario_kind, "c": scenario_default_sliding,
             "d": scenario_refused_by_key, "e": scenario_latin1_name, "f": scenario_folder_list,
             "g": scenario_refused_elsewhere, "h": scenario_typed_zoom, "i": scenario_big_picture,
             "j": scenario_box_at_opening, "k": scenario_big_picture_gone, "l": scenario_misfiled}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-personal")


if __name__ == "__main__":
    sys.exit(main())
