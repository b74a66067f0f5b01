// A move applied either way puts its piece, and on a board with a hole the
// hole, where the move says; a Tangram twin it leaves on its twin's place
// takes that place; made, a move is also recorded.
#include "engine/movimiento.h"

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

#include "engine/deslizantes.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/tablas.h"

namespace tanif {
namespace {

class Movimientos : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        ASSERT_TRUE(ColocaTableroDeslizantes(3, {1, 2, 3, 4, 5, 6, 7, 8, 0}));
        ReiniciaPartida();
    }
};

// Tile 8 into the hole and back: the hole follows, and a slide undone is the
// board it started from.
TEST_F(Movimientos, UnDeslizamientoLlevaElHuecoYSeDeshace) {
    const auto piezas = puzzle.Piezas;
    const int huecoX = geometria.HuecoX, huecoY = geometria.HuecoY;
    const Movimiento m = DeslizamientoAlHueco(8);
    AplicaMovimiento(m);
    EXPECT_EQ(puzzle.Piezas[8].X, huecoX);
    EXPECT_EQ(puzzle.Piezas[8].Y, huecoY);
    EXPECT_EQ(geometria.HuecoX, piezas[8].X);
    EXPECT_EQ(geometria.HuecoY, piezas[8].Y);
    AplicaMovimiento(m, Sentido::Atras);
    EXPECT_EQ(puzzle.Piezas, piezas);
    EXPECT_EQ(geometria.HuecoX, huecoX);
    EXPECT_EQ(geometria.HuecoY, huecoY);
}

// Off a board with a hole a move turns and mirrors its piece and leaves the
// hole alone; a move of no piece changes nothing.
TEST_F(Movimientos, UnGiroCambiaSoloSuPieza) {
    juego.JuegoActual = kTangram;
    geometria.HuecoX = 7, geometria.HuecoY = 9;
    const auto piezas = puzzle.Piezas;
    const Movimiento m{.NumPieza = 3,
                       .XAntes = piezas[3].X,
                       .YAntes = piezas[3].Y,
                       .XDespues = 40,
                       .YDespues = 30,
                       .GiroDespues = 5,
                       .VolteoDespues = 1};
    AplicaMovimiento(m);
    EXPECT_EQ(puzzle.Piezas[3].Giro, 5);
    EXPECT_EQ(puzzle.Piezas[3].Volteo, 1);
    EXPECT_EQ(puzzle.Piezas[3].X, 40);
    EXPECT_EQ(geometria.HuecoX, 7);
    AplicaMovimiento(m, Sentido::Atras);
    EXPECT_EQ(puzzle.Piezas, piezas);
    AplicaMovimiento({.NumPieza = 0, .XDespues = 99});
    AplicaMovimiento({.NumPieza = 99, .XDespues = 99});
    EXPECT_EQ(puzzle.Piezas, piezas);
}

// A move made is applied and recorded as it was built; the piece's place of
// the turn and mirror come with it.
TEST_F(Movimientos, HacerUnMovimientoLoGraba) {
    const Movimiento m = MovimientoASuSitio(8);
    EXPECT_EQ(m.XAntes, puzzle.Piezas[8].X);
    HazMovimiento(DeslizamientoAlHueco(8));
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(grabadora.Grabacion[1].NumPieza, 8);
    EXPECT_EQ(grabadora.Grabacion[1].XDespues, puzzle.Piezas[8].X);
    EXPECT_EQ(grabadora.Grabacion[1].XAntes, geometria.HuecoX);
}

