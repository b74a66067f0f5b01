#include <gtest/gtest.h>

#include <set>

#include "resources/resources.h"
#include "services/mesa.h"

namespace {

using tanif::Barra;

TEST(Barra, ChangeRunsOnlyWhenTheValueChanges) {
    Barra barra;
    int cambios = 0;
    barra.Change = [&] { ++cambios; };
    barra.setMax(200);
    barra.setValue(50);
    barra.setValue(50);
    EXPECT_EQ(cambios, 1);
    barra.setMax(300);
    EXPECT_EQ(cambios, 1);
    barra.setMax(20);  // below the value: pulled down, and the handler runs
    EXPECT_EQ(barra.Value(), 20);
    EXPECT_EQ(cambios, 2);
}

TEST(Mesa, SpriteSheetsHaveTheirSizesAndRedFiller) {
    tanif::MesaFueraDePantalla m;
    EXPECT_EQ(m.Pic_BmpVario.scaleWidth(), 368);
    EXPECT_EQ(m.Pic_BmpVario.scaleHeight(), 83);
    EXPECT_EQ(m.Pic_BmpBoton.scaleWidth(), 588);
    EXPECT_EQ(m.Pic_BmpBoton.scaleHeight(), 98);
    // Between and around the cells of the general sheet: pure red.
    const struct {
        int x, y;
    } filler[] = {{50, 10}, {101, 40}, {233, 40}, {253, 40}, {120, 29}, {120, 53}, {150, 80}, {367, 82}, {360, 10}};
    for (const auto& p : filler) EXPECT_EQ(m.Pic_BmpVario.point(p.x, p.y), 0x0000FFu) << p.x << "," << p.y;
}

TEST(Mesa, TextBarsHaveTheirBorderColumnsAndAFaceUniformAcross) {
    tanif::MesaFueraDePantalla m;
    const raster::Surface& s = m.Pic_BmpVario;
    for (int top : {30, 54}) {
        for (int x = 102; x <= 232; ++x) {
            EXPECT_EQ(s.point(x, top), 0u);
            EXPECT_EQ(s.point(x, top + 22), 0u);
        }
        for (int y = top + 1; y < top + 22; ++y) {
            EXPECT_EQ(s.point(102, y), 0u);
            EXPECT_EQ(s.point(232, y), 0u);
            for (int x = 105; x <= 230; ++x) ASSERT_EQ(s.point(x, y), s.point(104, y)) << x << "," << y;
            EXPECT_GT(s.point(103, y) & 0xFF, s.point(231, y) & 0xFF);  // light left, dark right
        }
    }
    // The pressed face is darker.
    EXPECT_LT(s.point(150, 58) & 0xFF, s.point(150, 34) & 0xFF);
}

// What the table tells a player who asks: the hint's close button says what
// it does, and help on each panel button opens a page of that button's own;
// the square between the bars has its page too.
TEST(Mesa, EachPartOfTheTableTellsWhatItDoes) {
    tanif::MesaFueraDePantalla m;
    EXPECT_EQ(m.Pic_SugeBotCerrar.toolTipText(), " Cerrar ventana de información ");
    std::set<int> temas;
    for (int i = 1; i <= 12; ++i) {
        EXPECT_NE(m.Pic_Boton[i].helpContextId(), 0) << "button " << i;
        temas.insert(m.Pic_Boton[i].helpContextId());
    }
    EXPECT_EQ(temas.size(), 12u);
    EXPECT_NE(m.Pic_Cuadrito.helpContextId(), 0);
}

// The windows' icon: the Tangram square, clear around it.
TEST(Icono, ASquareOf48PixelsClearAtItsEdge) {
    const QImage icono = resources::icon();
    ASSERT_EQ(icono.size(), QSize(48, 48));
    EXPECT_TRUE(icono.hasAlphaChannel());
    EXPECT_EQ(qAlpha(icono.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(icono.pixel(47, 47)), 0);
    EXPECT_EQ(qAlpha(icono.pixel(24, 12)), 255);
}

TEST(Mesa, PaintCopiesTheBackBufferOntoTheTable) {
    tanif::MesaFueraDePantalla m;
    m.Pic_Imagen.resize(30, 20);
    m.Pic_Imagen.setBackColor(0x336699);
    m.Pic_Imagen.pset(5, 6, 0x00FF00);
    m.Pic_Trabajo.resize(30, 20);
    m.Pic_Trabajo_Paint();
    EXPECT_EQ(m.pinturas, 1);
    EXPECT_EQ(m.Pic_Trabajo.image(), m.Pic_Imagen.image());
}

}  // namespace
