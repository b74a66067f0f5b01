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
    std::string_view ArchivoEstado;  // the state file's name in the program folder
    // How many pieces a game has: a fixed set, or one per cell of a square
    // grid (times the pieces its shape cuts from a cell, where it is cut by
    // the piece shapes) less the cells left empty.
    int PiezasFijas = 0;
    int CeldasVacias = 0;
    bool UsaFormas = false;
    // The cells a side a saved game may have (for a game cut by the piece
    // shapes, no more than its shape allows either).
    int LadoMinimo = 0, LadoMaximo = 0;
    // Pictures: whether the game can show one at all; whether it cannot be
    // played without one the player chose; whether the picture is played at
    // its own size times a zoom, within the picture limits (else it is
    // stretched to the board); whether the tiles' face is chosen (picture,
    // numbers or letters).
    bool UsaImagen = false;
    bool NecesitaImagen = false;
    bool ImagenAEscala = false;
    bool FondoElegible = false;
    bool MuestraInicial = false;  // a new game shows the sample
    // Places: pieces slide from cell to cell of a board with one hole (so a
    // board can be one no sliding solves); each piece's solution is its cell
    // of the grid, unturned, else a place of a figure anywhere on the table.
    bool MueveEnRejilla = false;
    bool SolucionEnRejilla = false;
    int GiroMaximo = 0;      // the highest turn a piece takes (quarters or eighths)
    int PiezaVolteable = 0;  // the one piece that turns over, or 0
    // Figures are kept as models: designed in one mode, solved in the other.
    bool TieneModelos = false;

    // --- table: panel and play -------------------------------------------------

    // --- personalization window ------------------------------------------------

    // --- records: statistics and history ---------------------------------------
    bool PiezasAtraen = false;  // pieces snap to their solution by a factor
    int AltoHistorico = 0;      // the history window's height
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
