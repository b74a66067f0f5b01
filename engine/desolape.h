// Tangram pieces never lie on one another: the piece just dropped, turned or
// mirrored is pushed off every piece it overlaps, and a dropped piece is
// glued to a neighbour that lies a few pixels away. Both are worked out on
// the piece moved by an offset from its place, telling overlaps by the
// pieces' polygons in their current orientation, and answer where they take
// it, as an offset from its place: nothing is moved, drawn or recorded. The
// push after a turn is applied and drawn by TDesolapaPieza; the drop makes
// its whole result one move.
#pragma once

#include <vector>

#include "platform/raster/region.h"

namespace tanif {

// Direction codes of a push, the y axis growing downwards: 0 up, 1 up-right,
// 2 right, 3 down-right, 4 down, 5 down-left, 6 left, 7 up-left.
struct Desplazamiento {
    int x = 0, y = 0;
    bool operator==(const Desplazamiento&) const = default;
};
int DireccionOpuesta(int Direccion);

// The polygon of Tangram piece `pieza` in its current orientation at its
// place moved by (ox, oy).
raster::Region RegionPiezaTangram(int pieza, int ox = 0, int oy = 0);
// Whether piece `a` moved by (ox, oy) overlaps piece `b` at its place.
bool SeSolapan(int a, int ox, int oy, int b);

// One way of clearing a piece off another: the direction and its key, the
// pixels the first clear offset needs plus one (a diagonal step counts two).
struct CandidatoEmpuje {
    int Direccion = 0;
    int Clave = 0;
    bool operator==(const CandidatoEmpuje&) const = default;
};
// The eight candidates that clear piece `s`, moved by (ox, oy) from its
// place, off piece `j`, shortest first; equal keys keep the order of their
// codes.
std::vector<CandidatoEmpuje> CandidatosEmpuje(int s, int j, int ox = 0, int oy = 0);
// How far a push of key D in direction d moves the piece: an axis push D
// pixels, a diagonal one D \ 2 across and the rest along the y axis.
Desplazamiento DesplazamientoEmpuje(int d, int D);

// Pushes one un-overlap makes at most. A piece that is still not free by
// then, or whose every push would leave the table, goes back to where the
// un-overlap found it: overlapping is better than a table that never answers.
constexpr int kMaxEmpujes = 64;

// Where the pushes take piece s, moved by `desde` from its place, off every
// piece it overlaps, one push at a time: the offset from its place, `desde`
// itself when it overlaps nothing or cannot get free. IntentosDesolape
// counts the pushes (0: it overlapped nothing).
Desplazamiento Desolape(int s, Desplazamiento desde = {});
// Pushes piece s clear of the others as Desolape says, as one move, and
// leaves it drawn into the back buffer and the table repainted.
void TDesolapaPieza(int s);

// The direction in which gluing approaches a neighbour whose interior point
// lies (dx, dy) away: along the larger axis unless the two are within 0.35
// (relative) of a diagonal; -1 when the two points coincide.
int DireccionPegado(int dx, int dy);
// Where gluing takes piece s, moved by `desde` from its place: up to 5
// pixels towards the nearest neighbour in reach (a step of 2 to 7 pixels that
// first overlaps it), stopping 2 pixels short of that step, so that pieces
// laid side by side close their gap. The offset from its place.
Desplazamiento Pegado(int s, Desplazamiento desde = {});

}  // namespace tanif
