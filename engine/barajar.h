// The shuffle that starts a game anew (the Tangram pieces into a column,
// animated random slides of a sliding board, random stacking order, places
// and turns of moving pieces) and the half box a triangle piece covers.
#pragma once

#include <cstdint>

namespace tanif {

// What the shuffle and the ordering leave for the table window.
struct Traslado {
    // Place of the piece being moved, before its move.
    int XInicial = 0, YInicial = 0;
    // Target of the ordering's last glide.
    int PosX = 0, PosY = 0;
    // The table's recorded pointer (11 while the ordering runs).
    int CursorAnterior = 0;
    // Part of a piece's box the piece covers, in table pixels
    // (AjustaMarcoPiezaTriangular).
    std::int32_t MarcoPiezaX = 0, MarcoPiezaY = 0, MarcoPiezaAncho = 0, MarcoPiezaAlto = 0;
};

// Random draws a moving piece gets before it takes the first place found by
// a scan of the table, so that a crowded table cannot hold the shuffle.
constexpr int kIntentosColocacion = 10000;
// Random draws of the next tile to slide before the lowest movable one other
// than the last slid is taken.
constexpr int kIntentosDeslizamiento = 100;

// Shuffles the current game and starts it anew (recorder empty, chronometer
// from 0 and running). Ignored while a shuffle runs. A sliding board that is
// not solvable is shuffled by exchanges instead of slides.
void BarajaPiezas();

// Each game's deal, as its record names it: the Tangram pieces unturned in a
// column at the right; random slides of the tiles, each shown; a random
// stacking order, places and turns of the moving pieces.
void BarajaTangram();
void BarajaDeslizantes();
void BarajaPiezasMoviles();

// Sets traslado.MarcoPieza* to the half of its box that piece `Pieza` of the
// shape "Triángulos" covers, found on its mask one pixel inside the border.
// Leaves the piece's mask on Pic_PiezaMascara.
void AjustaMarcoPiezaTriangular(int Pieza);

}  // namespace tanif
