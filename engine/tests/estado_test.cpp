// The one reset of the running game: every object the engine and the
// services change comes back to its initial value.
#include "engine/estado.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/grabadora.h"
#include "engine/tablas.h"
#include "services/estado_servicios.h"

namespace tanif {
namespace {

TEST(ReiniciaEstado, RestoresEveryObjectOfTheEngineAndTheServices) {
    MesaGrabadora mesa;
    juego.PiezasPorLado = 8;
    geometria.NumPiezas = 64;
    puzzle.Piezas.resize(65);
    progreso.PuzzleResuelto = true;
    grabadora.PosGrabacion = 3;
    ConectaMesaGrabadora(&mesa);
    modos.OrdenandoPiezas = true;
    traslado.PosX = 7;
    aspecto.AnchoMarco = 9;
    deslizantes.NumMovibles = 2;
    botonera.EstadoBotones[1] = kBotonNoUsable;
    sugerencias.SugerenciaActual = 5;
    regiones.RegionPieza = raster::Region::fromRect(0, 0, 10, 10);
    preferencias.VelocidadJuego = 100;
    cajaMensaje.RespuestaMensaje = true;

    ReiniciaEstado();

    EXPECT_EQ(juego.PiezasPorLado, Juego{}.PiezasPorLado);
    EXPECT_EQ(geometria.NumPiezas, 0);
    EXPECT_TRUE(puzzle.Piezas.empty());
    EXPECT_FALSE(progreso.PuzzleResuelto);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    EXPECT_EQ(grabadora.Mesa, nullptr);  // replays draw nothing until a table connects again
    EXPECT_FALSE(modos.OrdenandoPiezas);
    EXPECT_EQ(traslado.PosX, 0);
    EXPECT_EQ(aspecto.AnchoMarco, 0);
    EXPECT_EQ(deslizantes.NumMovibles, 0);
    EXPECT_EQ(botonera.EstadoBotones[1], 0);
    EXPECT_EQ(sugerencias.SugerenciaActual, 0);
    EXPECT_TRUE(regiones.RegionPieza.empty());
    EXPECT_EQ(preferencias.VelocidadJuego, Preferencias{}.VelocidadJuego);
    EXPECT_FALSE(cajaMensaje.RespuestaMensaje);
}

TEST(Tablas, AreBuiltOnceAndNeedNoStartUp) {
    // Before any start-up ran, every shape has its name and the twins are
    // there, each the twin of its own twin.
    for (const std::string& nombre : tablas.NombresFormas) EXPECT_FALSE(nombre.empty());
    int gemelas = 0;
    for (int p = 1; p <= 7; ++p) {
        const int g = tablas.PiezaGemela[std::size_t(p)];
        if (g == 0) continue;
        ++gemelas;
        EXPECT_NE(g, p);
        EXPECT_EQ(tablas.PiezaGemela[std::size_t(g)], p) << p;
    }
    EXPECT_GT(gemelas, 0);
}

}  // namespace
}  // namespace tanif
