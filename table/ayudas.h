// The helps that act on the table: the tutor's blinks, the placed-pieces
// overlay and automatic solving.
#pragma once

namespace tanif {

// Blinks the solution place of PiezaSeleccionada.
void TutorIndicando();
// Whether this game's tutor, instead of blinking a place, plays the way that
// brings the next tile home.
bool TutorResuelve();
// Paints (or, when MostrandoColocadas is clear, removes) the overlay.
void MostrarPiezasBienoMal();
// Solves the puzzle automatically while Resolviendo stays set.
void ResuelvePuzzle();

}  // namespace tanif
