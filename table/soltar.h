// The release on the game table: the drop of a lifted piece (pushed off and
// glued to its neighbours in the Tangram, snapped to its place when near
// enough and turned right, kept in view when misplaced: one move, worked out
// from where the drag left the piece, then applied, recorded, drawn and
// counted) and, when the last piece lands in its place, the completion with
// its messages and the history question.
#pragma once

#include <optional>

#include "engine/estado.h"

namespace tanif {

// A rectangle of table pixels, right and bottom excluded.
struct Rectangulo {
    int Left = 0, Top = 0, Right = 0, Bottom = 0;
    bool operator==(const Rectangulo&) const = default;
};
// The central F percent of a w x h box at (x, y) along each axis: the part of
// a piece, and of its target, that the snap compares.
Rectangulo ZonaAtraccion(int x, int y, int w, int h, int F);
// Whether the zones of piece p and of its target overlap, the piece lying,
// turned and targeted as `q` says (the rotation is not looked at).
bool EnZonaDeAtraccion(int p, const Pieza& q);
// Whether a dropped piece near its place is drawn into it in this game and
// mode.
bool SeAtraenASuSitio();
// The snap of piece p lying as `q` says: when its zone overlaps its target's
// and it is turned right, the move that lands it on its place. A Tangram
// piece being solved that fits its twin's place instead takes that place;
// applied, the move exchanges the twins' targets. None when it does not snap.
std::optional<Movimiento> Atraccion(int p, const Pieza& q);
// Keeps misplaced piece p, lying as `q` says, in view: its middle no farther
// than the right and bottom edges of the visible table (the button panel and
// the hint pane count as edges beside them) nor left of or above it, and its
// place never left of or above the table. Moves `q`; returns whether it
// moved.
bool MantenDentro(int p, Pieza& q);

// After a turn: pushes piece p clear of the others where the game lets no
// piece lie over another.
void ApartaPieza(int p);

// The table's release handler.
void Pic_Trabajo_MouseUp(int Button, int Shift, float X, float Y);
// The solved puzzle: the chronometer stops, the picture is shown, the player
// is congratulated and asked whether the history of solved puzzles is to be
// updated.
void CompletaPuzzle();
// A solved puzzle's pieces stay where they are (a pick, a turn or a mirror
// would unmake it behind its finished picture): the notice says that the
// recorder takes it back.
void AvisaPuzzleResuelto();
// The completion, when the player's move (a drop, a turn, a mirror) has
// just brought the last piece of a puzzle not yet solved into its place;
// a board ordered by hand and a Tangram design are never announced.
void CompletaSiTerminado();

// Ends a drag that no release will end (the program closes, the game is
// saved or replaced meanwhile): a lifted piece goes back where it was picked,
// a tile that slid keeps its new place and its slide is recorded.
void TerminaArrastre();

}  // namespace tanif
