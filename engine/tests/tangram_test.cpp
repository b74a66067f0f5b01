/*
 * Tests the Tangram piece geometry: each piece's outline and bounding box by turn and flip, the
 * seed point inside each outline, the bounds of the whole figure, and the exchange of destinations
 * between twin pieces. The fixture sets up a Tangram game in design mode at screen width 800. It
 * computes the size tables from that width and gives eight default pieces in the order 0..7, which
 * every test builds on. The helper vertices copies a library polygon into plain P points, so whole
 * outlines compare with one EXPECT_EQ.
 */
#include "engine/tangram.h"

#include <vector>

#include "engine/geometria.h"
#include "engine/tests/entorno.h"

namespace tanif {
namespace {

// Point with defaulted equality, so vectors of vertices compare element by element and a mismatch
// shows the whole list.
struct P {
    int x, y;
    bool operator==(const P&) const = default;
};

class Tangram : public prueba::ConMesa {
protected:
    void SetUp() override {
        juego.JuegoActual = kTangram;
        juego.ModoTangram = ModoTangram::Diseno;
        geometria.AnchoPantalla = 800;
        CalculaGeometriaPuzzle();  // the size tables
        // The tests index pieces 1..7 directly, so eight slots are made and slot 0 is left unused.
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
    }
    static std::vector<P> vertices(int pieza, int giro, int volteo) {
        const PoligonoTangram poligono = CalculaVerticesTangram(pieza, giro, volteo);
        std::vector<P> v;
        for (const PuntoTangram& q : poligono.vertices()) v.push_back({q.x, q.y});
        return v;
    }
};

// Each box is one more than the largest vertex coordinate: piece 1 at turn 0 reaches x 176 and y
// 88, and its box is 177 x 89. The parallelogram at turns 1 and 5 has the same outline, and
// flipping it mirrors the outline.
TEST_F(Tangram, CajasYVertices) {
    struct Caso {
        int pieza, giro, volteo, ancho, alto;
        std::vector<P> vertices;
    };
    const Caso casos[] = {
        {1, 0, 0, 177, 89, {{0, 88}, {88, 0}, {176, 88}}},
        {6, 1, 0, 89, 89, {{44, 0}, {88, 44}, {44, 88}, {0, 44}}},
        {7, 0, 0, 132, 44, {{0, 0}, {88, 0}, {131, 43}, {43, 43}}},
        {7, 0, 1, 132, 44, {{43, 0}, {131, 0}, {88, 43}, {0, 43}}},
        {7, 1, 0, 63, 126, {{0, 0}, {62, 62}, {62, 125}, {0, 63}}},
        {7, 5, 0, 63, 126, {{0, 0}, {62, 62}, {62, 125}, {0, 63}}},
        {7, 1, 1, 126, 63, {{0, 0}, {63, 0}, {125, 62}, {62, 62}}},
        {3, 2, 0, 63, 125, {{0, 0}, {62, 62}, {0, 124}}},
        {4, 3, 1, 63, 63, {{62, 0}, {62, 62}, {0, 62}}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.pieza << " giro " << c.giro << " volteo " << c.volteo);
        EXPECT_EQ(vertices(c.pieza, c.giro, c.volteo), c.vertices);
        EXPECT_EQ(CajaPiezaTangram(c.pieza, c.giro, c.volteo), (CajaPieza{c.ancho, c.alto}));
    }
}

TEST_F(Tangram, SemillaDelTrianguloGrande) { EXPECT_EQ(CalculaSemillaTangram(1, 0, 0), (PuntoTangram{89, 55})); }

// Pieces 1..6 over all eight turns give the same outline and box with either flip value; only
// piece 7 changes, as the flipped cases above show.
TEST_F(Tangram, ElVolteoSoloCuentaEnElParalelogramo) {
    for (int p = 1; p <= 6; ++p)
        for (int giro = 0; giro < 8; ++giro) {
            EXPECT_EQ(vertices(p, giro, 1), vertices(p, giro, 0));
            EXPECT_EQ(CajaPiezaTangram(p, giro, 1), CajaPiezaTangram(p, giro, 0));
        }
}

// Turns 9 and -1 give an empty polygon for pieces 1 and 7, but piece 6 takes turn 9 as turn 1.
TEST_F(Tangram, GiroFueraDeRangoNoDaPoligono) {
    EXPECT_TRUE(vertices(1, 9, 0).empty());
    EXPECT_TRUE(vertices(7, -1, 1).empty());
    EXPECT_EQ(vertices(6, 9, 0), vertices(6, 1, 0));  // the square follows Giro mod 2
}

// Strictly inside a convex polygon: on the same side of every edge, on none.
bool dentroEstricto(const std::vector<P>& poligono, int x, int y) {
    int signo = 0;
    for (size_t i = 0; i < poligono.size(); ++i) {
        const P a = poligono[i], b = poligono[(i + 1) % poligono.size()];
        // The cross product of edge a->b with a->(x, y), widened to long; its sign says on which
        // side of the edge the point lies, and zero means on the edge's line, which is not
        // strictly inside.
        const long cruz = long(b.x - a.x) * (y - a.y) - long(b.y - a.y) * (x - a.x);
        if (cruz == 0) return false;
        const int s = cruz > 0 ? 1 : -1;
        // The first edge's sign is the reference, so either winding of the outline works; a change
        // of sign means the point is outside.
        if (signo != 0 && s != signo) return false;
        signo = s;
    }
    return true;
}

// All 7 pieces x 8 turns x 2 flips: every seed must fall strictly inside its own outline.
TEST_F(Tangram, CadaSemillaEstrictamenteDentro) {
    for (int p = 1; p <= 7; ++p)
        for (int giro = 0; giro < 8; ++giro)
            for (int volteo = 0; volteo < 2; ++volteo) {
                const PuntoTangram s = CalculaSemillaTangram(p, giro, volteo);
                EXPECT_TRUE(dentroEstricto(vertices(p, giro, volteo), s.x, s.y))
                    << p << " giro " << giro << " volteo " << volteo;
            }
}

TEST_F(Tangram, LimitesDeLaFigura) {
    for (int p = 1; p <= 7; ++p) puzzle.Piezas[p].X = puzzle.Piezas[p].Y = 100;
    CalculaLimitesFigura(1);
    EXPECT_EQ(geometria.FiguraMinX, 100);
    EXPECT_EQ(geometria.FiguraMinY, 100);
    EXPECT_EQ(geometria.FiguraMaxX, 278);
    EXPECT_EQ(geometria.FiguraMaxY, 190);
    // Mode 2 reads the final places rather than X, Y; they are all zero here, so the span is
    // 0..178, as wide as in mode 1.
    CalculaLimitesFigura(2);  // the solution places, all at (0, 0)
    EXPECT_EQ(geometria.FiguraMinX, 0);
    EXPECT_EQ(geometria.FiguraMaxX, 178);
}

// Pieces 1 and 2 are twins with final X 10 and 20; an exchange from 1 swaps them, and one from 2
// swaps them back, so the array equals the snapshot again. Two exchanges from piece 4 also undo
// each other.
TEST_F(Tangram, IntercambioDeGemelasDosVecesEsIdentidad) {
    for (int p = 1; p <= 7; ++p) puzzle.Piezas[p] = Pieza{0, 0, 0, 0, 10 * p, 20 * p, p % 8, p % 2};
    const auto antes = puzzle.Piezas;
    IntercambiaDestinoGemela(1);
    EXPECT_EQ(puzzle.Piezas[1].XFinal, 20);
    EXPECT_EQ(puzzle.Piezas[2].XFinal, 10);
    IntercambiaDestinoGemela(2);
    EXPECT_EQ(puzzle.Piezas, antes);
    IntercambiaDestinoGemela(4);
    IntercambiaDestinoGemela(4);
    EXPECT_EQ(puzzle.Piezas, antes);
}

}  // namespace
}  // namespace tanif
