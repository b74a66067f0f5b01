// Putting pieces on the table: the masked composition of a prepared piece,
// erasing, lifting, dragging, gliding, the full redraw and the solved picture.
// The back buffer Pic_Imagen always holds the clean table and every piece at
// rest in stacking order; a lifted piece exists only on Pic_Trabajo.
#pragma once

#include <utility>
#include <vector>

#include "platform/raster/surface.h"

namespace tanif {

// Composes piece P, prepared by CortaPieza just before, onto `destino` at its
// box; what lies under it is always taken from the back buffer.
void DibujaPieza(raster::Surface& destino, int P);
// Removes piece P from the back buffer by redrawing what lies under it.
void QuitaPiezaDeImagen(int P);
// Lifts piece P (already raised to the top) for dragging. Whether the player
// now holds it, and where the pointer was, is the table's business, not the
// lift's.
void CogePieza(int P);
// One drag step of the lifted piece P: it moves as the pointer moved from
// (XAnterior, YAnterior) to (X, Y).
void ArrastraPieza(int XAnterior, int YAnterior, int X, int Y, int P);
// Glides piece P from (X0, Y0), its current place, to (X1, Y1) in steps of
// 14 pixels and lands it in the back buffer. Nothing stays lifted: a glide
// made by a loop leaves no gesture behind for the next command to trip on.
void DesplazaPiezaAnimada(int X0, int Y0, int X1, int Y1, int P);
// The points a glide from (X0, Y0) to (X1, Y1) passes through, target last.
std::vector<std::pair<int, int>> PasosDesplazamiento(int X0, int Y0, int X1, int Y1);
// Rebuilds the back buffer from the clean table and all pieces; Modo 0 shows
// the table after every piece, 1 once at the end.
void DibujaTodasPiezas(int Modo);
// Shows the solved picture, and leaves it again.
void MuestraPuzzleResuelto();
void OcultaPuzzleResuelto();

}  // namespace tanif
