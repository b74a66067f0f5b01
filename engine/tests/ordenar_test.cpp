/*
 * Tests how pieces not yet in place are sorted out to the side of the board. It covers how many
 * slots a column gets and how far apart they lie, where each moved piece lands, that every move is
 * recorded, that switching the mode off stops the sort, and that Tangram pieces keep their turns.
 * Each test lays out a game with Moviles, ImagenMoviles and PreparaJuego. Coloca then puts chosen
 * pieces in place, and Ordena runs the sort with its mode flag raised.
 */
#include "engine/ordenar.h"

#include "engine/barajar.h"
#include "engine/cronometro.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/tests/preparacion_apoyo.h"

namespace tanif {
namespace {

class Ordenar : public prueba::ConTablero {
protected:
    // Puts pieces in place (raised to the top, as a player would have) and
    // recounts.
    static void Coloca(std::initializer_list<int> piezas) {
        for (int n : piezas) {
            Pieza& p = puzzle.Piezas[n];
            // Turn and mirror are copied with the position, because a turned piece at its spot
            // does not count as in place; the recount afterwards keeps the placed count in step.
            p.X = p.XFinal, p.Y = p.YFinal, p.Giro = p.GiroFinal, p.Volteo = p.VolteoFinal;
            SubePiezaAlFrente(BuscaPosicionOrden(n));
        }
        CuentaPiezasColocadas();
    }
    void Ordena() {
        // The flag is raised first: the sort clears it when done, and clearing it from outside
        // stops the sort early.
        modos.OrdenandoPiezas = true;
        OrdenaPiezas();
    }
};

TEST_F(Ordenar, HuecosYFactorDeSeparacion) {
    // Slots per column are the square root of the count plus three, truncated: 0 gives 3, 100
    // gives 13. The factor is space over slots over piece size, capped at 1.1: 700 / 8 / 60 = 1.46
    // becomes 1.1.
    EXPECT_EQ(HuecosOrdenacion(30), 8);  // sqrt(30) + 3 = 8.48
    EXPECT_EQ(HuecosOrdenacion(0), 3);
    EXPECT_EQ(HuecosOrdenacion(100), 13);
    EXPECT_FLOAT_EQ(FactorOrdenacion(700, 8, 60), 1.1f);  // 1.46 capped
    EXPECT_FLOAT_EQ(FactorOrdenacion(700, 8, 100), 0.875f);
    EXPECT_FLOAT_EQ(FactorOrdenacion(659, 13, 128), 659.0f / 13.0f / 128.0f);
}

TEST_F(Ordenar, PiezasPendientesVanALosLadosYQuedanGrabadas) {
    for (int forma : {0, 2, 3}) {
        SCOPED_TRACE(forma);
        Moviles(forma, 4);
        ImagenMoviles(forma == 3 ? 316 : 320, 240);
        PreparaJuego(true);
        Coloca({1, 2, 3});
        const int N = geometria.NumPiezas;
        const Pieza enSuSitio = puzzle.Piezas[2];
        Ordena();
        EXPECT_FALSE(modos.OrdenandoPiezas);
        // Each of the N - 3 pending pieces is moved and recorded once; piece 2, already placed, is
        // untouched.
        EXPECT_EQ(grabadora.PosGrabacion, N - 3);
        EXPECT_EQ(puzzle.Piezas[2], enSuSitio);
        // The pieces in place lie below every moved one.
        for (int k = N - 2; k <= N; ++k) EXPECT_TRUE(EstaPiezaBien(puzzle.OrdenPiezas[k])) << k;
        // Each move records the piece's turn on both sides and lands where
        // the piece now lies.
        for (int i = 1; i <= grabadora.PosGrabacion; ++i) {
            const Movimiento& mv = grabadora.Grabacion[i];
            const Pieza& p = puzzle.Piezas[mv.NumPieza];
            EXPECT_EQ(mv.XDespues, p.X);
            EXPECT_EQ(mv.YDespues, p.Y);
            EXPECT_EQ(mv.GiroAntes, mv.GiroDespues);
            // Every piece ends left of the button column and on the table.
            EXPECT_LE(p.X - geometria.MargenX + CalculaAnchoPieza(mv.NumPieza, p.Giro, 0), m.Pic_Botonera.left());
            EXPECT_GE(p.Y + geometria.AltoPieza, 0);
            EXPECT_LE(p.Y, m.Pic_Trabajo.height());
        }
        // Afterwards the work surface shows the default pointer, and the remembered previous
        // cursor is the hourglass.
        EXPECT_EQ(m.Pic_Trabajo.mousePointer(), raster::kPointerDefault);
        EXPECT_EQ(traslado.CursorAnterior, raster::kPointerHourglass);
    }
}

TEST_F(Ordenar, PrimeraColumnaBajaJuntoALaBotonera) {
    Moviles(0, 3);
    ImagenMoviles(240, 180);  // cells 80 x 60, 9 pieces: 6 slots, e = 1.37 capped to 1.1
    PreparaJuego(true);
    Ordena();
    // The first column sits one cell width left of the button column, and the first three moves
    // fill it downward from y 0.
    const int x = m.Pic_Botonera.left() - 80;
    for (int i = 1; i <= 3; ++i) {
        const Movimiento& mv = grabadora.Grabacion[i];
        EXPECT_EQ(mv.XDespues, x);
        EXPECT_EQ(mv.YDespues, (i - 1) * 66);  // Int(60 x 1.1)
    }
}

TEST_F(Ordenar, ApagarElModoDetieneTrasLaPiezaEnVuelo) {
    Moviles(0, 4);
    ImagenMoviles(320, 240);
    PreparaJuego(true);
    int examinadas = 0;
    // The hook runs for each piece examined, and the third call clears the mode. Exactly three
    // moves are recorded, so the piece already on its way lands before the sort stops.
    m.alDejarCorrer = [&] {
        if (++examinadas == 3) modos.OrdenandoPiezas = false;
    };
    Ordena();
    EXPECT_EQ(examinadas, 3);
    EXPECT_EQ(grabadora.PosGrabacion, 3);
    EXPECT_FALSE(modos.OrdenandoPiezas);
}

TEST_F(Ordenar, TodoEnSuSitioNoMueveNada) {
    Moviles(0, 3);
    ImagenMoviles(300, 240);
    PreparaJuego(true);
    // Pieces are placed one call at a time; with none pending, the sort records nothing and still
    // clears its mode.
    for (int n = 1; n <= 9; ++n) Coloca({n});
    const Puzzle antes = puzzle;
    Ordena();
    EXPECT_EQ(puzzle.Piezas, antes.Piezas);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    EXPECT_FALSE(modos.OrdenandoPiezas);
}

TEST_F(Ordenar, TangramEnColumnasQueConservanGiros) {
    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Diseno;
    PreparaJuego(true);
    for (int k = 1; k <= 7; ++k) {
        Pieza& p = puzzle.Piezas[k];
        // Each piece gets a different turn and piece 7 is mirrored; XFinal 500 keeps all seven out
        // of place.
        p.X = 30 + 10 * k, p.Y = 200, p.Giro = k, p.Volteo = k == 7;
        p.XFinal = 500;  // no piece is in place
    }
    const Puzzle antes = puzzle;
    Ordena();
    EXPECT_EQ(grabadora.PosGrabacion, 7);
    // Piece 1's right edge lies 20 pixels left of the button column, and any later piece starting
    // at OrigenY begins a new column.
    const int derecha = m.Pic_Botonera.left() - 20;
    int columnas = 1;
    for (int k = 1; k <= 7; ++k) {
        const Pieza& p = puzzle.Piezas[k];
        EXPECT_EQ(p.Giro, antes.Piezas[k].Giro);
        EXPECT_EQ(p.Volteo, antes.Piezas[k].Volteo);
        EXPECT_LE(p.Y + CalculaAltoPieza(k, p.Giro, p.Volteo), geometria.AltoPantalla);
        if (k == 1) {
            EXPECT_EQ(p.X + CalculaAnchoPieza(k, p.Giro, p.Volteo), derecha);
        }
        if (k > 1 && p.Y == geometria.OrigenY) ++columnas;
    }
    EXPECT_GE(columnas, 2);  // seven turned pieces do not fit one 600-pixel column
}

}  // namespace
}  // namespace tanif
