// A move applied either way puts its piece, and on a board with a hole the
// hole, where the move says; made, it is also recorded.
#include "engine/movimiento.h"

#include <gtest/gtest.h>

#include "engine/deslizantes.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"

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

}  // namespace
}  // namespace tanif
