// The table of a sliding game: the tile faces (picture, numbers or letters)
// on Pic_Bitmap, the model view, the sunken tray, and for a new game the
// tiles on their home cells, the hole in the last cell and the shuffle.
#pragma once

namespace tanif {

// Tile faces (juego.TipoFondo).
constexpr int kCarasImagen = 1;
constexpr int kCarasNumeros = 2;
constexpr int kCarasLetras = 3;

// Builds the table of game 22 after CalculaGeometriaPuzzle. Draws no tile:
// the caller draws them all afterwards.
void PreparaDeslizantes(bool Nuevo);

}  // namespace tanif
