#include "engine/desolape.h"

#include "engine/geometria.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/tests/entorno.h"

namespace tanif {
namespace {

// Seven Tangram pieces on an 800 x 600 table, parked apart along the bottom;
// each test brings the ones it needs together.
class Desolape : public prueba::ConMesa {
protected:
    void SetUp() override {
        juego.JuegoActual = kTangram;
        juego.ModoTangram = ModoTangram::Diseno;
        geometria.AnchoPantalla = 800;
        geometria.AltoPantalla = 600;
        CalculaGeometriaPuzzle();
        mesa_.Pic_Botonera.move(800 - 141, 0, 141, 463);
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
        const int x[8] = {0, 10, 200, 400, 550, 10, 200, 400};
        for (int p = 1; p <= 7; ++p) Pon(p, x[p], p <= 4 ? 420 : 520);
    }
    static void Pon(int p, int x, int y, int giro = 0, int volteo = 0) {
        puzzle.Piezas[std::size_t(p)] = Pieza{x, y, giro, volteo};
    }
    static std::pair<int, int> Lugar(int p) { return {puzzle.Piezas[p].X, puzzle.Piezas[p].Y}; }
    // The glue of piece s applied where it lies.
    static void Pega(int s) {
        const Desplazamiento d = Pegado(s);
        AplicaMovimiento(MovimientoHasta(s, Lugar(s).first + d.x, Lugar(s).second + d.y));
    }
    static bool SolapaAlguna(int s) {
        for (int j = 1; j <= 7; ++j)
            if (j != s && SeSolapan(s, 0, 0, j)) return true;
        return false;
    }
};

// The square's polygon has its last vertex column at x + 62: it covers 62
// columns, so a piece whose region starts at x + 62 only touches it.
TEST_F(Desolape, LosPoligonosQueSeTocanNoSeSolapan) {
    Pon(6, 100, 100);
    Pon(4, 162, 100, 5);  // a small triangle with its upright side on the left
    EXPECT_FALSE(SeSolapan(4, 0, 0, 6));
    EXPECT_TRUE(SeSolapan(4, -1, 0, 6));
}

TEST_F(Desolape, UnaPiezaLibreNoSeMueveYSeDibuja) {
    const int pinturas = mesa_.pinturas;
    TDesolapaPieza(3);
    EXPECT_EQ(modos.IntentosDesolape, 0);
    EXPECT_EQ(Lugar(3), std::make_pair(400, 420));
    EXPECT_EQ(mesa_.pinturas, pinturas + 1);
}

// A triangle reaching 3 columns into the square is pushed left, the shortest
// way out, one pixel beyond the first clear place.
TEST_F(Desolape, ElEmpujeMasCortoPasaUnPixelDelPrimerLugarLibre) {
    Pon(6, 300, 300);
    Pon(4, 300 - 62 + 3, 300, 1);
    const std::vector<CandidatoEmpuje> rango = CandidatosEmpuje(4, 6);
    ASSERT_EQ(rango.size(), 8u);
    EXPECT_EQ(rango[0], (CandidatoEmpuje{6, 4}));
    for (std::size_t i = 1; i < rango.size(); ++i) EXPECT_LE(rango[i - 1].Clave, rango[i].Clave);
    TDesolapaPieza(4);
    EXPECT_EQ(modos.IntentosDesolape, 1);
    EXPECT_EQ(Lugar(4), std::make_pair(300 - 62 + 3 - 4, 300));
}

// A Tangram piece's box, polygon and interior point come back to the caller:
// cutting, pushing and gluing leave the table's geometry (the box the pieces
// of another game share) as it was.
TEST_F(Desolape, CortarYEmpujarNoTocanLaGeometria) {
    geometria.AnchoPieza = 30, geometria.AltoPieza = 20;
    const Geometria antes = geometria;
    Pon(6, 300, 300);
    Pon(4, 300 - 62 + 3, 300, 1);
    TDesolapaPieza(4);
    Pega(4);
    for (int p = 1; p <= 7; ++p) {
        CortaPieza(p);
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        EXPECT_EQ(mesa_.Pic_PiezaMascara.scaleWidth(), CalculaAnchoPieza(p, q.Giro, q.Volteo)) << p;
    }
    EXPECT_EQ(geometria, antes);
}

// An axis push moves its key; a diagonal one D \ 2 across and the rest down
// or up.
TEST_F(Desolape, DesplazamientosDeLosEmpujes) {
    const struct {
        int d, D;
        Desplazamiento esperado;
    } casos[] = {{0, 4, {0, -4}}, {2, 4, {4, 0}}, {4, 2, {0, 2}},  {6, 3, {-3, 0}},
                 {1, 7, {3, -4}}, {3, 7, {3, 4}}, {5, 5, {-2, 3}}, {7, 5, {-2, -3}}};
    for (const auto& c : casos) EXPECT_EQ(DesplazamientoEmpuje(c.d, c.D), c.esperado) << c.d;
    for (int d = 0; d < 8; ++d) EXPECT_EQ(DireccionOpuesta(DireccionOpuesta(d)), d);
    EXPECT_EQ(DireccionOpuesta(1), 5);
}

// The shortest push would leave the table on the left: the next ranked one
// is taken, and the piece ends free and on the table.
TEST_F(Desolape, UnEmpujeQueSaleDeLaMesaCedeAlSiguiente) {
    Pon(6, 59, 300);
    Pon(4, 0, 300, 1);
    TDesolapaPieza(4);
    EXPECT_GE(modos.IntentosDesolape, 1);
    EXPECT_GE(puzzle.Piezas[4].X, 0);
    EXPECT_FALSE(SolapaAlguna(4));
}

// Overlapping two pieces: the lower-numbered one is cleared first and then
// the other; the piece ends free of both.
TEST_F(Desolape, DosSolapesSeDeshacenUnoTrasOtro) {
    Pon(4, 300, 300);       // small triangle, point up
    Pon(6, 300 + 40, 300);  // square to its right
    Pon(5, 300 + 20, 330);  // dropped over both
    TDesolapaPieza(5);
    EXPECT_GE(modos.IntentosDesolape, 2);
    EXPECT_FALSE(SolapaAlguna(5));
}

// With no way out on a table just as large as the piece, the piece goes back
// to where the un-overlap found it instead of looping for ever.
TEST_F(Desolape, SinSalidaVuelveDondeEstaba) {
    geometria.AnchoPantalla = 63;
    geometria.AltoPantalla = 63;
    mesa_.Pic_Botonera.move(700, 0, 10, 10);
    Pon(6, 0, 0);
    Pon(4, 0, 0, 1);
    TDesolapaPieza(4);
    EXPECT_GE(modos.IntentosDesolape, 1);
    EXPECT_EQ(Lugar(4), std::make_pair(0, 0));
}

TEST_F(Desolape, DireccionDelPegado) {
    const struct {
        int dx, dy, direccion;
    } casos[] = {
        {10, 0, 2},    {-10, 0, 6},  {0, 10, 4},   {0, -10, 0},  {10, 10, 3},
        {27, 13, 3},                                                          // r exactly 0.35: still the diagonal
        {28, 12, 2},                                                          // r 0.4: along the larger axis
        {-13, -27, 7}, {-12, 28, 4}, {13, -27, 1}, {-27, 13, 5}, {0, 0, -1},  // the same point: no direction
    };
    for (const auto& c : casos) EXPECT_EQ(DireccionPegado(c.dx, c.dy), c.direccion) << c.dx << "," << c.dy;
}

// The square glued to a small triangle on its right: touching gives no move,
// a gap first closed by a step of 7 a move of 5, a wider one none.
TEST_F(Desolape, ElPegadoSeQuedaDosPixelesAntesDelPrimerSolape) {
    const struct { int xTriangulo, movimiento; } casos[] = {{162, 0}, {165, 2}, {168, 5}, {169, 0}};
    for (const auto& c : casos) {
        Pon(6, 100, 100);
        Pon(4, c.xTriangulo, 100, 5);
        Pega(6);
        EXPECT_EQ(Lugar(6), std::make_pair(100 + c.movimiento, 100)) << c.xTriangulo;
    }
}

}  // namespace
}  // namespace tanif
