#!/usr/bin/env python3
"""The way out when the work folder is full: nothing can be saved, and the
player decides, with the mouse alone (no key is sent to any box).

  a) the work folder is a small file system of its own (a tmpfs, when this
     runs as root) that is filled up once the game has started, or, where no
     file system can be mounted, the program may write no file larger than
     a few bytes. A piece is moved; the exit button asks "¿Desea abandonar el
     programa?", which waits until it is answered; Aceptar tries the save,
     which fails, and a second box says so and asks whether to leave anyway;
     it waits too. Cancelar keeps the game: the table plays on (a piece
     moves). The exit again, its question answered with Enter held down past
     the keyboard's repeat delay: the repeats answer nothing, the question
     whether to leave anyway waits all the same. Aceptar: the program ends
     with status 0, and the state file is the one it found, whole; no
     temporary is left.

Usage: full_disk_test.py --build BUILD_DIR [--shots DIR] [--only a]
TANIF33_E2E_FULL=limit uses the file-size limit even as root.
"""

import errno
import os
import resource
import shutil
import signal
import subprocess
import sys
from pathlib import Path

import tanif_e2e as e2e

# Slots of the pieces of the prepared moving-pieces game, on the table.
SLOTS = e2e.SLOTS
PIECE_W, PIECE_H = 133, 100
LOCK = "Tanif33.lck"
FILLER = "relleno"
LIMIT = 16  # bytes: the lock file's process id fits, a game does not


def moving_game(prefix):
    """A 3 x 3 game of "Atardecer.jpg", pieces shuffled into SLOTS."""
    pieces = e2e.shuffled_pieces(PIECE_W, PIECE_H)
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    return pieces


def files(folder):
    """Every file of the folder with its bytes, the lock file and the
    filler aside."""
    root = Path(folder)
    return {str(p.relative_to(root)): p.read_bytes() for p in sorted(root.rglob("*"))
            if p.is_file() and p.name not in (LOCK, FILLER)}


class Limited(e2e.Program):
    """The program started with a limit on the size of the files it writes.
    A write past the limit then fails as on a full disk, with the signal
    that would otherwise end the writer ignored, as a shell that limits file
    sizes for a player's programs would."""

    def start(self, main=True):
        env = self.display.env()
        self.log = open(self.shots / (self.scenario + ".log"), "w")

        def limit():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (LIMIT, LIMIT))

        self.proc = subprocess.Popen([str(self.prefix / "tanif33")], cwd=str(self.prefix), env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT, preexec_fn=limit)
        self.main = None
        if main:
            self.wait_main()
        return self


def small_file_system(prefix):
    """A tmpfs holding a copy of the installed program, just larger than it;
    None where none can be mounted."""
    if os.environ.get("TANIF33_E2E_FULL") == "limit" or os.geteuid() != 0 or not shutil.which("mount"):
        return None
    folder = Path(prefix).parent / (Path(prefix).name + "-full")
    folder.mkdir()
    size = sum(p.stat().st_size for p in Path(prefix).rglob("*") if p.is_file() and not p.is_symlink())
    mounted = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=%d,mode=755" % (size + (4 << 20)), "tmpfs",
                              str(folder)], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0
    if not mounted:
        folder.rmdir()
        return None
    shutil.copytree(prefix, folder, symlinks=True, dirs_exist_ok=True)
    return folder


def fill(folder):
    """Writes a filler file until the file system has no room left."""
    block = b"\0" * (64 << 10)
    with open(Path(folder) / FILLER, "wb", buffering=0) as out:
        while True:
            try:
                out.write(block)
            except OSError as why:
                e2e.check(why.errno == errno.ENOSPC, "the filler stopped with %s" % why)
                break
    for size in (4096, 512, 1):  # the last blocks too
        try:
            with open(Path(folder) / FILLER, "ab", buffering=0) as out:
                while True:
                    out.write(b"\0" * size)
        except OSError:
            pass


def drag_piece(program, slot, to):
    x, y = SLOTS[slot]
    program.gesture(lambda: program.drag(x + PIECE_W // 2, y + PIECE_H // 2, *to), e2e.TABLE, "the drag")
    program.move(*e2e.ASIDE)


def is_question(program):
    """Whether the open box is a question: an Aceptar button where a notice
    has only its plain face."""
    box = program.messages()[-1]
    x, y = program.position(box)
    _, h = program.size(box)
    face = subprocess.run(["import", "-window", "root", "-display", program.display.name, "-crop",
                           "40x40+%d+%d" % (x + 175, y + h - 57), "rgb:-"],
                          check=True, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL).stdout
    return len({face[i:i + 3] for i in range(0, len(face), 3)}) > 4


def held_return(program):
    """Enter pressed and held for longer than the X server waits before it
    repeats a key (660 ms unless set otherwise), then let go."""
    program.xdotool("keydown", "Return", "sleep", 1.5, "keyup", "Return")


def exit_questions(program, what, last, held=False):
    """The exit button, its question waited on and accepted (with Enter
    held down when `held`); the notices of what could not be saved (the
    copy kept before a first save needs room too), each waited on and
    closed; then the question whether to leave anyway, waited on and
    answered `last`."""
    program.press_button(7)
    program.box_waits(what + ": the exit question")
    e2e.check(is_question(program), what + ": the exit asked nothing")
    asked = program.messages()[-1]
    if held:
        program.shot("exit-question")
        held_return(program)
    else:
        program.answer_with_mouse("Aceptar", shot="exit-question")
    for notice in range(3):
        program.box_waits(what + ": a box that says the game was not saved")
        e2e.check(program.messages()[-1] != asked, what + ": the exit question is still open")
        if is_question(program):
            break
        program.answer_with_mouse("Salir", shot="not-saved-notice")
    else:
        raise e2e.Failure(what + ": no question whether to leave anyway")
    program.answer_with_mouse(last, shot="leave-anyway")


def scenario_full(prefix, display, shots):
    name = "a-full"
    tmpfs = small_file_system(prefix)
    work = tmpfs or Path(prefix)
    try:
        moving_game(work)
        found = files(work)
        kind = Limited if tmpfs is None else e2e.Program
        program = kind(work, display, shots, name).start()
        with e2e.playing(program):
            program.answer_with_mouse("Salir", shot="welcome")
            if tmpfs:
                fill(work)
            drag_piece(program, 0, (300, 600))
            program.shot("moved")

            exit_questions(program, name, "Cancelar")
            program.no_message()
            program.check_running(name + ": Cancelar ended the program")
            e2e.check(program.main in program.windows(), name + ": the table is gone after Cancelar")
            drag_piece(program, 1, (300, 450))
            program.shot("plays-on")

            exit_questions(program, name, "Aceptar", held=True)
            code = program.wait_exit(60)
            e2e.check(code == 0, name + ": the program ended with %r" % code)
        e2e.check(files(work) == found, name + ": the work folder is not as the program found it")
        print("%s: both boxes waited, Cancelar played on, the state file was kept (%s)" %
              (name, "tmpfs" if tmpfs else "file-size limit"))
    finally:
        if tmpfs:
            subprocess.run(["umount", str(tmpfs)], check=False)
            tmpfs.rmdir()


SCENARIOS = {"a": scenario_full}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-full-disk")


if __name__ == "__main__":
    sys.exit(main())
