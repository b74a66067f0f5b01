// The move recorder: recording, its growth and cap, replay both ways on the
// model, and the remote's switch with the chronometer.
#include "engine/grabadora.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/geometria.h"

namespace tanif {
namespace {

// Notes what the recorder asks of the table; the model moves all the same.
class MesaAnotada : public MesaGrabadora {
public:
    std::vector<std::string> llamadas;
    void DibujaDesplazamiento(int, int, int, int, int P) override {
        llamadas.push_back("desliza " + std::to_string(P));
    }
    void QuitaPiezaDeImagen(int P) override { llamadas.push_back("quita " + std::to_string(P)); }
    void DibujaPiezaEnImagen(int P) override { llamadas.push_back("dibuja " + std::to_string(P)); }
    void Sonido(ModoSonido, Son Numero) override { llamadas.push_back("sonido " + std::to_string(int(Numero))); }
    void Retardar(int Pausa) override { llamadas.push_back("retardo " + std::to_string(Pausa)); }
    void PintaInterruptor(bool encendido, bool refresca) override {
        llamadas.push_back(std::string("interruptor ") + (encendido ? "on" : "off") + (refresca ? " refresca" : ""));
    }
    void PunteroNormal() override { llamadas.push_back("puntero"); }
};

class GrabadoraDeMovimientos : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        ConectaMesaGrabadora(&mesa);
        ASSERT_TRUE(ColocaTableroDeslizantes(3, {1, 2, 3, 4, 5, 6, 7, 8, 0}));
        ReiniciaPartida();
    }
    void TearDown() override { ConectaMesaGrabadora(nullptr); }

    // A slide as the table makes it: raise the tile, move it and record it.
    void Desliza(int pieza) {
        SubePiezaAlFrente(BuscaPosicionOrden(pieza));
        CalculaDireccionHueco(pieza);
        ASSERT_NE(deslizantes.DireccionHueco, kNoSeMueve);
        HazMovimiento(DeslizamientoAlHueco(pieza));
    }

    // A walk of the hole that never steps straight back.
    void Paseo(int pasos) {
        int anterior = 0;
        for (int i = 0; i < pasos; ++i) {
            BuscaPiezasMovibles();
            int t = deslizantes.PiezasMovibles[1 + i % deslizantes.NumMovibles];
            if (t == anterior) t = deslizantes.PiezasMovibles[1 + (i + 1) % deslizantes.NumMovibles];
            Desliza(t);
            anterior = t;
        }
    }

    MesaAnotada mesa;
};

TEST_F(GrabadoraDeMovimientos, ReiniciaPartidaEmpiezaDeCero) {
    grabadora.PosGrabacion = 7;
    progreso.SegundosJuego = 99;
    progreso.PuzzleResuelto = true;
    progreso.PasaraHistorico = false;
    progreso.CronometroActivo = false;
    ReiniciaPartida();
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    EXPECT_EQ(grabadora.Grabacion.size(), std::size_t(kCrecimientoGrabacion + 1));
    EXPECT_EQ(progreso.SegundosJuego, 0);
    EXPECT_FALSE(progreso.PuzzleResuelto);
    EXPECT_TRUE(progreso.PasaraHistorico);
    EXPECT_TRUE(progreso.CronometroActivo);
}

// A game longer than the recording's first room (100 moves) replays whole:
// all the way back to the board it started from, and forwards again to the
// board on the table.
TEST_F(GrabadoraDeMovimientos, UnaPartidaLargaSeReproduceEntera) {
    const auto inicio = puzzle.Piezas;
    Paseo(250);
    const auto piezas = puzzle.Piezas;
    const auto orden = puzzle.OrdenPiezas;
    ASSERT_EQ(grabadora.PosGrabacion, 250);
    EnciendeGrabadora();
    for (int i = 0; i < 250; ++i) ASSERT_TRUE(ReproduceMovimiento(Sentido::Atras)) << i;
    EXPECT_FALSE(ReproduceMovimiento(Sentido::Atras));
    EXPECT_EQ(puzzle.Piezas, inicio);
    for (int i = 0; i < 250; ++i) ASSERT_TRUE(ReproduceMovimiento(Sentido::Adelante)) << i;
    EXPECT_FALSE(ReproduceMovimiento(Sentido::Adelante));
    EXPECT_EQ(puzzle.Piezas, piezas);
    EXPECT_EQ(puzzle.OrdenPiezas, orden);
}

TEST_F(GrabadoraDeMovimientos, LlenaOlvidaElMasAntiguo) {
    const int total = kMaxMovimientosGrabados + 5;
    for (int n = 1; n <= total; ++n) GrabaMovimiento({.XAntes = n});
    EXPECT_EQ(grabadora.PosGrabacion, kMaxMovimientosGrabados);
    EXPECT_EQ(grabadora.Grabacion[1].XAntes, 6);
    EXPECT_EQ(grabadora.Grabacion[kMaxMovimientosGrabados].XAntes, total);
    EXPECT_GT(int(grabadora.Grabacion.size()), kMaxMovimientosGrabados);
}

