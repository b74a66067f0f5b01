// What differs between the three games and between the eight piece shapes,
// each in one record. Code that depends on the game or the shape asks the
// record of the game being played (Reglas(), Forma()) or of the one being
// chosen (ReglasDe(), FormaDe()) instead of comparing codes; a new game or
// shape is one more record.
//
// The records are plain data, plus the engine steps that are a game's own
// (its geometry, set-up, shuffle, ...). The layers above the engine read
// data only: where one of them has steps of its own per game (the table's
// hints, its turning pivots), it keeps them in a table of its own keyed by a
// field here, so the engine never depends on their code.
#pragma once

#include <array>
#include <limits>
#include <span>
#include <string_view>

namespace raster {
class Surface;
}

namespace tanif {

struct Pieza;  // the engine's steps below take pieces
struct CajaPieza;

// How far a piece's anchor moves when it turns, so that the point it turns
// about stays where it was.
struct DesplazamientoGiro {
    int dx = 0, dy = 0;
    bool operator==(const DesplazamientoGiro&) const = default;
};

// One game kind.
struct ReglasJuego {
    // Where a turned piece keeps its place when the game has no anchors of
    // its own (AnclaGiro): as its shape says, the middle of its box, or of
    // its cell for pieces cut four to a cell.
    enum class Pivote { DeLaForma, Caja, Celda };
    // The model preview, and where it appears when shown: beside the button
    // panel in what the player sees of the table, or at the board's corner.
    enum class LugarMuestra { Ninguno, JuntoAlPanel, Esquina };
    // How the tutor points at a piece's place, how the placed pieces are
    // marked and how the puzzle is solved: the table maps each to its steps.
    enum class Ayudas { Casilla, Silueta, Tablero };
    // The personalization window's height, the top of each section of its
    // middle column that the rules show, and the game speed dial's. The left
    // column stacks its selectors over the picture or the models; the rest
    // stands where the layout puts it for every game.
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

    int Juego = 0;                   // kPiezasMoviles, kPiezasDeslizantes or kTangram
    std::string_view Nombre;         // as the statistics and the history title it
    std::string_view ArchivoEstado;  // the state file's name in the program folder

    // --- the game's own steps, on the current state (juego, geometria, puzzle)
    void (*CalculaGeometria)() = nullptr;   // cells, puzzle, origin, piece count
    void (*Prepara)(bool Nuevo) = nullptr;  // the table, after the geometry
    void (*Baraja)() = nullptr;             // a new deal of the pieces
    void (*Ordena)() = nullptr;             // none: the pieces cannot be ordered
    // The rating; `silueta` is the solution's silhouette when the game has one.
    float (*Dificultad)(const raster::Surface* silueta) = nullptr;
    // The mask of piece k (a copy of it in p), drawn onto `m`.
    void (*Mascara)(raster::Surface& m, const Pieza& p, int k) = nullptr;
    // The border drawn over a face when borders are on; none: the cut lines
    // on the table are the border.
    void (*Borde)(raster::Surface& img, int k) = nullptr;
    // The piece's box in that orientation; none: every piece shares the box
    // the set-up left in geometria.AnchoPieza x AltoPieza.
    CajaPieza (*CajaDePieza)(int pieza, int giro, int volteo) = nullptr;
    // Whether the piece's turn (and mirror) is the one its place wants;
    // none: any is.
    bool (*BienGirada)(int pieza, const Pieza& p) = nullptr;
    // How far the piece's anchor moves when it turns to `giroNuevo`; none:
    // about the point PivoteGiro names.
    DesplazamientoGiro (*AnclaGiro)(int pieza, int giroNuevo) = nullptr;
    // The turn the piece that turns over (PiezaVolteable) shows on its other
    // face, from the one it shows now.
    int (*GiroVolteado)(int giro) = nullptr;

    // --- the pieces and where they go ------------------------------------------
    // How many pieces a game has: a fixed set, or one per cell of a square
    // grid of LadoMinimo..LadoMaximo cells a side (times the pieces its shape
    // cuts from a cell, and no more cells than the shape allows, where it is
    // cut by the piece shapes, which the player then chooses) less the cells
    // left empty. A set-up's own side, and the most a set-up takes (0: as the
    // shape allows).
    int PiezasFijas = 0;
    int CeldasVacias = 0;
    bool UsaFormas = false;
    int LadoMinimo = 0, LadoMaximo = 0;
    int PorLadoInicial = 5;
    int PorLadoMaximo = 0;
    // Tiles slide from cell to cell of a board with one hole: a press slides
    // the tile beside the hole into it (nothing is lifted, dragged or
    // dropped), a move leaves a hole where the tile was, a new board is
    // shuffled by exchanges that draw nothing, and a board can be one no
    // sliding solves.
    bool MueveEnRejilla = false;
    // The solution is a figure's silhouette anywhere on the table
    // (Pic_FonTamReal: the rating reads it, a solved figure shows its pieces'
    // borders), else each piece's cell of the grid, unturned.
    bool SolucionEnSilueta = false;
    // Figures are kept as models: designed in one mode (ModoTangram::Diseno),
    // solved in the other (ModoTangram::Resolucion).
    bool TieneModelos = false;
    // Pieces may lie hidden under the puzzle being built: the panel offers
    // " Mostrar piezas ocultas ".
    bool PiezasSeOcultan = false;

    // --- turning ------------------------------------------------------------------
    // The right button turns the pieces (while GiroPiezas allows it, where the
    // player may forbid it), a step at a time, PasosPorVuelta steps to a whole
    // turn; GiroMaximo is the highest turn a saved piece may have.
    bool PiezasGiran = false;
    bool GiroOpcional = false;
    int PasosPorVuelta = 4;
    int GiroMaximo = 0;
    // A piece is cut upright and turned a quarter at a time: on odd turns its
    // box lies on its side.
    bool GiraEnCuartos = false;
    Pivote PivoteGiro = Pivote::DeLaForma;
    int PiezaVolteable = 0;  // the one piece that turns over (with its key), or 0

