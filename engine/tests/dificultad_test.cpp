// The difficulty rating of the three games, from worked examples.
#include "engine/dificultad.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/reglas.h"
#include "platform/raster/surface.h"

namespace tanif {
namespace {

class Dificultad : public ::testing::Test {
protected:
    void SetUp() override { ReiniciaEstado(); }
};

TEST_F(Dificultad, PiezasMoviles) {
    struct Caso {
        int ancho, alto, forma, piezasPorCelda, numPiezas, atraccion;
        bool giro;
        float esperado;
    } casos[] = {
        {100, 100, 0, 1, 25, 20, true, 51.60f},  {60, 60, 0, 1, 100, 20, true, 59.52f},
        {33, 32, 3, 4, 400, 0, true, 85.22f},     // 80.40 before the shape factor
        {101, 100, 7, 2, 50, 20, false, 44.38f},  // 38.93 before the shape factor
        {10, 10, 7, 2, 900, 0, true, 99.9f},      // 100 or more is kept below 100
    };
    for (const auto& c : casos) {
        juego.JuegoActual = kPiezasMoviles;
        geometria.AnchoCasilla = c.ancho;
        geometria.AltoCasilla = c.alto;
        juego.FormaPiezas = c.forma;
        ASSERT_EQ(Forma().PiezasPorCelda, c.piezasPorCelda);
        geometria.NumPiezas = c.numPiezas;
        juego.FactorAtraccion = c.atraccion;
        juego.GiroPiezas = c.giro;
        CalculaDificultad();
        EXPECT_NEAR(progreso.Dificultad, c.esperado, 0.005) << c.ancho << " x " << c.alto;
    }
}

TEST_F(Dificultad, Deslizantes) {
    std::vector<int> resuelto3 = {1, 2, 3, 4, 5, 6, 7, 8, 0};
    // Tiles 1 and 6, 2 and 4 exchanged: 3 + 2 + 2 + 3 = 10 cells.
    std::vector<int> distancia10 = {6, 4, 3, 2, 5, 1, 7, 8, 0};
    // The solved 8 x 8 board turned half round: 512 cells less the 14 of the
    // hole's cell, so S = 498.
    std::vector<int> girado8(64);
    std::iota(girado8.rbegin(), girado8.rend() - 1, 1);  // cell 1 keeps the hole
    struct Caso {
        int lado;
        std::vector<int> celdas;
        int fondo;
        float esperado;
    } casos[] = {
        {3, resuelto3, 2, 6.67f},
        {3, distancia10, 2, 23.33f},
        {3, resuelto3, 3, 11.67f},
        {8, girado8, 1, 92.13f},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(ColocaTableroDeslizantes(c.lado, c.celdas));
        juego.TipoFondo = c.fondo;
        CalculaDificultad();
        EXPECT_NEAR(progreso.Dificultad, c.esperado, 0.005) << c.lado << " / " << c.fondo;
    }
}

TEST_F(Dificultad, TangramCuentaLaSiluetaCadaDosPixeles) {
    juego.JuegoActual = kTangram;
    juego.ColorContraste = 0x0000FF;
    geometria.OrigenX = 10;
    geometria.OrigenY = 20;
    geometria.AnchoPuzzle = 20;
    geometria.AltoPuzzle = 10;
    raster::Surface silueta(60, 60, 0xFFFFFF);

    juego.FactorAtraccion = 100;
    CalculaDificultad(silueta);
    EXPECT_FLOAT_EQ(progreso.Dificultad, 0.1f);  // no silhouette, full attraction

    // The left half of the box, plus pixels between the samples and outside
    // the box, which do not count.
    silueta.filledBox(10, 20, 19, 29, 0x0000FF);
    silueta.pset(21, 21, 0x0000FF);
    silueta.pset(8, 20, 0x0000FF);
    juego.FactorAtraccion = 50;
    CalculaDificultad(silueta);
    EXPECT_NEAR(progreso.Dificultad, (50 + 50) / 2.0f, 1e-4);
}

}  // namespace
}  // namespace tanif
