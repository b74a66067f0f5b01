#include "table/soltar.h"

#include "engine/desolape.h"
#include "engine/grabadora.h"
#include "engine/tangram.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/tests/juego_apoyo.h"

namespace tanif {
namespace {

using prueba::EnLaMesa;

// Picks piece p at its middle and drops it moved by (dx, dy).
void Arrastra(int p, int dx, int dy) {
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    const float x = float(q.X + 10), y = float(q.Y + 10);
    Pic_Trabajo_MouseMove(0, 0, x, y);
    Pic_Trabajo_MouseDown(1, 0, x, y);
    Pic_Trabajo_MouseMove(1, 0, x + float(dx), y + float(dy));
    Pic_Trabajo_MouseUp(1, 0, x + float(dx), y + float(dy));
}

// The snap of piece p where it lies, applied when it snaps.
bool Atrae(int p) {
    const std::optional<Movimiento> m = Atraccion(p, puzzle.Piezas[std::size_t(p)]);
    if (m) AplicaMovimiento(*m);
    return m.has_value();
}

// The snap compares the central F percent of the two boxes: the insets are
// rounded down, so at 0 an even side leaves nothing and an odd one a pixel.
TEST_F(EnLaMesa, ZonasDeAtraccionPorFactor) {
    const struct {
        int w, h, F;
        Rectangulo zona;
    } casos[] = {
        {100, 100, 100, {0, 0, 100, 100}}, {100, 100, 20, {40, 40, 60, 60}}, {100, 100, 0, {50, 50, 50, 50}},
        {101, 75, 0, {50, 37, 51, 38}},    {101, 75, 50, {25, 18, 76, 57}},
    };
    for (const auto& c : casos) EXPECT_EQ(ZonaAtraccion(0, 0, c.w, c.h, c.F), c.zona) << c.w << " " << c.F;
}

TEST_F(EnLaMesa, CuandoSeAtraeUnaPieza) {
    Moviles(0, 4);  // 100 x 75 cells
    const struct {
        int F, dx, dy, giro;
        bool atrae;
    } casos[] = {
        {100, 99, 0, 0, true},                         // a column still shared
        {100, 100, 0, 0, false},                       // only touching
        {20, 9, 7, 0, true},                           // the central 20 x 15 pixels still meet
        {20, 20, 0, 0, false},   {0, 0, 0, 0, false},  // an even width leaves no zone at all
        {20, 0, 0, 2, false},                          // on its place, but upside down
    };
    for (const auto& c : casos) {
        juego.FactorAtraccion = c.F;
        Pon(6, puzzle.Piezas[6].XFinal + c.dx, puzzle.Piezas[6].YFinal + c.dy, c.giro);
        EXPECT_EQ(EnZonaDeAtraccion(6, puzzle.Piezas[6]) && EstaBienGirada(6), c.atrae)
            << c.F << " " << c.dx << "," << c.dy;
        EXPECT_EQ(Atrae(6), c.atrae);
        if (c.atrae) {
            EXPECT_TRUE(EstaPiezaBien(6));
        }
    }
    // With odd sides and factor 0 only the exact place snaps.
    Moviles(1, 4);  // curved pieces: both sides odd
    juego.FactorAtraccion = 0;
    Pon(6, puzzle.Piezas[6].XFinal + 1, puzzle.Piezas[6].YFinal);
    EXPECT_FALSE(Atrae(6));
    Pon(6, puzzle.Piezas[6].XFinal, puzzle.Piezas[6].YFinal);
    EXPECT_TRUE(Atrae(6));
}

// A large triangle on its twin's place takes that place, the twins
// exchanging targets; one that fits neither leaves both as they were.
TEST_F(EnLaMesa, LasGemelasSeCambianElSitio) {
    Tangram();
    const Pieza uno = puzzle.Piezas[1], dos = puzzle.Piezas[2];
    Pon(1, dos.XFinal + 3, dos.YFinal + 2);
    EXPECT_TRUE(Atrae(1));
    EXPECT_EQ(Lugar(1), std::make_pair(dos.XFinal, dos.YFinal));
    EXPECT_EQ(std::make_pair(puzzle.Piezas[2].XFinal, puzzle.Piezas[2].YFinal), std::make_pair(uno.XFinal, uno.YFinal));
    Tangram();
    Pon(1, 300, 300);
    EXPECT_FALSE(Atrae(1));
    EXPECT_EQ(puzzle.Piezas[1].XFinal, uno.XFinal);
    EXPECT_EQ(puzzle.Piezas[2].XFinal, dos.XFinal);
}

// The Tangram's square snaps turned by a quarter; the parallelogram by a half
// turn only with the same mirror.
TEST_F(EnLaMesa, SimetriasDelCuadradoYDelParalelogramo) {
    Tangram();
    const struct {
        int p, giro, volteo;
        bool atrae;
    } casos[] = {{6, 2, 0, true}, {6, 1, 0, false}, {7, 4, 0, true}, {7, 4, 1, false}, {7, 2, 0, false}};
    for (const auto& c : casos) {
        puzzle.Piezas[std::size_t(c.p)].GiroFinal = 0;
        puzzle.Piezas[std::size_t(c.p)].VolteoFinal = 0;
        Pon(c.p, puzzle.Piezas[std::size_t(c.p)].XFinal, puzzle.Piezas[std::size_t(c.p)].YFinal, c.giro, c.volteo);
        EXPECT_EQ(Atrae(c.p), c.atrae) << c.p << " " << c.giro << " " << c.volteo;
    }
}

// A misplaced piece keeps its middle in view: left of the vertical bar (or
// of the panel beside it), above the horizontal bar (or the hint pane above
// it), right of and below the scrolled edges; its place never goes off the
// table's top or left.
TEST_F(EnLaMesa, UnaPiezaFueraDeSitioQuedaALaVista) {
    Moviles(0, 4);  // 100 x 75 pieces
    m.Pic_Trabajo.move(0, 0, 1400, 1000);
    m.BarraHor.move(0, 584, 784, 16);
    m.BarraVer.move(784, 463, 16, 121);
    m.BarraVer.setMax(400);
    m.BarraHor.setMax(600);
    m.Pic_Sugerencia.move(0, 0, 350, 60);
    const int panel = m.Pic_Botonera.left();
    const struct {
        int H, V, x, y;
        bool info;
        int nuevoX, nuevoY;
    } casos[] = {
        {100, 0, 100 + 784 - 10, 500, false, 100 + 784 - 50, 500},  // right, scrolled: H added
        {0, 0, panel + 10, 100, false, panel - 50, 100},            // beside the panel
        {0, 0, 300, 560, false, 300, 546},                          // below the bar: 546.5 to even
        {0, 120, 300, 120 + 560, true, 300, 666},                   // the pane elsewhere
        {0, 120, 100, 120 + 560, true, 100, 606},                   // above the pane
        {0, 0, 0, 300, false, 0, 300},                              // a middle on the edge stays
        {200, 0, 100, 300, false, 200 - 50, 300},                   // left of the scrolled edge
        {0, 0, -80, -60, false, 0, 0},                              // the place stays on the table
    };
    for (const auto& c : casos) {
        preferencias.VentanaInfo = c.info;
        m.BarraHor.setValue(c.H);
        m.BarraVer.setValue(c.V);
        m.Pic_Sugerencia.move(0, 584 - 60 + c.V, 350, 60);
        Pon(6, c.x, c.y);
        Pieza q = puzzle.Piezas[6];
        EXPECT_EQ(MantenDentro(6, q), c.x != c.nuevoX || c.y != c.nuevoY);
        EXPECT_EQ(std::make_pair(q.X, q.Y), std::make_pair(c.nuevoX, c.nuevoY)) << c.x << "," << c.y;
        EXPECT_EQ(Lugar(6), std::make_pair(c.x, c.y));
    }
}

// A press and release in the same place: one move with equal ends, and no
// landing sound.
TEST_F(EnLaMesa, SoltarSinMoverGrabaUnMovimientoCallado) {
    Moviles(0, 4);
    Pon(6, 500, 350);
    DibujaTodasPiezas(1);
    Sonidos();
    Arrastra(6, 0, 0);
    EXPECT_EQ(Sonidos(), std::vector<int>{50});
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(grabadora.Grabacion[1], (Movimiento{6, 500, 350, 0, 0, 500, 350, 0, 0}));
    EXPECT_FALSE(gesto.Arrastrando);
    EXPECT_FALSE(gesto.SoltandoPieza);
    Arrastra(6, 40, 10);  // moved, not home
    EXPECT_EQ(Sonidos(), (std::vector<int>{50, 52}));
    EXPECT_EQ(Lugar(6), std::make_pair(540, 360));
}

// The last piece home: 51 and then 14, the congratulation and the history
// question in that order, the chronometer stopped, the game solved and out
// of the history's reach whatever the answer.
TEST_F(EnLaMesa, LaUltimaPiezaCompletaElPuzzle) {
    for (bool respuesta : {true, false}) {
        Moviles(0, 4);
        Pon(6, 500, 350);
        DibujaTodasPiezas(1);
        progreso.PasaraHistorico = true;
        aceptar = respuesta;
        mensajes.clear();
        Sonidos();
        const Pieza& p = puzzle.Piezas[6];
        Arrastra(6, p.XFinal - p.X + 3, p.YFinal - p.Y - 2);
        EXPECT_TRUE(EstaPiezaBien(6));
        const std::vector<int> sonidos = Sonidos();
        ASSERT_GE(sonidos.size(), 3u);
        EXPECT_EQ(std::vector<int>(sonidos.begin(), sonidos.begin() + 3), (std::vector<int>{50, 51, 14}));
        ASSERT_EQ(mensajes.size(), 2u);
        EXPECT_EQ(mensajes[0].titulo, "TANIF33");
        EXPECT_EQ(mensajes[0].texto, "Ha conseguido resolver el puzzle");
        EXPECT_EQ(mensajes[0].botones, 1);
        EXPECT_EQ(mensajes[1].titulo, "Histórico de puzzles resueltos");
        EXPECT_EQ(mensajes[1].texto, "¿Se actualiza el Histórico de puzzles?");
        EXPECT_EQ(mensajes[1].ayuda, 2161);
        EXPECT_FALSE(progreso.CronometroActivo);
        EXPECT_TRUE(progreso.PuzzleResuelto);
        EXPECT_FALSE(progreso.PasaraHistorico);
        EXPECT_FALSE(gesto.SoltandoPieza);
    }
}

TEST_F(EnLaMesa, OrdenandoAManoNoSeCompleta) {
    Deslizantes(3);
    Pic_Trabajo_MouseDown(1, 0, float(puzzle.Piezas[8].X + 5), float(puzzle.Piezas[8].Y + 5));
    Pic_Trabajo_MouseUp(1, 0, 0, 0);
    modos.OrdenandoDeslizantes = true;
    Pic_Trabajo_MouseDown(1, 0, float(puzzle.Piezas[8].X + 5), float(puzzle.Piezas[8].Y + 5));
    Pic_Trabajo_MouseUp(1, 0, 0, 0);
    EXPECT_EQ(progreso.PiezasColocadas, 8);
    EXPECT_TRUE(mensajes.empty());
    EXPECT_FALSE(progreso.PuzzleResuelto);
}

// A drag no release ends (the program closes meanwhile) puts the piece back
// where it was picked; a slide keeps its new place and is recorded.
TEST_F(EnLaMesa, UnArrastreSinSueltaDevuelveLaPieza) {
    Moviles(0, 4);
    Pon(6, 500, 350);
    DibujaTodasPiezas(1);
    Pic_Trabajo_MouseMove(0, 0, 510, 360);
    Pic_Trabajo_MouseDown(1, 0, 510, 360);
    Pic_Trabajo_MouseMove(1, 0, -200, -100);  // far past the table's corner
    TerminaArrastre();
    EXPECT_FALSE(gesto.Arrastrando);
    EXPECT_EQ(Lugar(6), std::make_pair(500, 350));
    EXPECT_EQ(grabadora.PosGrabacion, 0);

    Deslizantes(3);
    Pic_Trabajo_MouseDown(1, 0, float(puzzle.Piezas[8].X + 5), float(puzzle.Piezas[8].Y + 5));
    TerminaArrastre();
    EXPECT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(Lugar(8), std::make_pair(grabadora.Grabacion[1].XDespues, grabadora.Grabacion[1].YDespues));
}

// In the Tangram a drop onto another piece is pushed off it and glued to
// nothing; a drop near one, glued.
TEST_F(EnLaMesa, ElTangramEmpujaYPegaAlSoltar) {
    Tangram(ModoTangram::Diseno);
    const Pieza& seis = puzzle.Piezas[6];
    Arrastra(6, puzzle.Piezas[5].X + 30 - seis.X, puzzle.Piezas[5].Y - seis.Y);  // onto piece 5
    EXPECT_GE(modos.IntentosDesolape, 1);
    EXPECT_FALSE(SeSolapan(6, 0, 0, 5));
}

// A large triangle dropped near its twin's place: the one move applied is
// the one recorded, taking that place and exchanging the twins' targets;
// undone, the piece goes back, to no place, and the targets stay as they
// are: which twin owns which place is told by where the twins lie.
TEST_F(EnLaMesa, LaCaidaEnElSitioDeLaGemelaEsUnSoloMovimiento) {
    Tangram();
    DibujaTodasPiezas(1);
    const Pieza uno = puzzle.Piezas[1], dos = puzzle.Piezas[2];
    const PuntoTangram semilla = CalculaSemillaTangram(1, uno.Giro, uno.Volteo);
    const float x = float(uno.X + semilla.x), y = float(uno.Y + semilla.y);
    const float dx = float(dos.XFinal + 3 - uno.X), dy = float(dos.YFinal + 2 - uno.Y);
    Pic_Trabajo_MouseMove(0, 0, x, y);
    Pic_Trabajo_MouseDown(1, 0, x, y);
    Pic_Trabajo_MouseMove(1, 0, x + dx, y + dy);
    Pic_Trabajo_MouseUp(1, 0, x + dx, y + dy);
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    const Movimiento m = grabadora.Grabacion[1];
    EXPECT_EQ(m.NumPieza, 1);
    EXPECT_EQ(std::make_pair(m.XAntes, m.YAntes), std::make_pair(uno.X, uno.Y));
    EXPECT_EQ(std::make_pair(m.XDespues, m.YDespues), std::make_pair(dos.XFinal, dos.YFinal));
    EXPECT_EQ(Lugar(1), std::make_pair(dos.XFinal, dos.YFinal));
    EXPECT_EQ(puzzle.Piezas[2].XFinal, uno.XFinal);
    EXPECT_TRUE(EstaPiezaBien(1));
    ASSERT_TRUE(ReproduceMovimiento(Sentido::Atras));
    EXPECT_EQ(Lugar(1), std::make_pair(uno.X, uno.Y));
    EXPECT_EQ(std::make_pair(puzzle.Piezas[1].XFinal, puzzle.Piezas[1].YFinal), std::make_pair(dos.XFinal, dos.YFinal));
    EXPECT_EQ(std::make_pair(puzzle.Piezas[2].XFinal, puzzle.Piezas[2].YFinal), std::make_pair(uno.XFinal, uno.YFinal));
}

}  // namespace
}  // namespace tanif
