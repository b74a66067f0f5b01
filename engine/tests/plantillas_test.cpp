#include "engine/plantillas.h"

#include "engine/tests/entorno.h"
#include "engine/tests/montaje.h"

namespace tanif {
namespace {

class Plantillas : public prueba::ConMesa {
protected:
    void SetUp() override { prueba::PreparaSuperficies(mesa_); }
    void dibuja(int forma, int W, int H, int MX, int MY, int porLado = 5) {
        juego.FormaPiezas = forma;
        juego.PiezasPorLado = porLado;
        Geometria& g = geometria;
        g.AnchoCasilla = W, g.AltoCasilla = H, g.MargenX = MX, g.MargenY = MY;
        g.AnchoPieza = W + 2 * MX, g.AltoPieza = H + 2 * MY;
        DibujaPlantillasPiezas();
    }
    const raster::Surface& t() { return mesa_.Pic_Temporal; }
    int negros(int x0, int ancho) {
        int n = 0;
        for (int y = 0; y < t().scaleHeight(); ++y)
            for (int x = x0; x < x0 + ancho; ++x) n += t().point(x, y) == 0;
        return n;
    }
};

TEST_F(Plantillas, CurvadosDeCeldas127x95) {
    dibuja(1, 127, 95, 16, 22);
    EXPECT_EQ(t().scaleWidth(), 334);  // asked for 333.9 x 152.9
    EXPECT_EQ(t().scaleHeight(), 153);
    EXPECT_EQ(geometria.MargenPlantillaX, 175);
    EXPECT_EQ(geometria.MargenPlantillaY, 22);
    EXPECT_FLOAT_EQ(geometria.AspectoHorizontal, 0.3f);
    EXPECT_FLOAT_EQ(geometria.AspectoVertical, 3.0f);
    // The cells begin at (16, 22) and (175, 22): their centres are filled, the
    // corners outside the cells are not.
    for (int x0 : {16, 175}) {
        EXPECT_EQ(t().point(x0 + 63, 22 + 47), 0u);
        EXPECT_NE(t().point(x0 - 10, 5), 0u);
    }
    // The first template curves in at the top, the second bulges out there:
    // the top arc of the first has its centre at (79, 22) and dips 18.9 pixels.
    EXPECT_NE(t().point(79, 22 + 10), 0u);
    EXPECT_EQ(t().point(175 + 63, 22 - 10), 0u);
}

TEST_F(Plantillas, ContornosCerrados) {
    struct Caso {
        int forma, W, H, porLado;
    };
    // Shape 1 with odd and even sides: centres on whole and on half pixels.
    const Caso casos[] = {{1, 127, 95, 5},  {1, 41, 31, 12}, {1, 203, 153, 3}, {1, 128, 96, 5}, {1, 16, 12, 20},
                          {1, 512, 384, 2}, {2, 128, 96, 5}, {2, 64, 48, 8},   {2, 320, 240, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << "forma " << c.forma << " " << c.W << "x" << c.H);
        const double f = c.forma == 1 ? 0.17 : 0.205;
        const int MX = int(rt::cint(f * c.H)), MY = int(rt::cint(f * c.W));
        dibuja(c.forma, c.W, c.H, MX, MY, c.porLado);
        // A fill that escaped an open outline would blacken the corners.
        EXPECT_NE(t().point(0, 0), 0u);
        EXPECT_NE(t().point(t().scaleWidth() - 1, t().scaleHeight() - 1), 0u);
        const int celda = c.W * c.H, AP = geometria.AnchoPieza;
        for (int x0 : {0, AP}) {
            const int n = negros(x0, AP);
            EXPECT_GT(n, celda * 8 / 10) << x0;
            EXPECT_LT(n, celda * 12 / 10) << x0;
        }
    }
}

TEST_F(Plantillas, IrregularesSinDerrameNoCorrigen) {
    geometria.CorreccionX = geometria.CorreccionY = 1;
    // Margins wider than the knobs' reach: nothing spills, nothing moves.
    dibuja(2, 128, 96, 30, 40);
    EXPECT_EQ(geometria.CorreccionX, 0);
    EXPECT_EQ(geometria.CorreccionY, 0);
    EXPECT_FLOAT_EQ(geometria.AspectoHorizontal, 0.0f);  // shape 2 keeps them
}

TEST_F(Plantillas, IrregularesQueDerramanSeCorrigen) {
    dibuja(2, 128, 96, 20, 26);  // margins as the set-up gives them
    const int AP = geometria.AnchoPieza, HP = geometria.AltoPieza;
    EXPECT_NE(t().point(AP / 2, HP), 0u);
    EXPECT_NE(t().point(2 * AP, HP / 2), 0u);
}

// Within a cell of the second kind, its template and the first template at
// its four neighbours cover every pixel exactly once: a knob fills the
// neighbour's socket without gap or overlap.
TEST_F(Plantillas, IrregularesEncajanSinHuecoNiSolape) {
    struct Caso {
        int W, H, MX, MY, porLado;
    };
    const Caso casos[] = {{16, 12, 2, 3, 20},    {32, 24, 5, 7, 20},    {128, 96, 20, 26, 5},
                          {341, 256, 52, 70, 3}, {125, 175, 36, 26, 4}, {128, 96, 30, 40, 5}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.W << "x" << c.H);
        dibuja(2, c.W, c.H, c.MX, c.MY, c.porLado);
        const int AP = geometria.AnchoPieza;
        auto negro = [&](int x0, int x, int y) {
            return x >= 0 && y >= 0 && x < AP && y < geometria.AltoPieza && t().point(x0 + x, y) == 0;
        };
        for (int y = c.MY; y < c.MY + c.H; ++y)
            for (int x = c.MX; x < c.MX + c.W; ++x) {
                const int n = negro(AP, x, y) + negro(0, x + c.W, y) + negro(0, x - c.W, y) + negro(0, x, y + c.H) +
                              negro(0, x, y - c.H);
                ASSERT_EQ(n, 1) << "at " << x << "," << y;
            }
    }
}

TEST_F(Plantillas, OtrasFormasNoTocanNada) {
    dibuja(1, 127, 95, 16, 22);
    const raster::Picture antes = t().image();
    geometria.CorreccionX = 7;
    dibuja(3, 50, 40, 0, 0);
    EXPECT_EQ(t().image(), antes);
    EXPECT_EQ(geometria.CorreccionX, 7);
}

}  // namespace
}  // namespace tanif