TEST_F(GrabadoraDeMovimientos, AtrasYAdelanteDevuelvenElTablero) {
    Paseo(12);
    const auto piezas = puzzle.Piezas;
    const auto orden = puzzle.OrdenPiezas;
    const int huecoX = geometria.HuecoX, huecoY = geometria.HuecoY;
    const int n = grabadora.PosGrabacion;
    ASSERT_EQ(n, 12);
    EnciendeGrabadora();
    for (int k = 1; k <= n; ++k) {
        for (int i = 0; i < k; ++i) ASSERT_TRUE(ReproduceMovimiento(Sentido::Atras));
        EXPECT_EQ(grabadora.PosGrabacion, n - k);
        EXPECT_TRUE(TieneSolucion());
        for (int i = 0; i < k; ++i) ASSERT_TRUE(ReproduceMovimiento(Sentido::Adelante));
        EXPECT_EQ(puzzle.Piezas, piezas) << k;
        EXPECT_EQ(puzzle.OrdenPiezas, orden) << k;
        EXPECT_EQ(geometria.HuecoX, huecoX);
        EXPECT_EQ(geometria.HuecoY, huecoY);
    }
    // All the way back is the board the game started with.
    for (int i = 0; i < n; ++i) ASSERT_TRUE(ReproduceMovimiento(Sentido::Atras));
    EXPECT_EQ(CalculaCasilla(geometria.HuecoX, geometria.HuecoY), 9);
    EXPECT_FALSE(ReproduceMovimiento(Sentido::Atras));  // nothing before move 1
}

TEST_F(GrabadoraDeMovimientos, DeshacerLaJugadaFinalSaleDelEstadoResuelto) {
    Desliza(8);
    Desliza(8);  // back home: the board is solved
    progreso.PuzzleResuelto = true;
    EnciendeGrabadora();
    ReproduceMovimiento(Sentido::Atras);
    EXPECT_FALSE(progreso.PuzzleResuelto);
    ReproduceMovimiento(Sentido::Adelante);
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_EQ(progreso.PiezasColocadas, geometria.NumPiezas);
}

TEST_F(GrabadoraDeMovimientos, UnGiroSaltaSinDeslizarYConservaElOrden) {
    juego.JuegoActual = kPiezasMoviles;
    puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7, 8};
    // Piece 3 turned and moved; the move is its own wherever it lies in the stacking order.
    const Movimiento giro{.NumPieza = 3, .XAntes = 10, .YAntes = 20, .XDespues = 30, .YDespues = 40, .GiroDespues = 1};
    GrabaMovimiento(giro);
    EXPECT_EQ(grabadora.Grabacion[1], giro);
    puzzle.Piezas[3].X = 30, puzzle.Piezas[3].Y = 40, puzzle.Piezas[3].Giro = 1;
    EnciendeGrabadora();
    mesa.llamadas.clear();
    ReproduceMovimiento(Sentido::Atras);
    EXPECT_EQ(mesa.llamadas, (std::vector<std::string>{"quita 3", "dibuja 3"}));
    EXPECT_EQ(puzzle.Piezas[3].X, 10);
    EXPECT_EQ(puzzle.Piezas[3].Y, 20);
    EXPECT_EQ(puzzle.Piezas[3].Giro, 0);
    EXPECT_EQ(puzzle.OrdenPiezas, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
    ReproduceMovimiento(Sentido::Adelante);
    EXPECT_EQ(puzzle.Piezas[3].Giro, 1);
    EXPECT_EQ(puzzle.Piezas[3].X, 30);
}

TEST_F(GrabadoraDeMovimientos, ElMandoGuardaElCronometro) {
    Desliza(8);
    for (bool enMarcha : {false, true}) {
        progreso.CronometroActivo = enMarcha;
        mesa.llamadas.clear();
        EnciendeGrabadora();
        EXPECT_TRUE(grabadora.GrabadoraEncendida);
        EXPECT_FALSE(progreso.CronometroActivo);
        EXPECT_EQ(grabadora.PosFinGrabacion, grabadora.PosGrabacion);
        ApagaGrabadora();
        EXPECT_FALSE(grabadora.GrabadoraEncendida);
        EXPECT_EQ(progreso.CronometroActivo, enMarcha);
        EXPECT_EQ(mesa.llamadas, (std::vector<std::string>{"interruptor on refresca", "sonido 6", "interruptor off",
                                                           "sonido 7", "retardo 10", "puntero"}));
    }
}

// The remote switched off over a board its replay left solved does not
// start the time that ran before: a solved puzzle counts none.
TEST_F(GrabadoraDeMovimientos, ElMandoNoArrancaElCronometroDeUnPuzzleResuelto) {
    Desliza(8);
    Desliza(8);  // back home: the board is solved
    progreso.CronometroActivo = true;
    EnciendeGrabadora();
    ReproduceMovimiento(Sentido::Atras);
    ReproduceMovimiento(Sentido::Adelante);
    ASSERT_TRUE(progreso.PuzzleResuelto);
    ApagaGrabadora();
    EXPECT_FALSE(progreso.CronometroActivo);
}

TEST_F(GrabadoraDeMovimientos, RestaurarTrasDosPasosAtrasSigueDesdeAhi) {
    for (int t : {8, 5, 4, 7}) Desliza(t);
    EnciendeGrabadora();
    ReproduceMovimiento(Sentido::Atras);
    ReproduceMovimiento(Sentido::Atras);
    ApagaGrabadora();
    EXPECT_EQ(grabadora.PosGrabacion, 2);
    Desliza(4);
    EXPECT_EQ(grabadora.PosGrabacion, 3);
    EXPECT_EQ(grabadora.Grabacion[3].NumPieza, 4);
    // The recording ends at the board on the table: the old fourth move is gone.
    EnciendeGrabadora();
    EXPECT_FALSE(ReproduceMovimiento(Sentido::Adelante));
    for (int i = 0; i < 3; ++i) ReproduceMovimiento(Sentido::Atras);
    EXPECT_EQ(CalculaCasilla(geometria.HuecoX, geometria.HuecoY), 9);
}

}  // namespace
}  // namespace tanif
