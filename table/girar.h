// Turning pieces while the right button is held on them, one step at a time
// about the middle of their box, and mirroring the Tangram parallelogram with
// the "V" key. Each held press and each mirror is recorded as one move.
#pragma once

#include <cstdint>

#include "engine/reglas.h"

namespace tanif {

// How far a piece's anchor moves when it turns to rotation `GiroNuevo`: by
// the game's own anchors, or so that the middle of its box (of its cell, for
// a piece cut four to a cell) stays where it was. Cuts the piece.
DesplazamientoGiro CalculaDesplazamientoGiro(int pieza, int GiroNuevo);

// Turns PiezaSeleccionada one step (a quarter turn, or 45 degrees in the
// Tangram; straight to its solution's rotation while solving automatically),
// ending a drag, and pushes a Tangram piece out of any overlap.
void GiraPieza();

// The right-button loop: turns PiezaSeleccionada step by step while the
// button is held, then records one move for the whole press. How many steps
// a press makes follows how long the button was held, from the press's and
// the release's own time stamps (one at the press, one more for each full
// pause of the loop held), however late a busy machine lets the loop see the
// release. While solving automatically it makes one step.
void GiraMientrasPulsado();
// The right button went up at `momento` (the release's time stamp).
void SueltaBotonDerecho(std::uint32_t momento);

// The "V" key in the Tangram: mirrors the parallelogram where it lies. Keys
// that arrive while a piece is lifted, turning or dropping, while a long loop
// runs or while the recorder's remote is on are ignored; on a solved puzzle
// the key gets the notice a right press gets. A mirror that brings the last
// piece home completes the puzzle.
void VolteaParalelogramo();
// The mirror itself, as automatic solving makes it: one recorded move.
void EspejaParalelogramo();

}  // namespace tanif
