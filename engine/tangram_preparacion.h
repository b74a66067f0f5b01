// The table of a Tangram game (with the model's silhouette in solve mode) and
// the silhouette of the whole model or of one piece's place.
#pragma once

#include <optional>

namespace raster {
class Surface;
}

namespace tanif {

// Builds the table of game 23 after CalculaGeometriaPuzzle. A new game in
// design mode clears the solution places; in solve mode it keeps those the
// model loader wrote; both then shuffle.
void PreparaTangram(bool Nuevo);

// The model's polygons at their solution places, outline and inside in
// ColorContraste. Without a piece the surface is first cleared to ColorFondo;
// with one (1..7) only that polygon is drawn, nothing cleared.
void DibujaModeloTangram(raster::Surface& Destino, std::optional<int> pieza = {});

// Paints piece `pieza`'s place in the model over with ColorFondo on the back
// buffer only; the caller repaints the table.
void DibujaSiluetaTangram(int pieza);

}  // namespace tanif
