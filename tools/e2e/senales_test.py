#!/usr/bin/env python3
"""Stop requests on the installed program: the game is saved, then the
program ends.

  a) SIGTERM while the welcome box is open: the program ends (killed by
     the signal it was sent) without the box being answered, and the game
     is saved (its difficulty, read as "00,1000", is written with a point);
  b) SIGTERM, SIGHUP and SIGINT after a piece was moved: each ends the
     program with its signal, and the state file holds the moved piece;
  c) the X display lost after a piece was moved (the Xvfb server ended):
     the program ends and the state file holds the moved piece.

Usage: senales_test.py --build BUILD_DIR [--shots DIR] [--only a|b|c]
"""

import signal
import sys
import time

import tanif_e2e as e2e

# Slots of the pieces of the prepared moving-pieces game, on the table.
SLOTS = [(450 + (i % 3) * 140, 20 + (i // 3) * 120) for i in range(9)]
PIECE_W, PIECE_H = 133, 100
SECONDS_COLUMNS = (55, 63)  # SegundosJuego in the header (0-based slice)


def moving_game(prefix):
    """A 3 x 3 game of "Atardecer.jpg" (800 x 600 at 50 %), pieces shuffled
    into SLOTS: piece i + 1 lies in slot (4 i) mod 9."""
    pieces = [dict(X=SLOTS[(i * 4) % 9][0], Y=SLOTS[(i * 4) % 9][1], Giro=0, Volteo=0, XFinal=(i % 3) * PIECE_W,
                   YFinal=(i // 3) * PIECE_H, GiroFinal=0, VolteoFinal=0) for i in range(9)]
    e2e.write_moving(prefix, pieces, list(range(1, 10)))
    return pieces


def move_piece(program):
    """Drags the piece of the first slot down to the bottom of the table;
    returns the state's pieces as they were."""
    x, y = SLOTS[0]
    program.drag(x + PIECE_W // 2, y + PIECE_H // 2, 300, 600)
    program.move(*e2e.ASIDE)
    program.shot("moved")


def moved(prefix, before, what):
    """The saved state has piece 1 (the one of the first slot) somewhere
    else, and every other piece where it was."""
    after = e2e.read_state(e2e.state_file(prefix, 21))["pieces"]
    e2e.check(len(after) == len(before), what + ": %d pieces saved" % len(after))
    e2e.check((after[0]["X"], after[0]["Y"]) != (before[0]["X"], before[0]["Y"]),
              what + ": the moved piece was not saved where it was dropped")
    for n in range(1, len(before)):
        e2e.check((after[n]["X"], after[n]["Y"]) == (before[n]["X"], before[n]["Y"]),
                  what + ": piece %d moved" % (n + 1))


def ended_by(program, sig, what):
    code = program.wait_exit(30)
    e2e.check(code == -sig, "%s: the program ended with %r, not killed by signal %d" % (what, code, sig))
    settle()


def settle():
    """The X server starts afresh once its last client has gone; lets it
    before the next start."""
    time.sleep(1.5)


# --- a) the welcome box open ------------------------------------------------------------


def scenario_welcome(prefix, display, shots):
    name = "a-welcome"
    moving_game(prefix)
    state = e2e.state_file(prefix, 21)
    tampered = state.read_bytes().replace(b"00.1000", b"00,1000", 1)
    state.write_bytes(tampered)
    with e2e.playing(e2e.Program(prefix, display, shots, name).start()) as program:
        program.wait_message()
        program.shot("welcome")
        program.proc.send_signal(signal.SIGTERM)
        ended_by(program, signal.SIGTERM, name)
    e2e.check(state.read_bytes() != tampered, name + ": the game was not saved")
    print("%s: saved and ended by SIGTERM with the box open" % name)


# --- b) the three signals -----------------------------------------------------------------


def scenario_signals(prefix, display, shots):
    for sig in (signal.SIGTERM, signal.SIGHUP, signal.SIGINT):
        name = "b-" + sig.name.lower()
        before = moving_game(prefix)
        with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
            move_piece(program)
            program.proc.send_signal(sig)
            ended_by(program, sig, name)
        moved(prefix, before, name)
        print("%s: saved, then ended by the signal" % name)


# --- c) the display lost -------------------------------------------------------------------


def scenario_display(prefix, display, shots):
    name = "c-display"
    before = moving_game(prefix)
    with e2e.Display() as own:  # this scenario ends its own server
        with e2e.playing(e2e.start(prefix, own, shots, name)) as program:
            move_piece(program)
            e2e.end_process(own.proc)
            own.proc = None
            code = program.wait_exit(30)
    moved(prefix, before, name)
    print("%s: saved, then the program ended (code %r)" % (name, code))


SCENARIOS = {"a": scenario_welcome, "b": scenario_signals, "c": scenario_display}


def main():
    return e2e.run(SCENARIOS, "e2e-shots-senales")


if __name__ == "__main__":
    sys.exit(main())
