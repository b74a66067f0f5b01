// Rules of the sliding puzzle as pure computations on the piece table: cells
// and distances, slides into the hole, solvability, the shuffle by exchanges
// and the tile-by-tile best-first solver that automatic solving plays.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tanif {

// DireccionHueco: the way a tile slides into the hole.
constexpr int kNoSeMueve = 0;
constexpr int kHaciaArriba = 1;
constexpr int kHaciaDerecha = 2;
constexpr int kHaciaAbajo = 3;
constexpr int kHaciaIzquierda = 4;

// Budget of one search. A search that would need more nodes, or finds no open
// node it may still choose, gives up with an empty path instead of running on.
constexpr int kMaxNodosBusqueda = 32767;
constexpr int kMaxCosteNodo = 9999;

// One state of the solver's search.
struct NodoBusqueda {
    // The board: Tablero[0] is the hole's cell, Tablero[n] the cell of tile n.
    std::vector<std::uint8_t> Tablero;
    int PiezaMovida = 0;  // the tile whose slide produced this state; 0 in node 1
    int HuecoX = 0, HuecoY = 0;
    int Coste = 0;       // 3 x Estimacion + Recorrido
    int Estimacion = 0;  // cells tiles 1..target lie from home
    int Recorrido = 0;   // accumulated step cost
    std::string Clave;   // hole cell and cells of tiles 1..target, "00" each
    int Padre = 0;       // node this one came from; 0 in node 1
};

// Answers of the last call of each operation below.
struct Deslizantes {
    int DireccionHueco = kNoSeMueve;
    std::array<int, 5> PiezasMovibles{};  // entries 1..NumMovibles
    int NumMovibles = 0;
    std::vector<NodoBusqueda> Nodos;  // nodes 1..; element 0 unused
    std::vector<int> CaminoSolucion;  // entries 1..NumPasosSolucion; 1 is the last slide
    int NumPasosSolucion = 0;
};

// Cell 1..PiezasPorLado² of a table position, counted row by row.
int CalculaCasilla(int X, int Y);
// Cells between two table positions along rows and columns.
int CalculaDistanciaCasillas(int X1, int Y1, int X2, int Y2);
// Sets DireccionHueco for tile `Pieza`: the way it slides into the hole, or 0.
void CalculaDireccionHueco(int Pieza);
// Lists the tiles next to the hole in increasing number (at most 4).
void BuscaPiezasMovibles();
// Whether the board as it stands can be brought home by slides.
bool TieneSolucion();
// Exchanges random tiles (the hole stays) until the board is solvable, then
// starts the game's counters and rates the difficulty.
void DesordenaDeslizantes();
// Fills CaminoSolucion with the slides that bring the lowest misplaced tile
// (and every lower one) home; the board is left as it was. Returns false,
// with an empty path, when the search ran out of its budget.
bool BuscaCaminoDeslizantes();

// The next run of slides automatic solving plays: one search, as
// BuscaCaminoDeslizantes makes it, read out in the order the tiles slide.
// No path when the search ran out of its budget; an empty one when every
// tile is home. The board is left as it was.
struct CaminoDeslizantes {
    std::optional<std::vector<int>> piezas;  // the tiles to slide, first slide first
    long long nodos = 0;                     // the nodes the search took
};
CaminoDeslizantes SiguienteCaminoDeslizantes();

// Tile `Pieza` slides into the hole, whose place becomes the tile's old one
// (the model only; nothing is drawn). Refused when the tile is not next to
// the hole.
bool DeslizaPieza(int Pieza);

// Lays a sliding board out in the model: `lado` cells a side from the current
// origin and cell size (50 × 50 pixels from (50, 50) when none is set), with
// celdas[i] the tile in cell i + 1 and 0 the hole. Refused, changing nothing,
// unless `lado` is 3..8 and celdas a permutation of 0..lado² - 1.
bool ColocaTableroDeslizantes(int lado, const std::vector<int>& celdas);

// Automatic solving: takes each next path and plays its slides with
// `desliza` until every tile is home, a search gives up (`sinCamino`), a
// slide is refused, or `sigue` says no after a path. The game plays each
// slide on the table and lets events run; without a table (the tool, the
// benchmarks) the slides are DeslizaPieza's, on the model alone.
struct SolucionDeslizantes {
    bool resuelto = false;
    bool sinCamino = false;
    std::vector<int> pasos;  // the tiles slid, in order
    long long nodos = 0;     // nodes of all searches
};
SolucionDeslizantes ResuelveDeslizantes(
    const std::function<bool(int)>& desliza = DeslizaPieza, const std::function<bool()>& sigue = [] { return true; });

}  // namespace tanif
