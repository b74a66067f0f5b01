#include "table/muestra.h"

#include <gtest/gtest.h>

#include "engine/botonera.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "services/mesa.h"
#include "shell/estado_shell.h"
#include "table/gesto.h"

namespace {

using namespace tanif;

constexpr raster::Color kBlanco = 0xFFFFFF, kInvertido = 0x000000;

// A white 1000 x 800 table scrolled by the bars of an 800 x 600 screen, the
// view 160 x 120 at (500, 300).
class Muestra : public ::testing::Test {
protected:
    void SetUp() override {
        EnlazaReinicioGesto();
        ReiniciaTodo();
        setMesa(&m);
        InicializaTablas({800 * 15.0, 600 * 15.0, 15, 15});
        ColocaBotonera();
        m.Pic_Trabajo.move(0, 0, 1000, 800);
        m.Pic_Trabajo.setBackColor(kBlanco);
        m.BarraHor.move(0, 584, 784, 16);
        m.BarraVer.move(784, m.Pic_Botonera.height(), 16, 584 - m.Pic_Botonera.height());
        m.BarraHor.setMax(216);
        m.BarraVer.setMax(216);
        m.Pic_Muestra.move(500, 300, 160, 120);
        m.Pic_Muestra.setVisible(true);
    }
    void TearDown() override { setMesa(nullptr); }
    raster::Color En(int x, int y) const { return m.Pic_Trabajo.point(x, y); }

    MesaFueraDePantalla m;
};

// The first move inverts a frame around the start as well as the outline
// at the new place; later moves erase and redraw only the moving outline.
TEST_F(Muestra, TheOutlineFollowsThePointerInverted) {
    Pic_Muestra_MouseDown(1, 0, 10, 10);
    EXPECT_EQ(m.Pic_Trabajo.drawMode(), raster::DrawMode::Invert);
    EXPECT_EQ(m.Pic_Muestra.mouseIcon(), "CRUZFLECHAS");
    Pic_Muestra_MouseMove(1, 0, 30, 20);  // outline at (520, 310)
    EXPECT_EQ(En(499, 299), kInvertido);
    EXPECT_EQ(En(661, 421), kInvertido);
    EXPECT_EQ(En(519, 309), kInvertido);
    EXPECT_EQ(En(681, 431), kInvertido);
    EXPECT_EQ(En(661, 309), kBlanco);  // where both frames cross
    EXPECT_EQ(En(520, 310), kBlanco);
    Pic_Muestra_MouseMove(1, 0, 40.4f, 20);  // outline at (530, 310)
    EXPECT_EQ(En(519, 309), kBlanco);
    EXPECT_EQ(En(529, 309), kInvertido);
    EXPECT_EQ(En(499, 299), kInvertido);   // stays until the table is repainted
    EXPECT_EQ(m.Pic_Muestra.left(), 500);  // the view waits for the release
    EXPECT_EQ(m.XMuestra, 530);
    EXPECT_EQ(m.YMuestra, 310);
}

// Outside the visible table the outline keeps its last place on that axis
// only; the limits follow the scroll values.
TEST_F(Muestra, TheOutlineStaysInsideTheVisibleTable) {
    m.BarraHor.setValue(100);
    m.BarraVer.setValue(50);
    Pic_Muestra_MouseDown(1, 0, 0, 0);
    const struct {
        float x, y;
        int xm, ym;
    } casos[] = {
        {124, 10, 624, 310},    // the right limit is 784 - 160 + 100
        {224, 20, 724, 320},    // exactly there
        {225, 30, 724, 330},    // one past: x keeps its place, y moves
        {-400, -250, 100, 50},  // exactly at the left and top limits
        {-401, 214, 100, 514},  // x one short keeps; the bottom limit is 584 - 120 + 50
        {0, 215, 500, 514},
    };
    for (const auto& c : casos) {
        Pic_Muestra_MouseMove(1, 0, c.x, c.y);
        EXPECT_EQ(m.XMuestra, c.xm) << c.x;
        EXPECT_EQ(m.YMuestra, c.ym) << c.y;
    }
}

// The release moves the view to the outline, kept clear of the button
// panel while its top lies beside it; the pointer goes back to the open
// hand. The right button does nothing.
TEST_F(Muestra, TheReleaseKeepsClearOfThePanel) {
    const int panelAncho = m.Pic_Botonera.width(), panelAlto = m.Pic_Botonera.height();
    ASSERT_GT(panelAlto, 10);
    const struct {
        float y;  // pointer move from the grab point (0, 0)
        int x, top;
    } casos[] = {
        {float(panelAlto - 301), 800 - 160 - panelAncho, panelAlto - 1},  // beside the panel
        {float(panelAlto - 300), 624, panelAlto},                         // below it
    };
    for (const auto& c : casos) {
        m.Pic_Muestra.move(500, 300);
        Pic_Muestra_MouseDown(1, 0, 0, 0);
        Pic_Muestra_MouseMove(1, 0, 124, c.y);
        Pic_Muestra_MouseUp(1, 0, 124, c.y);
        EXPECT_EQ(m.Pic_Trabajo.drawMode(), raster::DrawMode::CopyPen);
        EXPECT_EQ(m.Pic_Muestra.left(), std::min(624, c.x)) << c.y;
        EXPECT_EQ(m.Pic_Muestra.top(), c.top) << c.y;
        EXPECT_EQ(m.Pic_Muestra.mousePointer(), raster::kPointerDefault);
    }
    Pic_Muestra_MouseMove(0, 0, 5, 5);
    EXPECT_EQ(m.Pic_Muestra.mouseIcon(), "MANOABIERTA");

    const raster::Picture antes = m.Pic_Trabajo.image();
    Pic_Muestra_MouseDown(2, 0, 5, 5);
    Pic_Muestra_MouseMove(2, 0, 50, 50);
    Pic_Muestra_MouseUp(2, 0, 50, 50);
    EXPECT_TRUE(m.Pic_Trabajo.image() == antes);
    EXPECT_EQ(m.Pic_Trabajo.drawMode(), raster::DrawMode::CopyPen);
    EXPECT_EQ(m.Pic_Muestra.left(), std::min(624, 800 - 160));
}

}  // namespace