// A Tangram piece being solved that a move leaves exactly on its twin's
// place, turned as that place wants it, takes that place and the twin its
// own, whichever way the move is applied; anywhere else the targets stay.
TEST_F(Movimientos, UnaGemelaEnElSitioDeLaOtraLoToma) {
    struct Caso {
        const char* nombre;
        int pieza, x, y, giro;
        ModoTangram modo;
        Sentido sentido;
        bool cambia;
    };
    // Places: 1 at (10, 20) turned 3, 2 at (150, 20) turned 5, 4 at
    // (300, 20) turned 1, 5 at (400, 20) turned 7.
    const Caso casos[] = {
        {"onto the twin's place", 1, 150, 20, 5, ModoTangram::Resolucion, Sentido::Adelante, true},
        {"undone onto the twin's place", 1, 150, 20, 5, ModoTangram::Resolucion, Sentido::Atras, true},
        {"a small triangle", 4, 400, 20, 7, ModoTangram::Resolucion, Sentido::Adelante, true},
        {"turned as its own place", 1, 150, 20, 3, ModoTangram::Resolucion, Sentido::Adelante, false},
        {"a pixel off", 1, 151, 20, 5, ModoTangram::Resolucion, Sentido::Adelante, false},
        {"onto its own place", 1, 10, 20, 3, ModoTangram::Resolucion, Sentido::Adelante, false},
        {"a piece with no twin", 3, 150, 20, 5, ModoTangram::Resolucion, Sentido::Adelante, false},
        {"while designing", 1, 150, 20, 5, ModoTangram::Diseno, Sentido::Adelante, false},
    };
    for (const Caso& c : casos) {
        juego.JuegoActual = kTangram;
        juego.ModoTangram = c.modo;
        geometria.NumPiezas = 7;
        puzzle.Piezas.assign(8, Pieza{.X = 500, .Y = 400});
        const int lugar[8][3] = {{0, 0, 0},    {10, 20, 3},  {150, 20, 5}, {600, 20, 0},
                                 {300, 20, 1}, {400, 20, 7}, {700, 20, 0}, {700, 200, 0}};
        for (int p = 1; p <= 7; ++p) {
            Pieza& q = puzzle.Piezas[std::size_t(p)];
            q.XFinal = lugar[p][0], q.YFinal = lugar[p][1], q.GiroFinal = lugar[p][2];
        }
        const auto antes = puzzle.Piezas;
        Movimiento m{
            .NumPieza = c.pieza, .XAntes = 500, .YAntes = 400, .XDespues = c.x, .YDespues = c.y, .GiroDespues = c.giro};
        if (c.sentido == Sentido::Atras) {
            std::swap(m.XAntes, m.XDespues), std::swap(m.YAntes, m.YDespues), std::swap(m.GiroAntes, m.GiroDespues);
        }
        AplicaMovimiento(m, c.sentido);
        const int gemela = tablas.PiezaGemela[std::size_t(c.pieza)];
        const Pieza& p = puzzle.Piezas[std::size_t(c.pieza)];
        EXPECT_EQ(std::make_pair(p.X, p.Y), std::make_pair(c.x, c.y)) << c.nombre;
        if (c.cambia) {
            const Pieza& g = puzzle.Piezas[std::size_t(gemela)];
            EXPECT_EQ(std::make_tuple(p.XFinal, p.YFinal, p.GiroFinal),
                      std::make_tuple(antes[gemela].XFinal, antes[gemela].YFinal, antes[gemela].GiroFinal))
                << c.nombre;
            EXPECT_EQ(std::make_tuple(g.XFinal, g.YFinal, g.GiroFinal),
                      std::make_tuple(antes[c.pieza].XFinal, antes[c.pieza].YFinal, antes[c.pieza].GiroFinal))
                << c.nombre;
            EXPECT_TRUE(EstaPiezaBien(c.pieza)) << c.nombre;
        } else {
            for (int q = 1; q <= 7; ++q)
                EXPECT_EQ(std::make_pair(puzzle.Piezas[std::size_t(q)].XFinal, puzzle.Piezas[std::size_t(q)].YFinal),
                          std::make_pair(antes[q].XFinal, antes[q].YFinal))
                    << c.nombre << ", piece " << q;
        }
    }
}

}  // namespace
}  // namespace tanif
