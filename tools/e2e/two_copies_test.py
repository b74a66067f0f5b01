#!/usr/bin/env python3
"""Two copies of the installed program on one work folder.

  a) copy A plays a moving-pieces game; copy B, started on the same folder,
     shows only the box that says the game is already open (no main window),
     and ends once it is answered, having written nothing: the folder's
     files are as A left them. A plays on; its move is what the state file
     holds after it leaves, and its lock file is gone. A third start, after
     A has ended, plays as usual.
  b) in place of the lock file, a link to a file outside the folder, a link
     that points nowhere, a FIFO and a folder: each time copy A plays and
     copy B is refused all the same. Every box is answered with the mouse
     alone; Enter is held down on A's table as B starts, and its repeats do
     not answer B's box: it waits, unanswered, with A playing, until it is
     clicked. Nothing in the folder changes but A's saved move, and
     what lies in place of the lock file is left as it was.

Usage: two_copies_test.py --build BUILD_DIR [--shots DIR] [--only a|b]
"""

import os
import sys
from pathlib import Path

import tanif_e2e as e2e

# Slots of the pieces of the prepared moving-pieces game, on the table.
SLOTS = e2e.SLOTS
PIECE_W, PIECE_H = 133, 100
LOCK = "Tanif33.lck"


def moving_game(prefix):
    """A 3 x 3 game of "Atardecer.jpg", pieces shuffled into SLOTS."""
    pieces = e2e.shuffled_pieces(PIECE_W, PIECE_H)
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    return pieces


def files(prefix):
    """Every file of the work folder with its bytes (the lock file aside:
    it names the process that holds it)."""
    root = Path(prefix)
    return {str(p.relative_to(root)): p.read_bytes() for p in sorted(root.rglob("*"))
            if p.is_file() and p.name != LOCK}


def scenario_second_copy(prefix, display, shots):
    name = "a-second-copy"
    before = moving_game(prefix)
    lock = Path(prefix) / LOCK
    with e2e.playing(e2e.start(prefix, display, shots, name + "-A")) as first:
        x, y = SLOTS[0]
        first.gesture(lambda: first.drag(x + PIECE_W // 2, y + PIECE_H // 2, 300, 600), e2e.TABLE, "the drag")
        first.move(*e2e.ASIDE)
        first.shot("moved")
        e2e.check(lock.read_text().strip() == str(first.proc.pid),
                  name + ": the lock file does not name the running copy")
        kept = files(prefix)

        with e2e.playing(e2e.Program(prefix, display, shots, name + "-B").start(main=False)) as second:
            second.wait_message()
            e2e.check(not [w for w in second.windows() if second.size(w)[0] >= e2e.SCREEN_W],
                      name + ": the second copy showed its table")
            second.shot("already-open")
            second.answer("Return")
            code = second.wait_exit(60)
            e2e.check(code == 0, name + ": the second copy ended with %r" % code)
        e2e.check(files(prefix) == kept, name + ": the second copy changed the work folder")
        first.check_running(name + ": the first copy ended with the second")
        e2e.check(lock.read_text().strip() == str(first.proc.pid), name + ": the first copy's lock was taken")
        first.shot("first-plays-on")
        e2e.leave(first)

    after = e2e.read_state(e2e.state_file(prefix, 21))["pieces"]
    e2e.check((after[0]["X"], after[0]["Y"]) != (before[0]["X"], before[0]["Y"]),
              name + ": the first copy's move was not saved")
    e2e.check(not lock.exists(), name + ": the lock file was left behind")

    # With the folder free again, the game starts as usual.
    with e2e.playing(e2e.start(prefix, display, shots, name + "-C")) as third:
        e2e.check(lock.exists(), name + ": the next copy took no lock")
        e2e.leave(third)
    print("%s: the second copy was refused and wrote nothing" % name)


def answer_by_mouse(second, what):
    """The second copy's box, still waiting and with no table behind it, is
    closed by a click, and the copy ends well."""
    second.box_waits(what + ": the second copy")
    e2e.check(not [w for w in second.windows() if second.size(w)[0] >= e2e.SCREEN_W],
              what + ": the second copy showed its table")
    second.answer_with_mouse("Salir", shot="already-open")
    code = second.wait_exit(60)
    e2e.check(code == 0, what + ": the second copy ended with %r" % code)


def scenario_not_a_plain_lock(prefix, display, shots):
    name = "b-not-a-plain-lock"
    lock = Path(prefix) / LOCK
    outside = Path(prefix).parent / (Path(prefix).name + "-outside")
    outside.write_bytes(b"someone's file")
    kinds = {
        "link": lambda: lock.symlink_to(outside),
        "dangling-link": lambda: lock.symlink_to(outside.with_name(outside.name + "-nowhere")),
        "fifo": lambda: os.mkfifo(lock),
        "folder": lambda: lock.mkdir(),
    }
    try:
        for kind, make in kinds.items():
            what = "%s (%s)" % (name, kind)
            before = moving_game(prefix)
            make()
            first = e2e.Program(prefix, display, shots, "%s-%s-A" % (name, kind)).start()
            with e2e.playing(first):
                first.answer_with_mouse("Salir", shot="welcome")
                x, y = SLOTS[0]
                first.gesture(lambda: first.drag(x + PIECE_W // 2, y + PIECE_H // 2, 300, 600), e2e.TABLE, "the drag")
                first.move(*e2e.ASIDE)
                kept = files(prefix)
                # Enter held down on A's table as B starts: its repeats reach
                # B's box once it opens, and must not answer it.
                first.xdotool("keydown", "Return")
                try:
                    with e2e.playing(e2e.Program(prefix, display, shots, "%s-%s-B" % (name, kind)).start(
                            main=False)) as second:
                        second.box_waits(what + ": the second copy, Enter held")
                        first.xdotool("keyup", "Return")
                        answer_by_mouse(second, what)
                finally:
                    first.xdotool("keyup", "Return")
                e2e.check(files(prefix) == kept, what + ": the second copy changed the work folder")
                first.check_running(what + ": the first copy ended with the second")
                first.press_button(7)
                first.answer_with_mouse("Aceptar", shot="exit-question")
                code = first.wait_exit()
                e2e.check(code == 0, what + ": the first copy ended with %r" % code)
            after = e2e.read_state(e2e.state_file(prefix, 21))["pieces"]
            e2e.check((after[0]["X"], after[0]["Y"]) != (before[0]["X"], before[0]["Y"]),
                      what + ": the first copy's move was not saved")
            e2e.check(lock.is_symlink() == kind.endswith("link") and lock.is_dir() == (kind == "folder") and
                      (kind != "fifo" or lock.is_fifo()), what + ": the thing in place of the lock file changed")
            e2e.check(outside.read_bytes() == b"someone's file", what + ": the file outside changed")
            e2e.check(not outside.with_name(outside.name + "-nowhere").exists(),
                      what + ": a file was made where the link points")
            lock.rmdir() if kind == "folder" else lock.unlink()
            print("%s: the second copy was refused and wrote nothing" % what)
    finally:
        outside.unlink()


SCENARIOS = {"a": scenario_second_copy, "b": scenario_not_a_plain_lock}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-two-copies")


if __name__ == "__main__":
    sys.exit(main())
