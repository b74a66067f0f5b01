// The helps on the table: the tutor's blinks, the placed-pieces overlay and
// automatic solving of the three games, with what it records.
#include "table/ayudas.h"

#include <functional>
#include <tuple>

#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/tarea.h"
#include "shell/partida.h"
#include "table/gesto.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::ConPanel;
using prueba::Contestador;

class Ayudas : public ConPanel {
protected:
    // The first piece of the stacking order that is not in its place.
    int PiezaFueraDeSitio() const {
        for (std::size_t k = 1; k < puzzle.OrdenPiezas.size(); ++k)
            if (!EstaPiezaBien(puzzle.OrdenPiezas[k])) return puzzle.OrdenPiezas[k];
        return 0;
    }
    std::vector<Movimiento> Grabados() const {
        return {grabadora.Grabacion.begin() + 1, grabadora.Grabacion.begin() + grabadora.PosGrabacion + 1};
    }
    void Resuelve() {
        modos.Resolviendo = true;
        ResuelvePuzzle();
    }
};

raster::Color Invertido(raster::Color c) { return ~c & 0xFFFFFF; }

// Each of the three blinks shows the whole solution cell inverted on the
// table (a two-piece cell here), with the piece away and its sound.
TEST_F(Ayudas, TheTutorBlinksTheWholeCellThreeTimes) {
    Moviles(4, 3);
    const int p = PiezaFueraDeSitio();
    ASSERT_NE(p, 0);
    gesto.PiezaSeleccionada = p;
    modos.ModoTutor = true;
    progreso.PasaraHistorico = true;
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    const int x0 = q.XFinal, y0 = q.YFinal;
    const int x1 = x0 + geometria.AnchoCasilla, y1 = y0 + geometria.AltoCasilla;
    const raster::Picture antes = m.Pic_Imagen.image();
    int parpadeos = 0;
    oido.alSonar = [&](int n) {
        if (n != 55) return;
        ++parpadeos;
        const raster::Surface &t = m.Pic_Trabajo, &b = m.Pic_Imagen;
        for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x0, y1}, {x1, y1}, {(x0 + x1) / 2, (y0 + y1) / 2}})
            EXPECT_EQ(t.point(x, y), Invertido(b.point(x, y))) << x << "," << y;
        for (auto [x, y] : {std::pair{x0 - 1, y0}, {x1 + 1, y1}, {x0, y1 + 1}})
            EXPECT_EQ(t.point(x, y), b.point(x, y)) << x << "," << y;
    };
    TutorIndicando();
    EXPECT_EQ(parpadeos, 3);
    EXPECT_EQ(oido.sonidos, (std::vector<int>{55, 55, 55}));
    EXPECT_FALSE(modos.ModoTutor);
    EXPECT_FALSE(progreso.PasaraHistorico);
    EXPECT_EQ(m.Pic_Trabajo.drawMode(), raster::DrawMode::CopyPen);
    EXPECT_TRUE(m.Pic_Imagen.image() == antes);
    EXPECT_TRUE(m.Pic_Trabajo.image() == antes);
}

TEST_F(Ayudas, TheTangramTutorRebuildsTheTable) {
    Tangram();
    gesto.PiezaSeleccionada = 3;
    modos.ModoTutor = true;
    const raster::Picture antes = m.Pic_Imagen.image();
    TutorIndicando();
    EXPECT_EQ(oido.Cuenta(55), 3);
    EXPECT_FALSE(modos.ModoTutor);
    EXPECT_TRUE(m.Pic_Imagen.image() == antes);
}

