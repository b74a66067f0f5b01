// Every place play can give a piece must survive a save and a load: the
// ordering lays the lower-half triangles above the table's top edge, and a
// drop at the table's corner leaves half a piece hanging off it.
#include <gtest/gtest.h>

#include "engine/geometria.h"
#include "engine/ordenar.h"
#include "engine/preparacion.h"
#include "engine/tests/preparacion_apoyo.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace tanif {
namespace {

class Posiciones : public prueba::ConTablero {};

// The running game, saved and read back: every piece and recorded move
// comes back where it was.
void GuardaYLee() {
    const PartidaGuardada antes = CapturaPartida();
    std::string motivo;
    const auto lineas = EmpaquetaPartida(antes, motivo);
    ASSERT_TRUE(lineas) << motivo;
    const auto leida = DecodificaPartida(*lineas, motivo);
    ASSERT_TRUE(leida) << motivo;
    for (int i = 1; i <= antes.NumPiezas; ++i) EXPECT_EQ(leida->Piezas[i], antes.Piezas[i]) << i;
    for (int j = 1; j <= antes.PosGrabacion; ++j) EXPECT_EQ(leida->Grabacion[j], antes.Grabacion[j]) << j;
    EXPECT_EQ(EmpaquetaPartida(*leida, motivo), lineas);
}

TEST_F(Posiciones, OrderedTrianglesAndAPieceHangingOffTheCornerAreSavedAndReadBack) {
    Moviles(3, 4);  // "Triángulos", 64 pieces in cells of 159 x 120
    ImagenMoviles(640, 480);
    // The shuffle is random: now and then it leaves no lower-half triangle
    // for the ordering to lift above the top edge, so deal again.
    int arriba = 0;
    for (int intento = 0; intento < 20 && arriba == 0; ++intento) {
        PreparaJuego(true);
        modos.OrdenandoPiezas = true;
        OrdenaPiezas();
        for (int i = 1; i <= geometria.NumPiezas; ++i) arriba += puzzle.Piezas[i].Y < 0;
    }
    ASSERT_GT(arriba, 0);  // the ordering did put triangles above the top edge
    GuardaYLee();

    // Half of a piece's box off the table's top-left corner: as far as the
    // keep-inside rule lets a piece hang.
    Pieza& p = puzzle.Piezas[1];
    p.X = geometria.MargenX - geometria.AnchoPieza / 2;
    p.Y = geometria.MargenY - geometria.AltoPieza / 2;
    GuardaYLee();
}

}  // namespace
}  // namespace tanif
