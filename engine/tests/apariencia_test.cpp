#include "engine/apariencia.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/estado.h"
#include "engine/tests/mesa_prueba.h"
#include "platform/raster/surface.h"
#include "services/mesa.h"

namespace tanif {
namespace {

struct CasoColores {
    Color fondo, piezas;
    Color contraste, fondoClaro, fondoOscuro, piezasClaro, piezasOscuro;
};

const CasoColores kColores[] = {
    // The defaults: a dark blue table (brightness 9) and green pieces.
    {0x800000, 0x008000, 0xFFFFFF, 0xA82828, 0x580000, 0x28A828, 0x005800},
    // White: brightness 255, so black outlines; light shade stays white.
    {0xFFFFFF, 0x008000, 0x000000, 0xFFFFFF, 0xD7D7D7, 0x28A828, 0x005800},
    // Brightness exactly 128 still counts as dark; 129 as light.
    {0x808080, 0x008000, 0xFFFFFF, 0xA8A8A8, 0x585858, 0x28A828, 0x005800},
    {0x818181, 0x008000, 0x000000, 0xA9A9A9, 0x595959, 0x28A828, 0x005800},
    // A black and white pair gets grey; black with other pieces white.
    {0x000000, 0xFFFFFF, 0xC0C0C0, 0x282828, 0x000000, 0xFFFFFF, 0xD7D7D7},
    {0xFFFFFF, 0x000000, 0xC0C0C0, 0xFFFFFF, 0xD7D7D7, 0x282828, 0x000000},
    {0x000000, 0x008000, 0xFFFFFF, 0x282828, 0x000000, 0x28A828, 0x005800},
    // Channels 230 and 20 are limited at 255 and 0.
    {0x14E6E6, 0x14E6E6, 0x000000, 0x3CFFFF, 0x00BEBE, 0x3CFFFF, 0x00BEBE},
};

TEST(ColoresDerivados, WorkedValues) {
    for (const CasoColores& c : kColores) {
        juego.ColorFondo = c.fondo;
        juego.ColorPiezas = c.piezas;
        CalculaColoresDerivados();
        SCOPED_TRACE(::testing::Message() << std::hex << c.fondo << " / " << c.piezas);
        EXPECT_EQ(juego.ColorContraste, c.contraste);
        EXPECT_EQ(juego.ColorFondoClaro, c.fondoClaro);
        EXPECT_EQ(juego.ColorFondoOscuro, c.fondoOscuro);
        EXPECT_EQ(juego.ColorPiezasClaro, c.piezasClaro);
        EXPECT_EQ(juego.ColorPiezasOscuro, c.piezasOscuro);
    }
}

// A read-out as laid out on the main window: solid fill, transparent text.
raster::Surface Lectura(int w, int h) {
    raster::Surface s(w, h, 0xC0FFC0);
    s.setFillStyle(raster::FillStyle::Solid);
    s.setFontTransparent(true);
    s.setFontName("MS Sans Serif");
    s.setFontSize(9.75);
    return s;
}

TEST(Marco3D, EdgesBevelAndFillPerStyle) {
    const struct {
        int estilo;
        Color claro, oscuro;
    } estilos[] = {{1, 0x6688EE, 0x121A77}, {2, 0xFFFFFF, 0x808080}, {7, 0, 0}};
    for (auto [estilo, claro, oscuro] : estilos) {
        SCOPED_TRACE(estilo);
        raster::Surface s = Lectura(58, 25);
        s.print("old text");
        DibujaMarco3D(s, estilo);
        const int w = 58, h = 25;
        EXPECT_EQ(aspecto.AnchoMarco, w);
        EXPECT_EQ(aspecto.AltoMarco, h);
        EXPECT_EQ(s.fillColor(), 0xA0C3A0u);
        for (int x = 0; x < w; ++x) EXPECT_EQ(s.point(x, 0), oscuro) << x;
        for (int y = 0; y < h; ++y) EXPECT_EQ(s.point(0, y), oscuro) << y;
        for (int x = 1; x < w; ++x) EXPECT_EQ(s.point(x, h - 1), claro) << x;
        for (int y = 1; y < h; ++y) EXPECT_EQ(s.point(w - 1, y), claro) << y;
        const Color bisel[] = {0x506450, 0x6E876E, 0x8CAA8C};
        for (int i = 1; i <= 3; ++i) {
            for (int x = i; x <= w - 2; ++x) EXPECT_EQ(s.point(x, i), bisel[i - 1]) << x;
            for (int y = i + 1; y <= h - 2; ++y) EXPECT_EQ(s.point(i, y), bisel[i - 1]) << y;
        }
        // The rest of the interior is the plain green: the old text is gone.
        for (int y = 4; y <= h - 2; ++y)
            for (int x = 4; x <= w - 2; ++x) ASSERT_EQ(s.point(x, y), 0xA0C3A0u) << x << "," << y;
    }
}

int CuentaColor(const raster::Surface& s, Color c) {
    int n = 0;
    for (int y = 0; y < s.scaleHeight(); ++y)
        for (int x = 0; x < s.scaleWidth(); ++x) n += s.point(x, y) == c;
    return n;
}

TEST(TextoEnmarcado, CentredOnTheTrimmedTextWithShadow) {
    raster::Surface a = Lectura(58, 25), b = Lectura(58, 25);
    EscribeTextoEnmarcado(a, "7 / 120", 1);
    EscribeTextoEnmarcado(b, "   7 / 120  ", 1);
    EXPECT_EQ(a.image(), b.image());
    EXPECT_EQ(a.foreColor(), 0x323C32u);
    EXPECT_GT(CuentaColor(a, 0x323C32), 0);
    EXPECT_GT(CuentaColor(a, 0x759575), 0);  // the shadow peeks out below right
    EXPECT_TRUE(a.fontTransparent());
}

TEST(TextoRelieve, LeavesBlueTransparentTextAndNoFill) {
    raster::Surface s(100, 30, 0xC0C0C0);
    s.setFillStyle(raster::FillStyle::Solid);
    ImprimeTextoRelieve(s, 5, 5, "Juego", false);
    EXPECT_EQ(s.foreColor(), 0xFF0000u);
    EXPECT_TRUE(s.fontTransparent());
    EXPECT_EQ(s.fillStyle(), raster::FillStyle::Transparent);
    EXPECT_GT(CuentaColor(s, 0xFFFFFF), 0);
    EXPECT_GT(CuentaColor(s, 0xFF0000), 0);
}

TEST(TituloPanel, PaddedTitleCutsTheEtchedEdge) {
    for (std::string titulo : {"Juego Actual", "   Juego Actual "}) {
        raster::Surface s(200, 80, 0xFFFFFF);
        DibujaTituloPanel(s, titulo);
        EXPECT_EQ(titulo, " Juego Actual  ");
        EXPECT_EQ(s.backColor(), 0xC0C0C0u);
        // Etched edge: white outline one pixel above and left of the grey one.
        EXPECT_EQ(s.point(0, 40), 0xFFFFFFu);
        EXPECT_EQ(s.point(1, 40), 0x808080u);
        EXPECT_EQ(s.point(199, 79), 0x808080u);
        EXPECT_EQ(s.point(5, 7), 0xFFFFFFu);
        EXPECT_EQ(s.point(5, 8), 0x808080u);
        // The leading blank of the opaque title leaves a gap in both lines.
        const int x = (200 - s.textWidth(titulo)) / 2;
        EXPECT_EQ(s.point(x + 1, 7), 0xC0C0C0u);
        EXPECT_EQ(s.point(x + 1, 8), 0xC0C0C0u);
    }
}

// Which sheet column lands on button column x, as the skin stretches.
int ColumnaFuente(int x, int w) {
    if (x >= w - 2) return 231 + x - (w - 2);
    if (w > 131 && x >= 129) return 229;
    return 102 + x;
}

TEST(Boton, SkinStretchesToAnyWidth) {
    MesaFueraDePantalla m;
    setMesa(&m);
    prueba::LlenaHoja(m.Pic_BmpVario);
    for (int w : {60, 130, 131, 132, 133, 200}) {
        for (bool pulsado : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "width " << w << " pressed " << pulsado);
            raster::Surface boton(w, 23, 0xFFFFFF);
            DibujaBoton(boton, pulsado);
            EXPECT_EQ(aspecto.AnchoMarco, w);
            const int fila = pulsado ? 54 : 30;
            for (int x = 0; x < w; ++x)
                ASSERT_TRUE(prueba::EsCopiaDe(boton, x, 0, 1, 23, ColumnaFuente(x, w), fila)) << x;
        }
    }
    setMesa(nullptr);
}

}  // namespace
}  // namespace tanif
