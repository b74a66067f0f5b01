// The personalization window's arithmetic: fitting a picture by its zoom,
// the zoom spin box's test, the shapes a proportion allows, the count list,
// the palette and the attraction test's steps.
#include "personalize/ajustes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace tanif {
namespace {

TEST(Ajustes, TheFileChoiceFitsThePictureByItsZoom) {
    const struct {
        int ancho, alto;
        int zw, zh, zoom;
        bool aceptada;
        double anchoJuego, altoJuego;
    } casos[] = {
        {300, 200, 108, 121, 125, true, 375, 250},     {1600, 1200, 63, 63, 60, true, 960, 720},
        {1280, 720, 79, 0, 75, true, 960, 540},        {319, 239, 101, 101, 105, true, 334.95, 250.95},
        {33, 25, 971, 961, 975, true, 321.75, 243.75}, {32, 24, 1001, 1001, 1005, false, 321.6, 241.2},
        {2000, 200, 50, 0, 50, false, 1000, 100},  // enlarged to 125 first, then reduced
        {100, 300, 321, 0, 325, false, 325, 975},      {1025, 768, 99, 0, 95, true, 973.75, 729.6},
        {2048, 1000, 49, 76, 45, true, 921.6, 450},    {3200, 2400, 31, 31, 30, true, 960, 720},
        {320, 240, 0, 0, 100, true, 320, 240},         {1024, 768, 0, 0, 100, true, 1024, 768},
        {640, 480, 0, 0, 100, true, 640, 480},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::to_string(c.ancho) + "x" + std::to_string(c.alto));
        const AjusteZoom a = AjustaZoom(c.ancho, c.alto);
        EXPECT_EQ(a.zw, c.zw);
        EXPECT_EQ(a.zh, c.zh);
        EXPECT_EQ(a.zoom, c.zoom);
        EXPECT_EQ(a.aceptada, c.aceptada);
        EXPECT_DOUBLE_EQ(a.anchoJuego, c.anchoJuego);
        EXPECT_DOUBLE_EQ(a.altoJuego, c.altoJuego);
        EXPECT_EQ(a.motivo.empty(), c.aceptada) << a.motivo;
    }
    EXPECT_FALSE(AjustaZoom(0, 0).aceptada);
    EXPECT_FALSE(AjustaZoom(-5, 100).aceptada);
}

