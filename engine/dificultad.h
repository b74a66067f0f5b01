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

// Each game's rating, as its record names it; only the Tangram reads the
// silhouette, and rates a game without one 0.
float DificultadPiezasMoviles(const raster::Surface* silueta);
float DificultadDeslizantes(const raster::Surface* silueta);
float DificultadTangram(const raster::Surface* silueta);

}  // namespace tanif
