// The one reset of the running game: every object the engine and the
// services change comes back to its initial value.
#include "engine/estado.h"

#include <gtest/gtest.h>

#include "engine/grabadora.h"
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
    modos.Barajando = true;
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
    EXPECT_FALSE(modos.Barajando);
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
    // The twin table and the names are there before any start-up ran.
    EXPECT_EQ(tablas.PiezaGemela[1], 2);
    EXPECT_EQ(tablas.NombresFormas[3], "Triángulos");
}

}  // namespace
}  // namespace tanif
