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

    // The hint that tells this game's rules.
    int SugerenciaReglas = 0;
    // A press slides the tile beside the hole into it: nothing is lifted,
    // dragged or dropped, and a tile still held has already slid.
    bool DeslizaAlPulsar = false;
    // The right button turns the pieces (while GiroPiezas allows it), a step
    // at a time, PasosPorVuelta steps to a whole turn; where the player may
    // forbid turning, the hint about it waits for turning to be allowed.
    bool PiezasGiran = false;
    bool GiroOpcional = false;
    int PasosPorVuelta = 4;
    // Where a turned piece keeps its place: as its shape says (the middle of
    // its box, or of its cell for pieces cut four to a cell), or at the
    // anchors of the seven Tangram pieces, by eighths of a turn.
    enum class Pivote { DeLaForma, Caja, Celda, Octavos };
    Pivote PivoteGiro = Pivote::DeLaForma;
    // The parallelogram turns over with its key.
    bool PiezasSeVoltean = false;
    // A design mode (ModoTangram 1) beside the solving of a model (2).
    bool ResuelveModelos = false;
    // A dropped piece near its place is drawn into it; with models, only
    // while one is being solved (a design has no places).
    bool AtraeASuSitio = false;
    // Twin pieces (tablas.PiezaGemela) may take each other's place.
    bool TieneGemelas = false;
    // A dropped or turned piece is pushed clear of the others; then, with
    // AtraccionPiezas on, it sticks to the one it lies beside.
    bool NoSeSolapan = false;
    bool SePeganEntreSi = false;
    // Pieces may lie hidden under the puzzle being built.
    bool PiezasSeOcultan = false;
    // A piece dragged to the edge of the visible table scrolls it.
    bool ArrastreDesplazaMesa = false;
    // The ordering button lets the player lay the tiles out by hand, and a
    // shuffle slides the board's tiles from where they lie instead of
    // setting the game up anew.
    bool OrdenaAMano = false;
    bool BarajaEnSuSitio = false;
    // The model preview, and where it appears when shown: beside the button
    // panel in what the player sees of the table, or at the board's corner.
    enum class LugarMuestra { Ninguno, JuntoAlPanel, Esquina };
    LugarMuestra Muestra = LugarMuestra::Ninguno;
    // The player chooses the background (picture, numbers, letters; the
    // preview only with the picture), or the pieces' shape.
    bool FondoElegible = false;
    bool FormaElegible = false;
    // Without a usable picture the table holds no game to keep.
    bool PartidaNecesitaImagen = false;
    // How the tutor points at a piece's place, how the placed pieces are
    // marked and how the puzzle is solved: the table maps each to its steps.
    enum class Ayudas { Casilla, Silueta, Tablero };
    Ayudas Ayuda = Ayudas::Casilla;

    // --- personalization window ------------------------------------------------

    // --- records: statistics and history ---------------------------------------
};

// One piece shape of the moving-pieces game (FormaPiezas 0..7).
struct ReglasForma {
    int Forma = 0;
    int PiezasPorCelda = 1;  // the pieces cut from one cell of the grid
    int LadoMaximo = 20;     // the most cells a side may have

    // --- engine: cutting and masks --------------------------------------------

    // --- table: turning -------------------------------------------------------

    // Where a turned piece keeps its place (for games that ask the shape).
    ReglasJuego::Pivote PivoteGiro = ReglasJuego::Pivote::Caja;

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
