/*
 * Tests ColocaBotonera, which lays out the 141 x 463 side panel against the screen's right edge.
 * It copies twelve 48-pixel buttons from the button sheet and shows button 9 only in the
 * moving-pieces game. The clock, colour read-out and remote are shown except in Tangram design. It
 * draws a raised frame with engraved separators, marks every button usable and repaints the
 * running clock.
 */
#include "engine/botonera.h"

#include <gtest/gtest.h>

#include "engine/apariencia.h"
#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/tests/mesa_prueba.h"
#include "platform/runtime/convert.h"
#include "services/mesa.h"

namespace tanif {
namespace {

class BotoneraTest : public ::testing::Test {
protected:
    // Each test starts from reset state, with both sheets filled by prueba::LlenaHoja so that a
    // copy can be matched to its source, and on an 800-pixel screen.
    void SetUp() override {
        ReiniciaEstado();
        setMesa(&m);
        prueba::LlenaHoja(m.Pic_BmpVario);
        prueba::LlenaHoja(m.Pic_BmpBoton);
        geometria.AnchoPantalla = 800;
    }
    void TearDown() override { setMesa(nullptr); }

    MesaFueraDePantalla m;
};

struct CasoPanel {
    int juego, modo, ancho;
    int panelX;
    bool boton9, inferiores;
};

// panelX is the screen width less the panel's 141: 800 - 141 = 659 and 1024 - 141 = 883. modo is
// cast to ModoTangram, and only the Tangram row with modo 1 has no lower panels.
const CasoPanel kPaneles[] = {
    {kPiezasMoviles, 2, 800, 659, true, true},
    {kPiezasMoviles, 2, 1024, 883, true, true},
    {kPiezasDeslizantes, 2, 800, 659, false, true},
    {kPiezasDeslizantes, 2, 1024, 883, false, true},
    {kTangram, 2, 800, 659, false, true},
    {kTangram, 1, 1024, 883, false, false},  // designing a figure: no clock, counter or remote
};

TEST_F(BotoneraTest, LayoutPerGameAndScreen) {
    for (const CasoPanel& c : kPaneles) {
        SCOPED_TRACE(::testing::Message() << c.juego << " mode " << c.modo << " width " << c.ancho);
        juego.JuegoActual = c.juego;
        juego.ModoTangram = static_cast<ModoTangram>(c.modo);
        geometria.AnchoPantalla = c.ancho;
        ColocaBotonera();
        const raster::Surface& p = m.Pic_Botonera;
        EXPECT_EQ(p.left(), c.panelX);
        EXPECT_EQ(p.top(), 0);
        EXPECT_EQ(p.width(), 141);
        EXPECT_EQ(p.height(), 463);
        for (int i = 1; i <= 12; ++i) {
            EXPECT_EQ(m.Pic_Boton[i].visible(), i != 9 || c.boton9) << i;
            EXPECT_EQ(m.Pic_Boton[i].width(), 48);
            // Button i is the 48 x 48 block at row 0 and column (i - 1) * 49 of the sheet: button
            // 3 comes from x 98.
            EXPECT_TRUE(prueba::EsCopiaDe(m.Pic_Boton[i], 0, 0, 48, 48, (i - 1) * 49, 0)) << i;
        }
        EXPECT_EQ(m.Pic_Cronome.visible(), c.inferiores);
        EXPECT_EQ(m.Pic_InfoColo.visible(), c.inferiores);
        EXPECT_EQ(m.Pic_Grabadora.visible(), c.inferiores);
        // The lower separator stays in every mode.
        EXPECT_EQ(p.point(70, 367), 0x121A77u);
        EXPECT_EQ(p.point(70, 368), 0x6688EEu);
    }
}

TEST_F(BotoneraTest, ButtonsInTwoColumnsOfTwoGroups) {
    ColocaBotonera();
    const struct {
        int i, x, y;
    } esquinas[] = {{2, 15, 10}, {6, 78, 10}, {7, 78, 126}, {1, 15, 194}, {9, 15, 310}, {12, 78, 310}};
    for (auto [i, x, y] : esquinas) {
        EXPECT_EQ(m.Pic_Boton[i].left(), x) << i;
        EXPECT_EQ(m.Pic_Boton[i].top(), y) << i;
    }
    EXPECT_EQ(m.Pic_Boton[2].toolTipText(), " Personalizar ");
    EXPECT_EQ(m.Pic_Boton[5].toolTipText(), " Histórico de puzzles resueltos ");
    // The icon name is compared without regard to case.
    EXPECT_TRUE(rt::equalsNoCase(m.Pic_Boton[12].mouseIcon(), "ManoIndice"));
    EXPECT_EQ(m.Pic_Boton[12].mousePointer(), raster::kPointerCustom);
}

TEST_F(BotoneraTest, RaisedFrameAndEngravedSeparators) {
    ColocaBotonera();
    const raster::Surface& p = m.Pic_Botonera;
    const struct {
        int x, y;
        Color c;
    } pixeles[] = {
        {0, 0, 0x6688EE},     {140, 0, 0x6688EE},   {0, 462, 0x6688EE}, {140, 1, 0x121A77},   {1, 462, 0x121A77},
        {140, 462, 0x121A77}, {70, 100, 0x4060C0},  {0, 183, 0x121A77}, {140, 183, 0x121A77}, {0, 184, 0x6688EE},
        {139, 184, 0x6688EE}, {140, 184, 0x121A77}, {0, 367, 0x121A77}, {139, 368, 0x6688EE}, {70, 185, 0x4060C0},
    };
    // The top row and left column are light and the rest of the border is dark. The face is
    // 0x4060C0. Rows 183 dark and 184 light form an engraved line across the panel, and so do rows
    // 367 and 368.
    for (auto [x, y, c] : pixeles) EXPECT_EQ(p.point(x, y), c) << x << "," << y;
}

TEST_F(BotoneraTest, LowerPanelsAndButtonState) {
    // Every state is set unusable first, so the check shows that the layout resets all twelve.
    botonera.EstadoBotones.fill(kBotonNoUsable);
    ColocaBotonera();
    for (int i = 1; i <= 12; ++i) EXPECT_EQ(botonera.EstadoBotones[i], kBotonUsable) << i;
    EXPECT_EQ(m.Pic_Cronome.left(), 10);
    EXPECT_EQ(m.Pic_Cronome.top(), 378);
    EXPECT_EQ(m.Pic_InfoColo.left(), 10);
    EXPECT_EQ(m.Pic_InfoColo.top(), 428);
    EXPECT_EQ(m.Pic_InfoColo.width(), 58);
    EXPECT_EQ(m.Pic_InfoColo.height(), 25);
    EXPECT_EQ(m.Pic_Grabadora.left(), 77);
    EXPECT_EQ(m.Pic_Grabadora.top(), 378);
    EXPECT_TRUE(prueba::EsCopiaDe(m.Pic_Grabadora, 0, 0, 50, 75, 0, 0));  // remote switched off
}

// With the clock started at 65 seconds, the layout must redraw the read-out as 0:01:05 in its own
// font and styles without adding a second.
TEST_F(BotoneraTest, LayoutRepaintsTheRunningClockWithoutCountingASecond) {
    ActivaCronometro(Cronometro::Arranca);
    progreso.SegundosJuego = 65;
    ColocaBotonera();
    EXPECT_EQ(progreso.SegundosJuego, 65);
    raster::Surface esperado(m.Pic_CroTime.width(), m.Pic_CroTime.height(), 0);
    esperado.setFillStyle(m.Pic_CroTime.fillStyle());
    esperado.setFont(m.Pic_CroTime.font());
    esperado.setFontTransparent(m.Pic_CroTime.fontTransparent());
    EscribeTextoEnmarcado(esperado, "0:01:05", 2);
    EXPECT_EQ(m.Pic_CroTime.image(), esperado.image());
}

// Going from moving pieces to sliding and back shows that each layout hides or shows button 9
// again.
TEST_F(BotoneraTest, SwitchingGamesHidesAndShowsButtonNine) {
    for (int j : {kPiezasMoviles, kPiezasDeslizantes, kPiezasMoviles}) {
        juego.JuegoActual = j;
        ColocaBotonera();
        EXPECT_EQ(m.Pic_Boton[9].visible(), j == kPiezasMoviles) << j;
    }
}

}  // namespace
}  // namespace tanif
