// The difficulty rating of the current puzzle, 0.1 to 99.9, kept in
// progreso.Dificultad: saved with the game and carried into the history.
#pragma once

namespace raster {
class Surface;
}

namespace tanif {

// Rates the current puzzle from its settings and board; the Tangram counts the
// silhouette on mesa().Pic_FonTamReal.
void CalculaDificultad();
// The same, with the Tangram silhouette read from `silueta`.
void CalculaDificultad(const raster::Surface& silueta);

}  // namespace tanif
