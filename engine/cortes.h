// The visible cut lines of a moving-pieces puzzle for each of the eight
// shapes, and the figure sizes the masks of shapes 4 to 7 are built from.
#pragma once

#include "platform/raster/surface.h"

namespace tanif {

struct ReglasForma;

// Draws the cut outlines of every cell onto `Destino` in its ForeColor (two
// pixels between cells, one around the puzzle) and sets RadioHorizontal,
// RadioVertical, MargenFiguraX/Y and AspectoHorizontal/Vertical as the shape
// needs. A FormaPiezas outside 0..7 draws nothing and changes nothing.
// "Irregulares" draws the borders of the pieces' masks, so its templates must
// be drawn first.
void DibujaCortesPiezas(raster::Surface& Destino);

// The record of juego.FormaPiezas, or none for a shape outside 0..7: such a
// shape cuts nothing.
const ReglasForma* FormaEnJuego();

// Each shape's cut lines, as its record names them: boxes, curved sides,
// "Irregulares", triangles, circles, rectangles, ellipses, stars.
void CortesCuadrados(raster::Surface& d);
void CortesCurvados(raster::Surface& d);
void CortesIrregulares(raster::Surface& d);
void CortesTriangulos(raster::Surface& d);
void CortesCirculos(raster::Surface& d);
void CortesRectangulos(raster::Surface& d);
void CortesElipses(raster::Surface& d);
void CortesEstrellas(raster::Surface& d);

}  // namespace tanif
