// The two complementary whole-piece silhouettes of "Curvados" and
// "Irregulares", drawn once per set-up on Pic_Temporal, from which every
// piece's mask of those shapes is copied.
#pragma once

#include "platform/raster/surface.h"

namespace tanif {

// Draws both templates of the current FormaPiezas (1 or 2) side by side on
// Pic_Temporal; needs MargenX, MargenY, AnchoPieza and AltoPieza set. In
// "Irregulares" the second template is the exact complement of the first, so
// that the pieces tile the puzzle.
void DibujaPlantillasPiezas();

// Each shape's two templates, as its record names them, onto `t` (cleared,
// MargenPlantillaX/Y at the first one's corner).
void PlantillasCurvadas(raster::Surface& t);
void PlantillasIrregulares(raster::Surface& t);

// "Curvados": sets AspectoHorizontal and AspectoVertical, the aspects of the
// top and bottom and of the left and right sides of a cell of AnchoCasilla x
// AltoCasilla: 0.3 and 3, made flatter only on a cell so long and narrow that
// two opposite sides curving into the piece would otherwise come closer than
// a few pixels or cross. The templates and the cut lines both take them.
void FijaAspectosCurvados();

// An arc (or, with equal angles, a whole ellipse) in the surface's ForeColor:
// angles in degrees, counter-clockwise on the screen, aspect as circle() takes it.
void ArcoGrados(raster::Surface& s, double cx, double cy, double radio, double desde, double hasta,
                double aspecto = 1.0);

}  // namespace tanif
