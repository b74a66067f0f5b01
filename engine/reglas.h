// What differs between the three games and between the eight piece shapes,
// each in one record. Code that depends on the game or the shape asks the
// record of the game being played (Reglas(), Forma()) or of the one being
// chosen (ReglasDe(), FormaDe()) instead of comparing codes; a new game or
// shape is one more record.
//
// The records are plain data, plus the engine steps that are a game's own
// (its geometry, set-up, shuffle, ...). The layers above the engine read the
// fields of their own section; none of them stores a pointer to its code here.
#pragma once

#include <array>
#include <string_view>

namespace tanif {

// One game kind.
struct ReglasJuego {
    int Juego = 0;            // kPiezasMoviles, kPiezasDeslizantes or kTangram
    std::string_view Nombre;  // as the statistics and the history title it

    // --- engine --------------------------------------------------------------

    // --- shell: files and loading ------------------------------------------

    // --- table: panel and play -------------------------------------------------

    // --- personalization window ------------------------------------------------

    // --- records: statistics and history ---------------------------------------
};

// One piece shape of the moving-pieces game (FormaPiezas 0..7).
struct ReglasForma {
    int Forma = 0;
    int PiezasPorCelda = 1;  // the pieces cut from one cell of the grid
    int LadoMaximo = 20;     // the most cells a side may have

    // --- engine: cutting and masks --------------------------------------------

    // --- personalization window ------------------------------------------------
};

constexpr int kNumFormas = 8;

// The record of a game code, or nullptr for a code that is no game.
const ReglasJuego* BuscaReglas(int juego);
// The record of a game code; a code that is no game gets the moving-pieces
// game's (the state readers refuse such codes before anything asks).
const ReglasJuego& ReglasDe(int juego);
// The game being played (juego.JuegoActual).
const ReglasJuego& Reglas();

// The record of a shape; a shape outside 0..7 gets shape 0's.
const ReglasForma& FormaDe(int forma);
// The shape being played (juego.FormaPiezas).
const ReglasForma& Forma();

}  // namespace tanif
