/*
 * Tests the game clock and the placed-pieces counter by drawing onto an off-screen table.
 * TextoCronometro turns seconds into hours:minutes:seconds. ActivaCronometro switches the clock
 * cell and its frame. ActualizaCronometro and MuestraCronometro count and redraw the read-out, and
 * CuentaPiezasColocadas counts pieces and shows the total. Each fixture test resets the global
 * state and installs the table before it runs, then removes the table afterwards. Expected
 * pictures come from drawing the same text on a fresh surface with the target's settings.
 */
#include "engine/cronometro.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/apariencia.h"
#include "engine/estado.h"
#include "engine/tests/mesa_prueba.h"
#include "services/mesa.h"

namespace tanif {
namespace {

TEST(TextoCronometro, HoursMinutesSecondsPastADay) {
    const struct {
        std::int32_t segundos;
        const char* texto;
    } casos[] = {{0, "0:00:00"}, {65, "0:01:05"}, {86399, "23:59:59"}, {86400, "24:00:00"}, {90061, "25:01:01"}};
    // Hours do not wrap at a day: 90061 = 25·3600 + 60 + 1 gives "25:01:01".
    for (auto [segundos, texto] : casos) EXPECT_EQ(TextoCronometro(segundos), texto) << segundos;
}

class CronometroTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        setMesa(&m);
        prueba::LlenaHoja(m.Pic_BmpVario);
    }
    // Unhooks the table so the engine keeps no pointer to m once the fixture is gone.
    void TearDown() override { setMesa(nullptr); }

    // What the read-out shows for `texto`, drawn on a surface like it.
    raster::Picture Lectura(raster::Surface& modelo, const std::string& texto, int estilo) {
        // Copies size, background, fill, font and transparency, so the two pictures can differ
        // only in the text drawn.
        raster::Surface s(modelo.width(), modelo.height(), modelo.backColor());
        s.setFillStyle(modelo.fillStyle());
        s.setFont(modelo.font());
        s.setFontTransparent(modelo.fontTransparent());
        EscribeTextoEnmarcado(s, texto, estilo);
        return s.image();
    }

    MesaFueraDePantalla m;
};

TEST_F(CronometroTest, SwitchCellAndRaisedFrame) {
    using enum Cronometro;
    // Each state comes twice in a row, so asking for the state already set must leave the same
    // cell and frame.
    for (Cronometro estado : {Arranca, Para, Arranca, Arranca, Para, Para}) {
        ActivaCronometro(estado);
        const bool enMarcha = estado == Arranca;
        EXPECT_EQ(progreso.CronometroActivo, enMarcha);
        const raster::Surface& c = m.Pic_Cronome;
        EXPECT_TRUE(prueba::EsCopiaDe(c, 10, 4, 39, 13, enMarcha ? 57 : 6, 6)) << enMarcha;
        const int w = c.width(), h = c.height();
        // Raised frame: black outer corners, light row 1 up to w-2 and column 1 up to h-3, dark
        // column w-2 from row 2 and dark row h-2.
        EXPECT_EQ(c.point(0, 0), 0u);
        EXPECT_EQ(c.point(w - 1, h - 1), 0u);
        EXPECT_EQ(c.point(w - 2, h - 2), 0x808080u);
        EXPECT_EQ(c.point(w - 2, 2), 0x808080u);
        EXPECT_EQ(c.point(w - 2, 1), 0xE0E0E0u);
        EXPECT_EQ(c.point(1, h - 2), 0x808080u);
        EXPECT_EQ(c.point(w - 3, 1), 0xE0E0E0u);
        EXPECT_EQ(c.point(1, h - 3), 0xE0E0E0u);
    }
    // Switching the clock on and off never advances the seconds.
    EXPECT_EQ(progreso.SegundosJuego, 0);
}

TEST_F(CronometroTest, TickCountsOnlyWhileRunning) {
    ActivaCronometro(Cronometro::Arranca);
    ActualizaCronometro();  // the first tick of a new game shows one second
    EXPECT_EQ(progreso.SegundosJuego, 1);
    EXPECT_EQ(m.Pic_CroTime.image(), Lectura(m.Pic_CroTime, "0:00:01", 2));
    // One tick from 90060 gives 90061, which reads "25:01:01".
    progreso.SegundosJuego = 90060;
    ActualizaCronometro();
    EXPECT_EQ(m.Pic_CroTime.image(), Lectura(m.Pic_CroTime, "25:01:01", 2));

    ActivaCronometro(Cronometro::Para);
    const raster::Picture antes = m.Pic_CroTime.image();
    ActualizaCronometro();
    // The second tick happened while stopped, so the count is still 90061.
    EXPECT_EQ(progreso.SegundosJuego, 90061);
    EXPECT_EQ(m.Pic_CroTime.image(), antes);  // a stopped clock keeps its last text
}

