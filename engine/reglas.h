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

namespace raster {
class Surface;
}

namespace tanif {

struct Pieza;  // the engine's steps below take pieces

// One game kind.
struct ReglasJuego {
    int Juego = 0;            // kPiezasMoviles, kPiezasDeslizantes or kTangram
    std::string_view Nombre;  // as the statistics and the history title it

    // --- engine --------------------------------------------------------------

    // The game's own steps on the current state (juego, geometria, puzzle).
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
    // Leaves the piece's box in that orientation in geometria.AnchoPieza x
    // AltoPieza; none: every piece shares the box the set-up left there.
    void (*CajaDePieza)(int pieza, int giro, int volteo) = nullptr;
    // Whether the piece's turn (and mirror) is the one its place wants;
    // none: any is.
    bool (*BienGirada)(int pieza, const Pieza& p) = nullptr;

    // A piece is cut upright and turned a quarter at a time: on odd turns its
    // box lies on its side.
    bool GiraEnCuartos = false;
    // Cutting the piece cut last may be skipped while nothing it reads changed.
    bool RecuerdaCorte = false;
    // A move leaves a hole where the piece was.
    bool TieneHueco = false;
    // The table is drawn from the top of the stacking order down.
    bool DibujaDesdeArriba = false;
    // After a shuffle every piece is drawn afresh (else the shuffle drew them).
    bool RedibujaTrasBarajar = false;
    // The solution is a silhouette (Pic_FonTamReal): the rating reads it, and
    // a solved puzzle shows its pieces' borders.
    bool SolucionEnSilueta = false;
    // A solved puzzle shows the whole picture.
    bool ResueltoMuestraImagen = false;
    // The panel offers " Mostrar piezas ocultas ".
    bool OfrecePiezasOcultas = false;
    // The game has a design mode (juego.ModoTangram 1).
    bool TieneModoDiseno = false;
    // Played on a picture; stretched onto the board (else the puzzle takes
    // the picture's size).
    bool UsaImagen = false;
    bool ImagenAjustadaAlTablero = false;
    // Pieces per side: the most (0: as the shape allows) and a set-up's own.
    int PorLadoMaximo = 0;
    int PorLadoInicial = 5;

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
    bool PiezasAtraen = false;  // pieces snap to their solution by a factor
    int AltoHistorico = 0;      // the history window's height
};

// One piece shape of the moving-pieces game (FormaPiezas 0..7).
struct ReglasForma {
    int Forma = 0;
    int PiezasPorCelda = 1;  // the pieces cut from one cell of the grid
    int LadoMaximo = 20;     // the most cells a side may have

    // --- engine: cutting and masks --------------------------------------------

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
