#!/usr/bin/env python3
"""The record windows after a solved game, with the real pointer and keyboard:

  a sliding 3 x 3 board one slide from solved is solved and the history
  question answered with Enter, so "Tanif33.his" holds one record; panel
  button 5 opens the history window (620 x 423 for this game), which shows
  that record and closes with its exit button; panel button 4 opens the
  statistics window (420 x 343 for number tiles), where the player's name is
  typed before it closes; the name is in the state file the program saves on
  leaving.

Screenshots of both windows are left in the shots folder.

Usage: records_test.py --build BUILD_DIR [--shots DIR]
"""

import sys
from pathlib import Path

import tanif_e2e as e2e

HISTORY_SIZE = (620, 423)
STATISTICS_SIZE = (420, 343)
PLAYER = "Probador"


def scenario(prefix, display, shots):
    name = "records"
    board = e2e.SlidingBoard(3)
    at, hole = board.scrambled((8,))  # tile 8 in the last cell, the hole in its own
    board.write(prefix, at, hole, SegundosJuego=125)
    for p in Path(prefix).iterdir():
        if p.name.lower() == "tanif33.his":
            p.unlink()

    with e2e.playing(e2e.start(prefix, display, shots, name)) as program:
        program.click(*board.middle(9))
        program.answer("Return", shot="congratulation")
        program.answer("Return", shot="history-question")
        program.no_message()
        records = e2e.history_records(prefix)
        e2e.check(records == 1, "%s: Tanif33.his holds %s records, expected 1" % (name, records))
        e2e.records_windows(program, PLAYER, (HISTORY_SIZE, STATISTICS_SIZE))
        program.no_message()
        e2e.leave(program)
    saved = e2e.read_state(e2e.state_file(prefix, 22))["header"]["NombreJugador"]
    e2e.check(saved == PLAYER[:9], "%s: the saved player is %r, expected %r" % (name, saved, PLAYER[:9]))


def main():
    return e2e.run({"records": scenario}, "e2e-shots-records")


if __name__ == "__main__":
    sys.exit(main())