// Records the rectangles a surface reports changed.
struct Cambios : raster::SurfaceObserver {
    std::vector<raster::Rect> rects;
    // Keeps every reported rectangle in order, so a redraw can be checked to report at most one.
    void surfaceChanged(const raster::Surface&, const raster::Rect& r) override { rects.push_back(r); }
    void surfaceLayoutChanged(const raster::Surface&) override {}
};

// The read-out shown tick after tick, each drawn over the last: the same
// pixels as drawn whole each time, put on the screen as one change no wider
// than the characters that changed (and their shadow).
TEST_F(CronometroTest, EachTickShowsWhatAFullRedrawShowsChangingOnlyTheNewDigits) {
    const struct {
        std::int32_t segundos;
        int anchoMaximo;  // of the change reported; 0: any, -1: none
    } pasos[] = {
        {0, 0},     {1, 12},     {2, 12},     {9, 12},      {10, 20},   {11, 12},    {59, 20},
        {60, 30},   {3599, 0},   {3600, 0},   {35999, 0},   {36000, 0}, {36001, 12}, {86399, 0},
        {86400, 0}, {359999, 0}, {360000, 0}, {360001, 12}, {5, 0},     {6, 12},     {6, -1},
    };
    Cambios cambios;
    m.Pic_CroTime.setObserver(&cambios);
    for (auto [segundos, anchoMaximo] : pasos) {
        // Cleared each step so only this redraw's changes are judged.
        cambios.rects.clear();
        progreso.SegundosJuego = segundos;
        MuestraCronometro();
        const std::string texto = TextoCronometro(segundos);
        EXPECT_EQ(m.Pic_CroTime.image(), Lectura(m.Pic_CroTime, texto, 2)) << texto;
        EXPECT_EQ(m.Pic_CroTime.foreColor(), 0x323C32u) << texto;
        // A redraw may report nothing when no pixel changed, but never more than one rectangle.
        EXPECT_LE(cambios.rects.size(), 1u) << texto;
        // A second 6 repeats the text, so nothing may be reported.
        if (anchoMaximo < 0) {
            EXPECT_TRUE(cambios.rects.empty()) << texto;
        }
        // For example, 59 to 60 changes "59" to "1:00" (three characters), allowed up to 30 wide.
        if (anchoMaximo > 0 && !cambios.rects.empty()) {
            EXPECT_LE(cambios.rects[0].width(), anchoMaximo) << texto;
            EXPECT_LT(cambios.rects[0].height(), m.Pic_CroTime.scaleHeight()) << texto;
        }
    }
    m.Pic_CroTime.setObserver(nullptr);
}

// Pieces 1..n with the first `bien` in their place.
void Puzzle(int juegoActual, int n, int bien) {
    juego.JuegoActual = juegoActual;
    geometria.NumPiezas = n;
    // Slot 0 stays unused, so pieces are indexed 1..n.
    puzzle.Piezas.assign(std::size_t(n + 1), Pieza{});
    for (int i = 1; i <= n; ++i) {
        Pieza& p = puzzle.Piezas[i];
        p.XFinal = 10 * i;
        // A piece counts as placed only when X equals XFinal; the rest are one off.
        p.X = i <= bien ? p.XFinal : p.XFinal + 1;
    }
}

TEST_F(CronometroTest, CounterShowsPlacedOverTotal) {
    const struct {
        int n, bien;
        const char* texto;
    } casos[] = {{120, 7, "7 / 120"}, {25, 0, "0 / 25"}, {25, 25, "25 / 25"}};
    for (auto [n, bien, texto] : casos) {
        Puzzle(kPiezasMoviles, n, bien);
        CuentaPiezasColocadas();
        EXPECT_EQ(progreso.PiezasColocadas, bien);
        // The counter reads "placed / total" in style 1, while the clock uses style 2.
        EXPECT_EQ(m.Pic_InfoColo.image(), Lectura(m.Pic_InfoColo, texto, 1)) << texto;
    }
}

TEST_F(CronometroTest, DesignModeCountsButShowsNothing) {
    Puzzle(kTangram, 7, 3);
    // In design mode the count is still updated, but the counter picture is not redrawn.
    juego.ModoTangram = ModoTangram::Diseno;
    const raster::Picture antes = m.Pic_InfoColo.image();
    CuentaPiezasColocadas();
    EXPECT_EQ(progreso.PiezasColocadas, 3);
    EXPECT_EQ(m.Pic_InfoColo.image(), antes);
}

}  // namespace
}  // namespace tanif
