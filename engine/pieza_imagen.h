// Preparing one piece for drawing: its mask on Pic_PiezaMascara (black = the
// piece) and its face on Pic_PiezaImagen (black outside), for all three games.
#pragma once

#include "platform/raster/surface.h"

namespace tanif {

// Prepares piece k (1..NumPiezas): copies it to PiezaAux, builds its mask and
// image in its current orientation. In the Tangram also leaves its box,
// vertices and seed in geometria.
void CortaPieza(int k);

// The mask of a "Curvados" or "Irregulares" piece whose cell begins at
// (XFinal, YFinal) on the puzzle, drawn onto `Mascara`, which is the piece box
// in size, white, and fills black (as Pic_PiezaMascara): the template of the
// cell's parity, its sides on the puzzle's outside straight.
void MascaraDePlantilla(raster::Surface& Mascara, int XFinal, int YFinal);

// Turns the surface's drawing by `Giros` clockwise quarter turns in place.
void GiraImagen(raster::Surface& Superficie, int Giros);

}  // namespace tanif
