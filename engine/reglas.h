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
#include <limits>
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
    // The pieces the count list offers: none for a fixed set of pieces;
    // otherwise one per cell of a square grid of LadoMinimo..LadoMaximo
    // cells a side (times the pieces its shape cuts from a cell, and no more
    // cells than the shape allows, where the game is cut by the piece
    // shapes), less the cells left empty.
    int PiezasFijas = 0;
    int CeldasVacias = 0;
    bool UsaFormas = false;
    int LadoMinimo = 0, LadoMaximo = 0;
    // The picture is played at its own size times a zoom, within the picture
    // limits (else it is stretched to the board); the tiles' face is chosen
    // (picture, numbers or letters).
    bool ImagenAEscala = false;
    bool FondoElegible = false;
    // Figures are kept as models: designed in one mode, solved in the other.
    bool TieneModelos = false;
    bool PiezasAtraen = false;  // pieces snap to their solution by a factor
    // Pieces slide from cell to cell of a board: a new board is shuffled by
    // exchanges, which draw nothing.
    bool MueveEnRejilla = false;
    // The player may forbid turning the pieces (GiroPiezas); pieces stick to
    // the one they lie beside, while the player lets them (AtraccionPiezas);
    // the pieces' colour is the player's.
    bool GiroOpcional = false;
    bool SePeganEntreSi = false;
    bool ColorPiezasElegible = false;
    // The window's height, the top of each section of its middle column that
    // the rules above show, and the game speed dial's. The left column
    // stacks its selectors over the picture or the models; the rest stands
    // where the layout puts it for every game.
    struct DisposicionPersonal {
        int Alto = 0;
        int YFormas = 0;
        int YNroPiezas = 0, AltoListaPiezas = 0;
        int YGiro = 0;
        int YBorde = 0;
        int YAtraccion = 0;
        int YColorFondo = 0;
        int YColorPiezas = 0;
        int YVelocidad = 0;
    };
    DisposicionPersonal VentanaPersonal;

    // --- records: statistics and history ---------------------------------------
};

// One piece shape of the moving-pieces game (FormaPiezas 0..7).
struct ReglasForma {
    int Forma = 0;
    int PiezasPorCelda = 1;  // the pieces cut from one cell of the grid
    int LadoMaximo = 20;     // the most cells a side may have

    // --- engine: cutting and masks --------------------------------------------

    // --- personalization window ------------------------------------------------
    // The pictures the shape suits, by width / height; the smallest cell, in
    // pixels at play size, that the count list offers.
    float ProporcionMinima = -std::numeric_limits<float>::infinity();
    float ProporcionMaxima = std::numeric_limits<float>::infinity();
    int CeldaMinima = 25;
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
