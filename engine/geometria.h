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

// Box of piece `pieza` turned by `giro` (mirrored by `volteo`). In the Tangram
// they also leave that box in geometria.AnchoPieza x AltoPieza.
int CalculaAnchoPieza(int pieza, int giro, int volteo);
int CalculaAltoPieza(int pieza, int giro, int volteo);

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
// Whether the piece lies exactly on its place, turned the right way.
bool EstaPiezaBien(int pieza);
// How many of pieces 1..NumPiezas lie exactly on their place.
int CuentaPiezasBien();

}  // namespace tanif
