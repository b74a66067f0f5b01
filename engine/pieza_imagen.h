// Preparing one piece for drawing: its mask on Pic_PiezaMascara (black = the
// piece) and its face on Pic_PiezaImagen (black outside), for all three games.
#pragma once

#include "platform/raster/surface.h"

namespace tanif {

struct Pieza;

// Prepares piece k (1..NumPiezas): copies it to PiezaAux, builds its mask and
// image in its current orientation.
void CortaPieza(int k);

// Whether table pixel (X, Y) lies in the box of piece p as it lies now,
// both edges included.
bool EnCajaPieza(int p, int X, int Y);
// Whether table point (X, Y) lies on piece p as it lies now: inside its box
// and, unless the game's pieces fill their box (tiles), on its mask. Cuts the
// piece to read the mask.
bool PuntoEnPieza(int p, int X, int Y);
// The piece at table point (X, Y): the highest in the stacking order that
// lies there, or 0. Each piece tested on its mask is cut in turn.
int PiezaEnPunto(int X, int Y);

// The part of its cell a piece cut four to a cell is (1 top, 2 right,
// 3 bottom, 4 left, as its mask shows; a later probe overrides an earlier
// one), and the size of its mask. Cuts the piece.
struct ParteDeCelda {
    int triangulo = 1;
    int ancho = 0, alto = 0;
};
ParteDeCelda ParteDeLaCelda(int k);

// The mask of a "Curvados" or "Irregulares" piece whose cell begins at
// (XFinal, YFinal) on the puzzle, drawn onto `Mascara`, which is the piece box
// in size, white, and fills black (as Pic_PiezaMascara): the template of the
// cell's parity, its sides on the puzzle's outside straight.
void MascaraDePlantilla(raster::Surface& Mascara, int XFinal, int YFinal);

// Each game's piece mask, as its record names it, drawn onto `m` for piece k
// (a copy of it in p): a moving piece's by its shape (kept for the cell size
// where the shape allows), a tile, a Tangram polygon in its orientation. And
// the border drawn over the face of the piece being cut (PiezaAux): the
// Tangram polygon's outline, the tile's bevel.
void MascaraPiezaMovil(raster::Surface& m, const Pieza& p, int k);
void MascaraFicha(raster::Surface& m, const Pieza& p, int k);
void MascaraTangram(raster::Surface& m, const Pieza& p, int k);
void BordeTangram(raster::Surface& img, int k);
void BordeFicha(raster::Surface& img, int k);

// Each shape's mask of moving piece k, as its record names it, onto `m` (the
// piece box in size, white): square, from the templates, triangle, circle,
// rectangle, ellipse, star. Shapes 4 to 7 draw the figure; the frame is its
// complement.
void MascaraCuadrada(raster::Surface& m, const Pieza& p, int k);
void MascaraConPlantilla(raster::Surface& m, const Pieza& p, int k);
void MascaraTriangulo(raster::Surface& m, const Pieza& p, int k);
void MascaraCirculo(raster::Surface& m, const Pieza& p, int k);
void MascaraRectangulo(raster::Surface& m, const Pieza& p, int k);
void MascaraElipse(raster::Surface& m, const Pieza& p, int k);
void MascaraEstrella(raster::Surface& m, const Pieza& p, int k);

// Turns the surface's drawing by `Giros` clockwise quarter turns in place.
void GiraImagen(raster::Surface& Superficie, int Giros);

}  // namespace tanif