// The hole in the first cell: each tile marked in its colour, the hole's
// cell left as it was.
TEST_F(Ayudas, TheOverlayOnASlidingBoard) {
    Deslizantes(3);
    const int w = geometria.AnchoCasilla, h = geometria.AltoCasilla;
    // Tiles 2..8 at home, tile 1 in the last cell, the hole in the first.
    ColocaEnCasa(2, 8);
    Pieza& uno = puzzle.Piezas[1];
    geometria.HuecoX = uno.XFinal, geometria.HuecoY = uno.YFinal;
    uno.X = puzzle.Piezas[8].XFinal + w, uno.Y = puzzle.Piezas[8].YFinal;
    DibujaTodasPiezas(1);
    const auto centro = [&](int x, int y) { return m.Pic_Trabajo.point(x + w / 2, y + h / 2); };
    const raster::Color hueco = centro(geometria.HuecoX, geometria.HuecoY);

    modos.MostrandoColocadas = true;
    MostrarPiezasBienoMal();
    for (int p = 1; p <= 8; ++p) {
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        EXPECT_EQ(centro(q.X, q.Y), p == 1 ? 0x0000FFu : 0x00FF00u) << p;
    }
    EXPECT_EQ(centro(geometria.HuecoX, geometria.HuecoY), hueco);
    modos.MostrandoColocadas = false;
    MostrarPiezasBienoMal();
    EXPECT_TRUE(m.Pic_Trabajo.image() == m.Pic_Imagen.image());
}

TEST_F(Ayudas, WithEveryPiecePlacedTheOverlayIsAllGreen) {
    Moviles(0, 3);
    for (std::size_t p = 1; p < puzzle.Piezas.size(); ++p) {
        Pieza& q = puzzle.Piezas[p];
        q.X = q.XFinal, q.Y = q.YFinal, q.Giro = q.GiroFinal;
    }
    DibujaTodasPiezas(1);
    const raster::Picture antes = m.Pic_Trabajo.image();
    modos.MostrandoColocadas = true;
    MostrarPiezasBienoMal();
    const int w = geometria.AnchoCasilla, h = geometria.AltoCasilla;
    for (std::size_t p = 1; p < puzzle.Piezas.size(); ++p)
        EXPECT_EQ(m.Pic_Trabajo.point(puzzle.Piezas[p].X + w / 2, puzzle.Piezas[p].Y + h / 2), 0x00FF00u) << p;
    modos.MostrandoColocadas = false;
    MostrarPiezasBienoMal();
    EXPECT_TRUE(m.Pic_Trabajo.image() == antes);
}

// Every misplaced piece turns once, straight to its solution's rotation,
// then glides home; the finished picture shows with no message and no
// completion sound.
TEST_F(Ayudas, SolvingMovingPiecesTurnsEachPieceOnceThenGlidesIt) {
    Moviles(0, 4, true);
    Contestador contestador;
    int fuera = 0, giradas = 0;
    for (std::size_t p = 1; p < puzzle.Piezas.size(); ++p) {
        if (!EstaPiezaBien(int(p))) ++fuera;
        if (!EstaPiezaBien(int(p)) && puzzle.Piezas[p].Giro != puzzle.Piezas[p].GiroFinal) ++giradas;
    }
    ASSERT_GT(giradas, 0);
    progreso.PasaraHistorico = true;
    Resuelve();
    const auto movimientos = Grabados();
    ASSERT_EQ(int(movimientos.size()), fuera + giradas);
    for (std::size_t k = 0; k < movimientos.size(); ++k) {
        const Movimiento& mv = movimientos[k];
        const Pieza& q = puzzle.Piezas[std::size_t(mv.NumPieza)];
        if (mv.GiroAntes != mv.GiroDespues) {
            EXPECT_EQ(mv.GiroDespues, q.GiroFinal);
            ASSERT_LT(k + 1, movimientos.size());
            EXPECT_EQ(movimientos[k + 1].NumPieza, mv.NumPieza);  // its glide follows
        } else {
            EXPECT_EQ(mv.XDespues, q.XFinal);
            EXPECT_EQ(mv.YDespues, q.YFinal);
        }
    }
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_EQ(progreso.PiezasColocadas, geometria.NumPiezas);
    EXPECT_FALSE(progreso.PasaraHistorico);
    EXPECT_EQ(oido.Cuenta(14), 0);
    EXPECT_TRUE(contestador.titulos.empty());
    EXPECT_FALSE(modos.Resolviendo);
    EXPECT_EQ(TareaActual(), Tarea::Ninguna);
}