    // --- dropping -------------------------------------------------------------------
    // A dropped piece near its place is drawn into it, by the attraction
    // factor; with models, only while one is being solved (a design has no
    // places).
    bool PiezasAtraen = false;
    // Twin pieces (tablas.PiezaGemela) may take each other's place.
    bool TieneGemelas = false;
    // A dropped or turned piece is pushed clear of the others; then, with
    // AtraccionPiezas on, it sticks to the one it lies beside.
    bool NoSeSolapan = false;
    bool SePeganEntreSi = false;
    // A piece dragged to the edge of the visible table scrolls it.
    bool ArrastreDesplazaMesa = false;

    // --- pictures ---------------------------------------------------------------------
    // Played on a picture; one the player chose is needed to play at all
    // (without it the table holds no game to keep); it is played at its own
    // size times a zoom, within the picture limits, or stretched onto the
    // board.
    bool UsaImagen = false;
    bool NecesitaImagen = false;
    bool ImagenAEscala = false;
    bool ImagenAjustadaAlTablero = false;
    // The tiles' face is chosen (picture, numbers or letters; the preview
    // only with the picture).
    bool FondoElegible = false;
    bool MuestraInicial = false;  // a new game shows the preview
    LugarMuestra Muestra = LugarMuestra::Ninguno;

    // --- drawing ----------------------------------------------------------------------
    // Cutting the piece cut last may be skipped while nothing it reads changed.
    bool RecuerdaCorte = false;
    // The table is drawn from the top of the stacking order down.
    bool DibujaDesdeArriba = false;
    // After a shuffle every piece is drawn afresh (else the shuffle drew them).
    bool RedibujaTrasBarajar = false;
    // A solved puzzle shows the whole picture.
    bool ResueltoMuestraImagen = false;

    // --- the panel and its hints --------------------------------------------------
    int SugerenciaReglas = 0;  // the hint that tells this game's rules
    // The ordering button lets the player lay the tiles out by hand, and a
    // shuffle slides the board's tiles from where they lie instead of setting
    // the game up anew.
    bool OrdenaAMano = false;
    bool BarajaEnSuSitio = false;
    Ayudas Ayuda = Ayudas::Casilla;

    // --- the windows ------------------------------------------------------------------
    bool ColorPiezasElegible = false;  // the pieces' colour is the player's
    DisposicionPersonal VentanaPersonal;
    int AltoHistorico = 0;  // the history window's height
};

// One piece shape of the moving-pieces game (FormaPiezas 0..7).
struct ReglasForma {
    int Forma = 0;
    int PiezasPorCelda = 1;  // the pieces cut from one cell of the grid
    int LadoMaximo = 20;     // the most cells a side may have

    // --- cutting and masks ----------------------------------------------------------
    // The cut lines of every cell, and the mask of piece k (a copy of it in p).
    void (*Cortes)(raster::Surface& d) = nullptr;
    void (*Mascara)(raster::Surface& m, const Pieza& p, int k) = nullptr;
    // The two templates the masks are copied from, onto Pic_Temporal; none:
    // the masks are drawn alike in every cell, from the part of the cell.
    void (*Plantillas)(raster::Surface& t) = nullptr;
    // A tab's room around the cell, as a share of the other side of the cell.
    float MargenLengueta = 0.0f;
    // On the puzzle's outer sides a template's side is drawn straight and its
    // indentation filled; else the piece takes its absent neighbours' parts.
    bool EnderezaExterior = false;
    // The cell is a figure and its frame: an even piece is the odd one's
    // complement.
    bool FiguraYMarco = false;
    // A piece covers one half of its box: the ordering packs that half.
    bool CubreMediaCaja = false;
    // What the cell's sides must be made: odd, even, or left as they are.
    enum class Paridad { Libre, Impar, Par };
    Paridad ParidadAncho = Paridad::Libre, ParidadAlto = Paridad::Libre;

    // --- turning ----------------------------------------------------------------------
    // Where a turned piece keeps its place (for games that ask the shape).
    ReglasJuego::Pivote PivoteGiro = ReglasJuego::Pivote::Caja;

    // --- the personalization window ---------------------------------------------------
    // The pictures the shape suits, by width / height; the smallest cell, in
    // pixels at play size, that the count list offers.
    float ProporcionMinima = -std::numeric_limits<float>::infinity();
    float ProporcionMaxima = std::numeric_limits<float>::infinity();
    int CeldaMinima = 25;
};

constexpr int kNumFormas = 8;

// Every game, in the order the personalization window offers them.
std::span<const ReglasJuego> Juegos();
// The record of a game code, or nullptr for a code that is no game: what
// asks about a code read from a file (a history record, a state file, the
// settings) asks here and says itself what a code that is no game gets.
const ReglasJuego* BuscaReglas(int juego);
// The record of a code known to be a game: the game being played, or one
// checked with BuscaReglas first. Nothing relies on what a code that is no
// game would get (the moving-pieces game's record, rather than none).
const ReglasJuego& ReglasDe(int juego);
// The game being played (juego.JuegoActual).
const ReglasJuego& Reglas();
// The game being played keeps figures as models and one is being solved
// (the design mode has no places for the pieces).
bool ResolviendoModelo();

// The record of a shape; a shape outside 0..7 gets shape 0's.
const ReglasForma& FormaDe(int forma);
// The shape being played (juego.FormaPiezas).
const ReglasForma& Forma();

}  // namespace tanif
