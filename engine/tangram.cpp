/*
 * Computes the outline of each Tangram piece and keeps the twins' targets consistent. Pieces 1 to
 * 5 are triangles, 6 is the square and 7 the parallelogram; a piece's state is a rotation giro
 * from 0 to 7 and, for the parallelogram, a flip volteo. CajaPiezaTangram gives the bounding box
 * for a state from the side lengths in geometria. The vertex, seed and anchor functions all work
 * inside that box, so they must agree with it. CalculaLimitesFigura gathers the figure's bounds
 * into geometria, and TomaSitioDeGemela uses IntercambiaDestinoGemela to let a piece settle on its
 * twin's target by swapping the two targets.
 */
#include "engine/tangram.h"

#include <utility>

#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "platform/runtime/numeric.h"

namespace tanif {
namespace {

using Punto = PuntoTangram;

// Pieces 1..5 are the five triangles; 6 and 7 are handled separately.
bool esTriangulo(int pieza) { return pieza >= 1 && pieza <= 5; }

// Stores the vertices in order and counts them in Lados, so three points give a triangle and four
// a quadrilateral.
PoligonoTangram poligono(std::initializer_list<Punto> vertices) {
    PoligonoTangram p;
    for (const Punto& v : vertices) p.Vertices[std::size_t(p.Lados++)] = v;
    return p;
}

// Corners of the triangle inside a W by H box, with the far edges at W - 1 and H - 1. Even
// rotations lay the long side along an edge of the box with the apex at the middle of the opposite
// edge; rotation 0, for example, has its apex at (W / 2, 0) above a base along the bottom. Odd
// rotations put the right angle in a corner. An out-of-range rotation gives a polygon with no
// sides.
PoligonoTangram verticesTriangulo(int giro, int W, int H) {
    switch (giro) {
    case 0: return poligono({{0, H - 1}, {W / 2, 0}, {W - 1, H - 1}});
    case 1: return poligono({{0, 0}, {W - 1, 0}, {W - 1, H - 1}});
    case 2: return poligono({{0, 0}, {W - 1, H / 2}, {0, H - 1}});
    case 3: return poligono({{W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    case 4: return poligono({{0, 0}, {W / 2, H - 1}, {W - 1, 0}});
    case 5: return poligono({{0, 0}, {W - 1, H - 1}, {0, H - 1}});
    case 6: return poligono({{W - 1, 0}, {0, H / 2}, {W - 1, H - 1}});
    case 7: return poligono({{0, 0}, {W - 1, 0}, {0, H - 1}});
    default: return {};
    }
}

// Even rotations give the four corners of the box. Odd ones give the diamond through the midpoints
// of the box's sides, which is why CajaPiezaTangram gives the square an L by L box there.
PoligonoTangram verticesCuadrado(int giro, int W, int H) {
    if (giro % 2 == 0) return poligono({{0, 0}, {W - 1, 0}, {W - 1, H - 1}, {0, H - 1}});
    return poligono({{W / 2, 0}, {W - 1, H / 2}, {W / 2, H - 1}, {0, H / 2}});
}

// Rotations r and r + 4 give the same outline, and volteo 1 selects the mirrored shape. Case 0
// spends H of the width on the slant, so it needs W >= H.
PoligonoTangram verticesParalelogramo(int giro, int volteo, int W, int H) {
    if (giro < 0 || giro > 7) return {};
    const bool volteado = volteo == 1;
    switch (giro % 4) {
    case 0:
        if (!volteado) return poligono({{0, 0}, {W - H, 0}, {W - 1, H - 1}, {H - 1, H - 1}});
        return poligono({{H - 1, 0}, {W - 1, 0}, {W - H, H - 1}, {0, H - 1}});
    case 1:
        if (!volteado) return poligono({{0, 0}, {W - 1, (H - 1) / 2}, {W - 1, H - 1}, {0, H / 2}});
        return poligono({{0, 0}, {W / 2, 0}, {W - 1, H - 1}, {W / 2 - 1, H - 1}});
    case 2:
        if (!volteado) return poligono({{0, W - 1}, {W - 1, 0}, {W - 1, H - W}, {0, H - 1}});
        return poligono({{0, 0}, {W - 1, W - 1}, {W - 1, H - 1}, {0, H - W}});
    default:
        if (!volteado) return poligono({{(W - 1) / 2, 0}, {W - 1, 0}, {W / 2, H - 1}, {0, H - 1}});
        return poligono({{W - 1, 0}, {W - 1, H / 2}, {0, H - 1}, {0, H / 2 - 1}});
    }
}

// The middle of a box, rounded up.
Punto medio(int W, int H) { return {(W + 1) / 2, (H + 1) / 2}; }

// Seeds of the triangles by orientation: each coordinate either the middle
// (W + 1) \ 2 or a fraction of the side rounded half to even.
Punto semillaTriangulo(int giro, int W, int H) {
    // With W = 100 and H = 51, rotation 0 gives (50, 32): (100 + 1) / 2 = 50, and 0.62 * 51 =
    // 31.62 rounds to 32.
    switch (giro) {
    case 0: return {(W + 1) / 2, rt::cintInt(0.62 * H)};
    case 1: return {rt::cintInt(0.66 * W), rt::cintInt(0.33 * H)};
    case 2: return {rt::cintInt(0.38 * W), (H + 1) / 2};
    case 3: return {rt::cintInt(0.66 * W), rt::cintInt(0.66 * H)};
    case 4: return {(W + 1) / 2, rt::cintInt(0.38 * H)};
    case 5: return {rt::cintInt(0.33 * W), rt::cintInt(0.66 * H)};
    case 6: return {rt::cintInt(0.62 * W), (H + 1) / 2};
    case 7: return {rt::cintInt(0.33 * W), rt::cintInt(0.33 * H)};
    default: return medio(W, H);
    }
}

}  // namespace

// Box of a piece in pixels for its state, or {} for a number outside 1..7. A triangle lying on its
// long side is L wide and L / 2 + 1 high, or the reverse at rotations 2 and 6. The square turned
// onto its corner is L by L. The parallelogram swaps A and B at rotations 2 and 6 and is L by 2L
// or 2L by L at odd rotations, depending on the flip. Every other case falls through to A by B.
CajaPieza CajaPiezaTangram(int pieza, int giro, int volteo) {
    if (pieza < 1 || pieza > 7) return {};
    const Geometria& g = geometria;
    const int A = g.AnchoTangram[pieza], B = g.AltoTangram[pieza], L = g.LadoTangram[pieza];
    if (esTriangulo(pieza)) {
        if (giro == 0 || giro == 4) return {L, L / 2 + 1};
        if (giro == 2 || giro == 6) return {L / 2 + 1, L};
    } else if (pieza == 6) {
        if (giro % 2 != 0) return {L, L};
    } else {
        const bool volteado = volteo == 1;
        if (giro == 2 || giro == 6) return {B, A};
        if (giro == 1 || giro == 5) return volteado ? CajaPieza{2 * L, L} : CajaPieza{L, 2 * L};
        if (giro == 3 || giro == 7) return volteado ? CajaPieza{L, 2 * L} : CajaPieza{2 * L, L};
    }
    return {A, B};
}

// Shift to apply to a piece's position when it turns to giroNuevo. For the square and the
// parallelogram it is half the shrink of the box, which keeps the box centre in place: going from
// 60 by 30 to 30 by 60 gives (15, -15). Triangles use the kFx and kFy fractions of their base
// width instead, so rotation 2 with a width of 100 gives (40, -40). The old box comes from the
// piece's Giro in puzzle, so this must run before Giro changes.
DesplazamientoGiro AnclaGiroTangram(int pieza, int giroNuevo) {
    // Shifts of the triangles by their new rotation, in parts of the base
    // box width.
    static constexpr double kFx[8] = {-0.4, 0, 0.4, -0.4, 0, 0.4, -0.1, 0.1};
    static constexpr double kFy[8] = {-0.1, 0.1, -0.4, 0, 0.4, -0.4, 0, 0.4};
    if (pieza < 1 || pieza > 7) return {};
    if (pieza >= 6) {
        const Pieza& p = puzzle.Piezas[std::size_t(pieza)];
        const CajaPieza antes = CajaPiezaTangram(pieza, p.Giro, p.Volteo);
        const CajaPieza despues = CajaPiezaTangram(pieza, giroNuevo, p.Volteo);
        return {rt::cintInt((antes.ancho - despues.ancho) / 2.0), rt::cintInt((antes.alto - despues.alto) / 2.0)};
    }
    if (giroNuevo < 0 || giroNuevo > 7) return {};
    const int L = geometria.AnchoTangram[pieza];
    return {rt::cintInt(L * kFx[giroNuevo]), rt::cintInt(L * kFy[giroNuevo])};
}

// Rotation to use after a flip: 1 and 5 become 3, 3 and 7 become 1, and even rotations are kept.
int GiroVolteadoTangram(int giro) {
    if (giro == 1 || giro == 5) return 3;
    if (giro == 3 || giro == 7) return 1;
    return giro;
}

// Vertices of a piece in its own box; a piece outside 1..7 gets a polygon with no sides.
PoligonoTangram CalculaVerticesTangram(int pieza, int giro, int volteo) {
    const CajaPieza caja = CajaPiezaTangram(pieza, giro, volteo);
    const int W = caja.ancho, H = caja.alto;
    if (esTriangulo(pieza)) return verticesTriangulo(giro, W, H);
    if (pieza == 6) return verticesCuadrado(giro, W, H);
    if (pieza == 7) return verticesParalelogramo(giro, volteo, W, H);
    return {};
}

// The tabled interior point for a triangle and the middle of the box for the other pieces; a piece
// outside 1..7 gets {}.
PuntoTangram CalculaSemillaTangram(int pieza, int giro, int volteo) {
    if (pieza < 1 || pieza > 7) return {};
    const CajaPieza caja = CajaPiezaTangram(pieza, giro, volteo);
    return esTriangulo(pieza) ? semillaTriangulo(giro, caja.ancho, caja.alto) : medio(caja.ancho, caja.alto);
}

// Bounding box of the Tangram figure in geometria. modo 1 reads each piece's current place and any
// other value its target place. Minimums start at 9999 and maximums at 0, and each far edge is
// position plus piece size plus one.
void CalculaLimitesFigura(int modo) {
    Geometria& g = geometria;
    g.FiguraMinX = g.FiguraMinY = 9999;
    g.FiguraMaxX = g.FiguraMaxY = 0;
    // Stops after piece 7 or at the end of Piezas, whichever comes first.
    for (int p = 1; p <= 7 && p < int(puzzle.Piezas.size()); ++p) {
        const Pieza& q = puzzle.Piezas[p];
        const bool actual = modo == 1;
        const int x = actual ? q.X : q.XFinal, y = actual ? q.Y : q.YFinal;
        const int giro = actual ? q.Giro : q.GiroFinal, volteo = actual ? q.Volteo : q.VolteoFinal;
        if (x < g.FiguraMinX) g.FiguraMinX = x;
        if (y < g.FiguraMinY) g.FiguraMinY = y;
        // The sums are 16-bit: one that does not fit is skipped.
        if (auto mx = rt::toInt16((long long)x + CalculaAnchoPieza(p, giro, volteo) + 1))
            if (*mx > g.FiguraMaxX) g.FiguraMaxX = *mx;
        if (auto my = rt::toInt16((long long)y + CalculaAltoPieza(p, giro, volteo) + 1))
            if (*my > g.FiguraMaxY) g.FiguraMaxY = *my;
    }
}

// Swaps only the target fields of the piece and its twin. A piece without a twin (PiezaGemela 0),
// or a pair with either member outside Piezas, is left alone.
void IntercambiaDestinoGemela(int pieza) {
    auto& piezas = puzzle.Piezas;
    if (pieza < 1 || pieza > 7) return;
    const int gemela = tablas.PiezaGemela[pieza];
    if (gemela < 1 || gemela >= int(piezas.size()) || pieza >= int(piezas.size())) return;
    Pieza& a = piezas[pieza];
    Pieza& b = piezas[gemela];
    std::swap(a.XFinal, b.XFinal);
    std::swap(a.YFinal, b.YFinal);
    std::swap(a.GiroFinal, b.GiroFinal);
    std::swap(a.VolteoFinal, b.VolteoFinal);
}

// Lets a piece that lies exactly on its twin's target count as placed by swapping the two targets.
// It applies only when the rules have twins and a model is being solved, and only to a present
// piece that is not already in place and has a present twin.
bool TomaSitioDeGemela(int pieza) {
    if (!Reglas().TieneGemelas || !ResolviendoModelo() || pieza < 1 || pieza > 7) return false;
    if (!EsPieza(pieza) || EstaPiezaBien(pieza)) return false;
    const int gemela = tablas.PiezaGemela[pieza];
    if (!EsPieza(gemela)) return false;
    // The piece as it lies, targeted at its twin's place.
    const Pieza& otra = puzzle.Piezas[std::size_t(gemela)];
    // Works on a copy, so puzzle changes only when the test passes.
    Pieza alli = puzzle.Piezas[std::size_t(pieza)];
    alli.XFinal = otra.XFinal, alli.YFinal = otra.YFinal;
    alli.GiroFinal = otra.GiroFinal, alli.VolteoFinal = otra.VolteoFinal;
    // The position must match exactly, and EstaBienGirada judges the rotation against the copy
    // carrying the twin's target.
    if (alli.X != alli.XFinal || alli.Y != alli.YFinal || !EstaBienGirada(pieza, alli)) return false;
    IntercambiaDestinoGemela(pieza);
    return true;
}

}  // namespace tanif