// A piece turned at the table's left or top edge stays on the table, so
// every recorded place can be saved.
TEST_F(Ayudas, ATurnAtTheEdgeKeepsTheGameSaveable) {
    Moviles(4, 3, true);
    for (std::size_t p = 1; p < puzzle.Piezas.size(); ++p) {
        Pieza& q = puzzle.Piezas[p];
        q.X = 0, q.Y = 0, q.Giro = (q.GiroFinal + 1) % 4;
    }
    DibujaTodasPiezas(1);
    Resuelve();
    ASSERT_TRUE(progreso.PuzzleResuelto);
    for (const Movimiento& mv : Grabados()) {
        EXPECT_GE(mv.XDespues, 0);
        EXPECT_GE(mv.YDespues, 0);
    }
    std::string motivo;
    EXPECT_TRUE(EmpaquetaPartida(CapturaPartida(), motivo)) << motivo;
}

// The parallelogram is mirrored, turned and glided home, three moves, also
// when another piece glided home before it (the glide leaves nothing lifted
// that would make the mirror refuse).
TEST_F(Ayudas, AMirroredAndTurnedParallelogramTakesThreeMoves) {
    Tangram();
    for (int p = 1; p <= 7; ++p) {
        Pieza& q = puzzle.Piezas[std::size_t(p)];
        q.X = q.XFinal, q.Y = q.YFinal, q.Giro = q.GiroFinal, q.Volteo = q.VolteoFinal;
    }
    Pieza& paralelogramo = puzzle.Piezas[7];
    paralelogramo.X = 600, paralelogramo.Y = 60;
    paralelogramo.Volteo = 1 - paralelogramo.VolteoFinal;
    // After the mirror it still needs a turn.
    paralelogramo.Giro = (paralelogramo.GiroFinal + (paralelogramo.GiroFinal % 2 ? 4 : 2)) % 8;
    // The top piece of the stacking order is off its place only by a glide.
    ASSERT_EQ(puzzle.OrdenPiezas[1], 1);
    puzzle.Piezas[1].X = 620, puzzle.Piezas[1].Y = 300;
    DibujaTodasPiezas(1);
    Resuelve();
    auto movimientos = Grabados();
    ASSERT_EQ(movimientos.size(), 4u);
    EXPECT_EQ(movimientos[0].NumPieza, 1);
    movimientos.erase(movimientos.begin());
    for (const Movimiento& mv : movimientos) EXPECT_EQ(mv.NumPieza, 7);
    EXPECT_NE(movimientos[0].VolteoAntes, movimientos[0].VolteoDespues);
    EXPECT_NE(movimientos[1].GiroAntes, movimientos[1].GiroDespues);
    EXPECT_EQ(movimientos[1].VolteoAntes, movimientos[1].VolteoDespues);
    EXPECT_EQ(movimientos[2].XDespues, paralelogramo.XFinal);
    EXPECT_TRUE(progreso.PuzzleResuelto);
}

