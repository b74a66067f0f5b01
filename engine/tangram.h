// The Tangram's seven polygons in eight orientations (and the mirrored
// parallelogram): box, vertices, an interior seed, the bounding box of the
// figure and the exchange of twin targets.
#pragma once

namespace tanif {

// Sets geometria.AnchoPieza x AltoPieza to the piece's box in that orientation.
void CalculaCajaPiezaTangram(int pieza, int giro, int volteo);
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
