// The model of the current puzzle: the geometry of the table for the three
// games, the box of a piece in an orientation, the stacking order and the
// test whether a piece lies in its place.
#pragma once

#include <cstdint>
#include <optional>

namespace tanif {

struct Pieza;

// Cell size, puzzle size and origin, piece count and (Tangram) the size
// tables of the current JuegoActual. A value whose computation fails (division
// by zero, beyond 16 bits) is left as it was.
void CalculaGeometriaPuzzle();

// The cell of a moving-pieces puzzle as CalculaGeometriaPuzzle computes it
// from the picture's real size, the zoom, the cells per side and the shape;
// empty when the computation fails. Readers check stored places with it
// without touching the running game.
struct CasillaMoviles {
    int ancho, alto;
};
std::optional<CasillaMoviles> CalculaCasillaMoviles(std::int32_t anchoReal, std::int32_t altoReal, int zoom,
                                                    int porLado, int forma);

// Each game's geometry and turn test, as its record names them: the cells
// of the picture, the board on the screen, the figure of the model; a moving
// piece wants its very turn, a Tangram piece any that looks the same.
void CalculaGeometriaPiezasMoviles();
void CalculaGeometriaDeslizantes();
void CalculaGeometriaTangram();
bool GiroExacto(int pieza, const Pieza& p);
bool GiroDeTangram(int pieza, const Pieza& p);

// The size of a piece's box.
struct CajaPieza {
    int ancho = 0, alto = 0;
    bool operator==(const CajaPieza&) const = default;
};
// Box of piece `pieza` turned by `giro` (mirrored by `volteo`): its own where
// the game's pieces each have one, else the box every piece shares, its sides
// exchanged by a quarter turn; 0 x 0 when no game is played.
[[nodiscard]] CajaPieza CalculaCajaPieza(int pieza, int giro, int volteo);
int CalculaAnchoPieza(int pieza, int giro, int volteo);
int CalculaAltoPieza(int pieza, int giro, int volteo);
// The box the piece's mask and face are drawn in for that orientation, before
// a quarter turn turns them.
[[nodiscard]] CajaPieza CajaDelCorte(int pieza, int giro, int volteo);

// Position 1..NumPiezas of a piece in OrdenPiezas, 0 when absent.
int BuscaPosicionOrden(int pieza);
// Raises the piece at `Posicion` to position 1; those above move down one.
void SubePiezaAlFrente(int Posicion);

// Whether the piece is turned (and mirrored) as its solution place wants.
// A number of a piece of the current game: 1..NumPiezas and held in Piezas.
bool EsPieza(int pieza);
// A number that indexes a piece record of Piezas (element 0 is never one),
// whatever the game's count says; guards drawing against a short table.
bool EnPiezas(int pieza);

bool EstaBienGirada(int pieza);
// The same for piece `pieza` turned, mirrored and placed as `p` says.
bool EstaBienGirada(int pieza, const Pieza& p);
// Whether the piece lies exactly on its place, turned the right way.
bool EstaPiezaBien(int pieza);
// How many of pieces 1..NumPiezas lie exactly on their place.
int CuentaPiezasBien();

}  // namespace tanif