// Undoing a whole automatic solve gives back the table as it was before it:
// every recorded turn starts where its piece lay, not where the piece glided
// before it ended.
TEST_F(Ayudas, UndoingASolveGivesBackTheTableBeforeIt) {
    struct Caso {
        const char* nombre;
        std::function<void()> prepara;
    };
    const Caso casos[] = {
        {"moving pieces", [this] { Moviles(0, 4, true); }},
        {"triangles", [this] { Moviles(3, 3, true); }},
        {"Tangram",
         [this] {
             Tangram();
             // Every piece off its place and turned; the parallelogram mirrored too.
             for (int p = 1; p <= 7; ++p) {
                 Pieza& q = puzzle.Piezas[std::size_t(p)];
                 q.X = 40 + 80 * p, q.Y = 380 + 10 * (p % 3);
                 q.Giro = (q.GiroFinal + 1 + p % 2) % 8;
             }
             puzzle.Piezas[7].Volteo = 1 - puzzle.Piezas[7].VolteoFinal;
             DibujaTodasPiezas(1);
         }},
    };
    for (const Caso& c : casos) {
        c.prepara();
        const auto antes = puzzle.Piezas;
        Resuelve();
        ASSERT_TRUE(progreso.PuzzleResuelto) << c.nombre;
        EnciendeGrabadora();
        while (ReproduceMovimiento(Sentido::Atras)) {
        }
        ApagaGrabadora();
        for (std::size_t p = 1; p < antes.size(); ++p) {
            const Pieza &a = antes[p], &d = puzzle.Piezas[p];
            EXPECT_EQ(std::tie(d.X, d.Y, d.Giro, d.Volteo), std::tie(a.X, a.Y, a.Giro, a.Volteo))
                << c.nombre << ", piece " << p;
        }
    }
}

// A long solve of an 8 x 8 board fills the recorder up to its cap; undoing
// the whole recording and playing it again gives back the solved board.
TEST_F(Ayudas, ALongSlidingSolveReplaysExactly) {
    Deslizantes(8);
    // A walk of the hole first, recorded as the table records slides.
    int anterior = 0;
    for (int i = 0; i < 900; ++i) {
        BuscaPiezasMovibles();
        int t = deslizantes.PiezasMovibles[1 + rt::randomInt(deslizantes.NumMovibles) - 1];
        if (t == anterior) t = deslizantes.PiezasMovibles[1 + i % deslizantes.NumMovibles];
        const Pieza antes = puzzle.Piezas[std::size_t(t)];
        SubePiezaAlFrente(BuscaPosicionOrden(t));
        ASSERT_TRUE(DeslizaPieza(t));
        const Pieza& q = puzzle.Piezas[std::size_t(t)];
        GrabaMovimiento({.NumPieza = t, .XAntes = antes.X, .YAntes = antes.Y, .XDespues = q.X, .YDespues = q.Y});
        anterior = t;
    }
    DibujaTodasPiezas(1);
    Resuelve();
    ASSERT_TRUE(progreso.PuzzleResuelto);
    EXPECT_EQ(grabadora.PosGrabacion, kMaxMovimientosGrabados);
    const auto resuelto = puzzle.Piezas;
    const int huecoX = geometria.HuecoX, huecoY = geometria.HuecoY;

    EnciendeGrabadora();
    while (ReproduceMovimiento(Sentido::Atras)) {
    }
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    EXPECT_FALSE(progreso.PuzzleResuelto);
    while (ReproduceMovimiento(Sentido::Adelante)) {
    }
    EXPECT_EQ(puzzle.Piezas, resuelto);
    EXPECT_EQ(geometria.HuecoX, huecoX);
    EXPECT_EQ(geometria.HuecoY, huecoY);
    EXPECT_TRUE(progreso.PuzzleResuelto);
}

// A board the solver cannot bring further stops the solve with a message
// instead of searching again for ever.
TEST_F(Ayudas, SolvingStopsWhenNoPathIsFound) {
    DeslizantesResuelto(3);
    std::swap(puzzle.Piezas[7].X, puzzle.Piezas[8].X);  // no slides can mend this
    Contestador contestador;
    Resuelve();
    EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Resolver el puzzle"});
    EXPECT_FALSE(modos.Resolviendo);
    EXPECT_EQ(TareaActual(), Tarea::Ninguna);
    EXPECT_FALSE(progreso.PuzzleResuelto);
}

}  // namespace
}  // namespace tanif
