// The Tangram's seven polygons in eight orientations (and the mirrored
// parallelogram): box, vertices, an interior seed, the bounding box of the
// figure and the exchange of twin targets.
#pragma once

#include "engine/reglas.h"

namespace tanif {

// The box of piece 1..7 in that orientation.
struct CajaTangram {
    int ancho = 0, alto = 0;
};
CajaTangram CajaPiezaTangram(int pieza, int giro, int volteo);
// Leaves that box in geometria.AnchoPieza x AltoPieza, for the cut that
// follows; a number outside 1..7 leaves them as they were.
void CalculaCajaPiezaTangram(int pieza, int giro, int volteo);
// The anchors of the seven pieces when one turns to `giroNuevo`: the square
// and the parallelogram keep the middle of their box, the triangles move by
// eighths of their base box.
DesplazamientoGiro AnclaGiroTangram(int pieza, int giroNuevo);
// The parallelogram turned over keeps its slant: a quarter turn either way
// of the upright (1, 5) shows as 3, and 3 or 7 as 1; the others stay.
int GiroVolteadoTangram(int giro);
// Writes row `pieza` of VerticeX/VerticeY from the current box; call
// CalculaCajaPiezaTangram with the same arguments first. An orientation
// outside 0..7 leaves the triangles' and the parallelogram's rows as they were.
void CalculaVerticesTangram(int pieza, int giro, int volteo);
// Sets SemillaX/SemillaY to a point strictly inside the polygon (and leaves
// its box in AnchoPieza x AltoPieza).
void CalculaSemillaTangram(int pieza, int giro, int volteo);
// Bounding values of the seven pieces: modo 1 at their current places, any
// other value at their solution places. Each maximum is one beyond the box.
void CalculaLimitesFigura(int modo);
// Exchanges the solution places of a piece and its twin (1-2, 4-5).
void IntercambiaDestinoGemela(int pieza);

}  // namespace tanif