// Too large for any zoom: the reduction falls below 5 %, so the picture can
// be refused by the size its header gives. The largest 4:3 picture taken is
// 18618 x 13963 (zoom 5); 20480 x 15360 needs a zoom of 4, rounded down to 0.
// Refused for another reason, a picture is not too large.
TEST(Ajustes, APictureTooLargeForAnyZoom) {
    const struct {
        int ancho, alto;
        bool demasiado;
    } casos[] = {
        {20480, 15360, true},  {18619, 13000, true}, {20000, 100, true}, {18618, 13963, false},
        {16000, 12000, false}, {2000, 200, false},   {32, 24, false},    {640, 480, false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(ImagenDemasiadoGrande(c.ancho, c.alto), c.demasiado) << c.ancho << " x " << c.alto;
}

// The spin box takes Int of the play size (1024.5 passes), the file choice
// the exact quotient (1024.5 is too wide).
TEST(Ajustes, TheSpinBoxTestsTheIntOfThePlaySize) {
    EXPECT_FALSE(ZoomFueraDeLimites(2049, 1536, 50));  // 1024.5 x 768
    EXPECT_TRUE(ZoomFueraDeLimites(2050, 1536, 50));
    EXPECT_TRUE(ZoomFueraDeLimites(640, 480, 165));  // 1056 wide
    EXPECT_FALSE(ZoomFueraDeLimites(640, 480, 160));
    EXPECT_TRUE(ZoomFueraDeLimites(640, 480, 45));  // 216 high
    EXPECT_FALSE(ZoomFueraDeLimites(640, 480, 50));
}

TEST(Ajustes, ShapesOfferedByProportion) {
    const struct {
        float proporcion;
        std::array<bool, 8> formas;
    } casos[] = {
        {1.333f, {true, true, true, true, true, true, true, true}},
        {2.1f, {true, true, true, true, true, true, true, true}},
        {2.5f, {true, false, false, true, true, true, true, false}},
        {2.7f, {true, false, false, false, true, true, true, false}},
        {0.45f, {true, true, false, true, true, true, true, true}},
        {0.4f, {true, false, false, true, true, true, true, false}},
    };
    for (const auto& c : casos) EXPECT_EQ(FormasPermitidas(c.proporcion), c.formas) << c.proporcion;
}

TEST(Ajustes, TheCountListItemsAndTheSizeItSettlesOn) {
    // 640 x 480, shape 0: 5 x 5 to 19 x 19.
    ListaPiezas l = CalculaListaPiezas(21, 0, 1, 640, 480, 5);
    ASSERT_EQ(l.elementos.size(), 15u);
    EXPECT_EQ(l.elementos.front(), " 5 x  5 ->  25");
    EXPECT_EQ(l.elementos.back(), "19 x 19 -> 361");
    EXPECT_EQ(l.mejor, 5);
    EXPECT_EQ(l.sel, 0);
    // "Triángulos": 5 x 5 to 9 x 9, 100 to 324 pieces.
    l = CalculaListaPiezas(21, 3, 4, 640, 480, 20);
    ASSERT_EQ(l.elementos.size(), 5u);
    EXPECT_EQ(l.elementos.front(), " 5 x  5 x 4 -> 100");
    EXPECT_EQ(l.elementos.back(), " 9 x  9 x 4 -> 324");
    EXPECT_EQ(l.mejor, 9);
    // 1024 x 768: 8 x 8 to 20 x 20; a side of 2 moves to 8.
    l = CalculaListaPiezas(21, 0, 1, 1024, 768, 2);
    ASSERT_EQ(l.elementos.size(), 13u);
    EXPECT_EQ(l.elementos.front(), " 8 x  8 ->  64");
    EXPECT_EQ(l.elementos.back(), "20 x 20 -> 400");
    EXPECT_EQ(l.mejor, 8);
    // 320 x 240: 3 x 3 to 9 x 9; of two as near, the later.
    l = CalculaListaPiezas(21, 4, 2, 320, 240, 12);
    ASSERT_EQ(l.lados, (std::vector<int>{3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(l.elementos[2], " 5 x  5 x 2 ->  50");
    EXPECT_EQ(l.mejor, 9);
    EXPECT_EQ(CalculaListaPiezas(21, 0, 1, 320, 240, 6).mejor, 6);
    // "Triángulos" on 1024 x 394 offers nothing: the side becomes 3.
    l = CalculaListaPiezas(21, 3, 4, 1024, 394, 6);
    EXPECT_TRUE(l.elementos.empty());
    EXPECT_EQ(l.mejor, 3);
    EXPECT_EQ(l.sel, -1);
    // The sliding puzzle always offers 3 x 3 to 8 x 8.
    l = CalculaListaPiezas(22, 0, 1, 0, 0, 5);
    EXPECT_EQ(l.elementos, (std::vector<std::string>{" 3 x  3 ->   8", " 4 x  4 ->  15", " 5 x  5 ->  24",
                                                     " 6 x  6 ->  35", " 7 x  7 ->  48", " 8 x  8 ->  63"}));
    EXPECT_TRUE(CalculaListaPiezas(23, 0, 1, 800, 600, 5).elementos.empty());
    EXPECT_EQ(TextoElementoPiezas(12, 288, 2), "12 x 12 x 2 -> 288");
    EXPECT_EQ(LadoDeElemento(" 5 x  5 ->  25"), 5);
    EXPECT_EQ(LadoDeElemento("12 x 12 x 2 -> 288"), 12);
    EXPECT_EQ(LadoDeElemento(""), 0);
}

TEST(Ajustes, ThePaletteCells) {
    EXPECT_EQ(ColorPaleta(0, 0), 0xFFFFFFu);
    EXPECT_EQ(ColorPaleta(4, 4), 0xFFFFFFu);
    EXPECT_EQ(ColorPaleta(179, 29), 0x000000u);
    EXPECT_EQ(ColorPaleta(30, 0), raster::rgb(255, 255, 204));
    EXPECT_EQ(ColorPaleta(5, 0), raster::rgb(204, 255, 255));
    EXPECT_EQ(ColorPaleta(0, 5), raster::rgb(255, 204, 255));
}

// The path the window's attraction test walks for a factor: slow steps from
// the start, then quick ones from just past where the slow ones ended, and
// every walk ends at the place, (94, 4).
TEST(Ajustes, TheAttractionTestSteps) {
    const struct {
        int factor, lentos, xLento, yLento, rapidos;
    } casos[] = {
        {20, 35, 88, 10, 6},
        {0, 41, 94, 4, 0},
        {100, 15, 68, 30, 26},
        {50, 28, 81, 17, 13},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.factor);
        const int lentos = PasosLentosAtraccion(c.factor);
        EXPECT_EQ(lentos, c.lentos);
        EXPECT_EQ(XPasoLento(lentos), c.xLento);
        EXPECT_EQ(YPasoLento(lentos), c.yLento);
        // The window's quick steps run from lentos - 15 + 1 to 26.
        const int primero = lentos - 15 + 1;
        EXPECT_EQ(std::max(0, 26 - primero + 1), c.rapidos);
        if (c.rapidos == 0) {
            EXPECT_EQ(XPasoLento(lentos), 94);
            EXPECT_EQ(YPasoLento(lentos), 4);
            continue;
        }
        // The quick jump starts one step after the slow approach ends.
        EXPECT_EQ(XPasoRapido(primero), XPasoLento(lentos) + 1);
        EXPECT_EQ(YPasoRapido(primero), YPasoLento(lentos) - 1);
        EXPECT_EQ(XPasoRapido(26), 94);
        EXPECT_EQ(YPasoRapido(26), 4);
    }
}

TEST(Ajustes, TheMessagesKeepTheirBlanks) {
    const std::string no = TextoEleccionNoValida(32, 24);
    EXPECT_EQ(no.substr(0, no.find("\r\n")), "La  imagen  que  acaba  de  seleccionar  ( 32 x 24 pixels)");
    EXPECT_NE(no.find("\r\n\r\n                 Entre  320  y  1.024  pixels de ancho.\r\n"), std::string::npos);
    const std::string fuera = TextoEleccionFueraDeLimites(1600, 1200);
    EXPECT_NE(fuera.find("\r\n( 1600 x 1200 pixels ) no está dentro de los límites permitidos:"), std::string::npos);
    EXPECT_TRUE(TextoZoomFueraDeLimites().ends_with("\r\n                 Entre  240  y  768  pixels de alto\r\n"));
}

}  // namespace
}  // namespace tanif
