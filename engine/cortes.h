// The visible cut lines of a moving-pieces puzzle for each of the eight
// shapes, and the figure sizes the masks of shapes 4 to 7 are built from.
#pragma once

#include "platform/raster/surface.h"

namespace tanif {

// Draws the cut outlines of every cell onto `Destino` in its ForeColor (two
// pixels between cells, one around the puzzle) and sets RadioHorizontal,
// RadioVertical, MargenFiguraX/Y and AspectoHorizontal/Vertical as the shape
// needs. A FormaPiezas outside 0..7 draws nothing and changes nothing.
// "Irregulares" draws the borders of the pieces' masks, so its templates must
// be drawn first.
void DibujaCortesPiezas(raster::Surface& Destino);

}  // namespace tanif
