// The Tangram's seven polygons in eight orientations (and the mirrored
// parallelogram): box, vertices, an interior seed, the bounding box of the
// figure and the exchange of twin targets.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "engine/geometria.h"
#include "engine/reglas.h"

namespace tanif {

// The box of piece 1..7 in that orientation; 0 x 0 for another number.
[[nodiscard]] CajaPieza CajaPiezaTangram(int pieza, int giro, int volteo);
// The anchors of the seven pieces when one turns to `giroNuevo`: the square
// and the parallelogram keep the middle of their box, the triangles move by
// eighths of their base box.
DesplazamientoGiro AnclaGiroTangram(int pieza, int giroNuevo);
// The parallelogram turned over keeps its slant: a quarter turn either way
// of the upright (1, 5) shows as 3, and 3 or 7 as 1; the others stay.
int GiroVolteadoTangram(int giro);
// A point of a piece's polygon, relative to its box.
struct PuntoTangram {
    int x = 0, y = 0;
    bool operator==(const PuntoTangram&) const = default;
};
// The polygon of piece 1..7 in that orientation: its three or four vertices
// in order around it, relative to its box. None for another number, nor for
// a triangle or the parallelogram turned outside 0..7 (the square follows
// the parity of its turn).
struct PoligonoTangram {
    std::array<PuntoTangram, 4> Vertices{};
    int Lados = 0;
    std::span<const PuntoTangram> vertices() const& { return {Vertices.data(), std::size_t(Lados)}; }
    std::span<const PuntoTangram> vertices() const&& = delete;  // would outlive the polygon
};
[[nodiscard]] PoligonoTangram CalculaVerticesTangram(int pieza, int giro, int volteo);
// A point strictly inside the polygon, relative to its box (the middle of
// the box for a triangle turned outside 0..7); (0, 0) for a number outside
// 1..7.
[[nodiscard]] PuntoTangram CalculaSemillaTangram(int pieza, int giro, int volteo);
// Bounding values of the seven pieces: modo 1 at their current places, any
// other value at their solution places. Each maximum is one beyond the box.
void CalculaLimitesFigura(int modo);
// Exchanges the solution places of a piece and its twin (1-2, 4-5).
void IntercambiaDestinoGemela(int pieza);
// In a game whose twins take each other's place (a Tangram model being
// solved), a piece that lies exactly on its twin's place, turned as that
// place wants it, takes that place and the twin its own
// (IntercambiaDestinoGemela); otherwise nothing changes. Returns whether the
// twins exchanged places.
bool TomaSitioDeGemela(int pieza);

}  // namespace tanif
