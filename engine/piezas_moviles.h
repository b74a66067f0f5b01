// The table of a moving-pieces game: the cut picture, the fitting or scrolled
// layout, the half-size preview, the clean table with the puzzle frame, the
// piece box and margins, and for a new game the pieces and their shuffle.
#pragma once

namespace tanif {

// Shares of the screen below which a puzzle needs no scroll bars, and the
// free table right of and below the puzzle where loose pieces lie.
constexpr float kParteAjuste = 0.65f;
constexpr int kMesaLibre = 200;

// Builds the table of game 21 after CalculaGeometriaPuzzle. Draws no piece:
// a new game is drawn by its shuffle, a rebuild by the caller.
void PreparaPiezasMoviles(bool Nuevo);

}  // namespace tanif
