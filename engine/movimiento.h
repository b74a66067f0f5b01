// A move is the unit of play: every change of a piece's place, turn or mirror
// that the player, the tutor, the automatic solver, a shuffle or a replay
// makes is a Movimiento, applied to the model by AplicaMovimiento alone.
// Drawing a move (a glide, a piece drawn anew) is the table's business and
// never changes where the move leaves the piece.
#pragma once

#include "engine/estado.h"

namespace tanif {

// The two ways a move is applied: as it was made, or undone.
enum class Sentido { Adelante, Atras };

// Puts piece m.NumPieza in the state the move leaves it in (backwards: the one
// it started from). On a board with a hole the hole takes the place the piece
// left. A Tangram piece being solved that comes to lie on its twin's place
// takes that place, the twin its own (TomaSitioDeGemela). The model only:
// nothing is drawn, nothing recorded.
void AplicaMovimiento(const Movimiento& m, Sentido sentido = Sentido::Adelante);
// Applies the move forwards and records it after move PosGrabacion: a move of
// the game itself.
void HazMovimiento(const Movimiento& m);

// Piece p as it lies now, going to (X, Y) with its turn and mirror as they are.
Movimiento MovimientoHasta(int p, int X, int Y);
// Piece p as it lies now, going to its place, turned and mirrored as there.
Movimiento MovimientoASuSitio(int p);
// Tile t slid into the hole; whether t lies beside it is the caller's test.
Movimiento DeslizamientoAlHueco(int t);

}  // namespace tanif
