/*
 * Tests MuestraSugerencia, which fills the hint panel Pic_Sugerencia with up to three lines of a
 * hint's text. It also records the hint number, its help topic and the clock time in sugerencias.
 * The panel sits on top of the horizontal scroll bar, offset by the vertical bar's value, and
 * holds a help link and a close box. With the information window turned off, a call changes
 * nothing.
 */
#include "engine/sugerencias.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/estado.h"
#include "engine/tablas.h"
#include "engine/tests/mesa_prueba.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"

namespace tanif {
namespace {

// A fake clock fixed at 70000 makes the stored hint time predictable. The horizontal bar at y =
// 500 and the vertical bar's range give the panel something to be placed against.
class SugerenciasTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        setMesa(&m);
        prueba::LlenaHoja(m.Pic_BmpVario);
        InicializaTablas({800 * 15, 600 * 15, 15, 15});
        preferencias.VentanaInfo = true;
        m.BarraHor.move(0, 500, 600, 16);
        m.BarraVer.setMax(400);
    }
    void TearDown() override { setMesa(nullptr); }

    // Whether any pixel of text line L (1..3) differs from the panel colour.
    bool LineaEscrita(int linea) const {
        const raster::Surface& p = m.Pic_Sugerencia;
        const int y0 = 11 * linea + 13;
        for (int y = y0; y < y0 + 11; ++y)
            for (int x = 3; x < p.scaleWidth(); ++x)
                if (p.point(x, y) != p.backColor()) return true;
        return false;
    }

    MesaFueraDePantalla m;
    rt::ScopedClock reloj{std::make_unique<rt::FakeClock>(70000)};
};

TEST_F(SugerenciasTest, PanelSitsOnTheScrollBarAndRemembersTheHint) {
    MuestraSugerencia(21);
    const raster::Surface& p = m.Pic_Sugerencia;
    EXPECT_TRUE(p.visible());
    EXPECT_EQ(p.width(), 423);
    EXPECT_EQ(p.height(), 64);
    EXPECT_EQ(p.left(), 0);
    // The 64-pixel panel's bottom touches the bar's top: 500 - 64 = 436.
    EXPECT_EQ(p.top(), 500 - 64);
    EXPECT_EQ(sugerencias.SugerenciaActual, 21);
    EXPECT_EQ(sugerencias.TemaSugerencia, 3010);
    EXPECT_EQ(sugerencias.TiempoSugerencia, 70000u);
    for (int linea = 1; linea <= 3; ++linea) EXPECT_TRUE(LineaEscrita(linea)) << linea;

    // Scrolled down by 100: 100 lower on the table, the same place on screen.
    m.BarraVer.setValue(100);
    MuestraSugerencia(sugerencias.SugerenciaActual);
    // The panel's table position follows the scroll value, so it stays put on the screen.
    EXPECT_EQ(p.top(), 500 - 64 + 100);
    EXPECT_EQ(p.left(), 0);
}

TEST_F(SugerenciasTest, LinkAndCloseBoxInPlace) {
    MuestraSugerencia(0);
    const raster::Surface& enlace = m.Pic_SugeMasAyuda;
    EXPECT_EQ(enlace.left(), 5);
    EXPECT_EQ(enlace.top(), 3);
    EXPECT_EQ(enlace.width(), 55);
    EXPECT_EQ(enlace.height(), 19);
    EXPECT_TRUE(enlace.font().underline);
    EXPECT_TRUE(rt::equalsNoCase(enlace.mouseIcon(), "ManoIndice"));
    EXPECT_EQ(enlace.mousePointer(), raster::kPointerCustom);
    const raster::Surface& cerrar = m.Pic_SugeBotCerrar;
    // 423 - 19 - 6 = 398.
    EXPECT_EQ(cerrar.left(), 398);  // 6 pixels from the right edge of the panel
    EXPECT_EQ(cerrar.top(), 2);
    EXPECT_EQ(cerrar.width(), 19);
    EXPECT_TRUE(prueba::EsCopiaDe(cerrar, 0, 0, 19, 19, 234, 30));
    EXPECT_TRUE(rt::equalsNoCase(cerrar.mouseIcon(), "ManoIndice"));
    EXPECT_EQ(cerrar.mousePointer(), raster::kPointerCustom);
    EXPECT_FALSE(m.Pic_Sugerencia.font().underline);
    EXPECT_EQ(m.Pic_Sugerencia.foreColor(), 0xFF0000u);
}

TEST_F(SugerenciasTest, ShortHintsLeaveLinesEmpty) {
    const struct {
        int numero;
        bool lineas[3];
    } casos[] = {{10, {true, true, false}}, {1, {false, false, false}}, {90, {false, false, false}}};
    for (const auto& c : casos) {
        MuestraSugerencia(c.numero);
        for (int l = 1; l <= 3; ++l) EXPECT_EQ(LineaEscrita(l), c.lineas[l - 1]) << c.numero << " " << l;
        EXPECT_EQ(sugerencias.TemaSugerencia, tablas.Sugerencias[c.numero].TemaAyuda);
    }
    // After the last case (hint 90), the stored help topic is 0.
    EXPECT_EQ(sugerencias.TemaSugerencia, 0);
}

TEST_F(SugerenciasTest, InformationWindowOffChangesNothing) {
    MuestraSugerencia(21);
    const raster::Picture antes = m.Pic_Sugerencia.image();
    preferencias.VentanaInfo = false;
    // Even a scroll change and a different hint number must leave the number, topic, time,
    // position and picture of hint 21 untouched.
    m.BarraVer.setValue(100);
    MuestraSugerencia(52);
    EXPECT_EQ(sugerencias.SugerenciaActual, 21);
    EXPECT_EQ(sugerencias.TemaSugerencia, 3010);
    EXPECT_EQ(sugerencias.TiempoSugerencia, 70000u);
    EXPECT_EQ(m.Pic_Sugerencia.top(), 500 - 64);
    EXPECT_EQ(m.Pic_Sugerencia.image(), antes);
}

}  // namespace
}  // namespace tanif
