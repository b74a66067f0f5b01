#include "table/mesa_ventana.h"
#include "platform/forms/testing/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHelpEvent>
#include <QImage>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QToolTip>
#include <QWindow>

#include "platform/forms/events.h"
#include "platform/forms/surface_view.h"

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "services/estado_servicios.h"
#include "shell/estado_shell.h"
#include "table/comandos.h"
#include "table/gesto.h"

namespace {

using namespace tanif;

class Ventana : public ::testing::Test {
protected:
    static void SetUpTestSuite() { forms::testing::testApplication(); }
    void SetUp() override {
        EnlazaReinicioGesto();
        ReiniciaTodo();
        preferencias.VentanaInfo = false;
        mesa_ = std::make_unique<MesaVentana>();
        setMesa(mesa_.get());
        mesa_->Coloca(802, 602);
        mesa_->Pic_Trabajo.move(0, 0, 1200, 900);
    }
    void TearDown() override {
        setMesa(nullptr);
        mesa_.reset();
    }
    std::unique_ptr<MesaVentana> mesa_;
};

// The table follows both bars, whether code or the player moves them: value
// 0 puts its edge at the window's edge, the maximum shows its far edge.
TEST_F(Ventana, TheTableFollowsTheScrollBars) {
    MesaVentana& m = *mesa_;
    m.BarraHor.setMax(400);
    m.BarraVer.setMax(300);
    const struct {
        tanif::Barra& barra;
        int valor;
        bool jugador;
    } casos[] = {{m.BarraHor, 120, false}, {m.BarraHor, 400, true}, {m.BarraHor, 0, false},
                 {m.BarraVer, 300, false}, {m.BarraVer, 75, true},  {m.BarraVer, 0, true}};
    for (const auto& c : casos) {
        if (c.jugador) m.BarraEnPantalla(c.barra).setValue(c.valor);
        else c.barra.setValue(c.valor);
        EXPECT_EQ(c.barra.Value(), c.valor);
        EXPECT_EQ(m.BarraEnPantalla(c.barra).value(), c.valor);
        const int borde = &c.barra == &m.BarraHor ? m.Pic_Trabajo.left() : m.Pic_Trabajo.top();
        EXPECT_EQ(borde, -c.valor);
        EXPECT_EQ(m.Vista(m.Pic_Trabajo)->pos(), QPoint(m.Pic_Trabajo.left(), m.Pic_Trabajo.top()));
    }
}

// The window's pixels as they are on the screen (the backing store), not
// painted again for the occasion.
QImage EnPantalla(QWidget& ventana) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(ventana.winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// A table larger than the window, scrolled by either bar, moves only inside
// its visible area: not one pixel of the panel, the other bar or the corner
// changes on the screen.
TEST_F(Ventana, ScrollingMovesOnlyTheTable) {
    MesaVentana& m = *mesa_;
    m.Pic_Imagen.move(0, 0, 1200, 900);
    m.Pic_Imagen.setBackColor(0x00FF00);
    m.Pic_Botonera.move(660, 0, 142, 602);
    m.Pic_Botonera.setBackColor(0xC06040);
    m.BarraHor.move(0, 586, 644, 16);
    m.BarraVer.move(644, 0, 16, 586);
    m.BarraHor.setMax(556);
    m.BarraVer.setMax(314);
    m.BarraHor.LargeChange = 55;
    m.BarraVer.LargeChange = 31;
    m.BarraHor.Visible = m.BarraVer.Visible = true;
    m.BarraHor.LayoutChanged();
    m.BarraVer.LayoutChanged();
    m.Pic_Cuadrito.move(644, 586, 16, 16);
    m.Pic_Cuadrito.setVisible(true);
    m.Formulario.showModeless();
    QElapsedTimer espera;
    espera.start();
    while (espera.elapsed() < 300 || !(m.Formulario.windowHandle() && m.Formulario.windowHandle()->isExposed()))
        forms::doEvents();
    QImage antes = EnPantalla(m.Formulario);
    ASSERT_EQ(antes.size(), QSize(802, 602));
    const QRect panel(660, 0, 142, 602), esquina(644, 586, 16, 16), horizontal(0, 586, 644, 16),
        vertical(644, 0, 16, 586);
    const struct {
        tanif::Barra& barra;
        int valor;
    } pasos[] = {{m.BarraVer, 31}, {m.BarraVer, 62}, {m.BarraHor, 55}, {m.BarraHor, 556}, {m.BarraVer, 0}};
    for (const auto& p : pasos) {
        m.BarraEnPantalla(p.barra).setValue(p.valor);
        forms::doEvents();
        const QImage despues = EnPantalla(m.Formulario);
        const QRect otra = &p.barra == &m.BarraHor ? vertical : horizontal;
        int cambiados = 0;
        for (const QRect& r : {panel, esquina, otra})
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) cambiados += antes.pixel(x, y) != despues.pixel(x, y);
        EXPECT_EQ(cambiados, 0) << "after scrolling to " << p.valor;
        antes = despues;
    }
    m.Formulario.hide();
}

TEST_F(Ventana, TheBarsOnTheScreenMirrorTheModel) {
    MesaVentana& m = *mesa_;
    m.BarraHor.move(0, 584, 645, 16);
    m.BarraHor.setMax(250);
    m.BarraHor.LargeChange = 25;
    m.BarraHor.Visible = false;
    m.BarraHor.LayoutChanged();
    const forms::ScrollBar& barra = m.BarraEnPantalla(m.BarraHor);
    EXPECT_EQ(barra.geometry(), QRect(0, 584, 645, 16));
    EXPECT_EQ(barra.maximum(), 250);
    EXPECT_EQ(barra.pageStep(), 25);
    EXPECT_TRUE(barra.isHidden());
}

// The repaint copies the whole back buffer onto the table, also what is
// scrolled out of view.
TEST_F(Ventana, TheRepaintCopiesTheWholeBackBuffer) {
    MesaVentana& m = *mesa_;
    m.Pic_Imagen.move(0, 0, 1200, 900);
    m.Pic_Imagen.setBackColor(0x123456);
    m.Pic_Imagen.pset(1199, 899, 0x00FF00);
    m.BarraHor.setMax(400);
    m.BarraHor.setValue(400);
    m.Pic_Trabajo_Paint();
    EXPECT_EQ(m.Pic_Trabajo.point(0, 0), 0x123456u);
    EXPECT_EQ(m.Pic_Trabajo.point(1199, 899), 0x00FF00u);
}

// Esc, Q and q minimise the window and change nothing of the game; other
// keys (V outside the Tangram) do nothing.
TEST_F(Ventana, TheMinimiseKeys) {
    const struct {
        int tecla;
        bool minimiza;
    } casos[] = {{27, true}, {'Q', true}, {'q', true}, {'V', false}, {'a', false}, {13, false}};
    gesto.Arrastrando = true;
    for (const auto& c : casos) {
        mesa_->Formulario.showNormal();
        int tecla = c.tecla;
        mesa_->Pic_Trabajo_KeyPress(tecla);
        EXPECT_EQ(mesa_->Formulario.isMinimized(), c.minimiza) << c.tecla;
        EXPECT_EQ(tecla, c.tecla);  // the key is not consumed
    }
    EXPECT_TRUE(gesto.Arrastrando);
}

// What lies on the table (the hint, the options panel, the sample) scrolls
// with it on the screen; what lies on the button panel (its buttons, the
// recorder, the chronometer's face) stays where it is.
TEST_F(Ventana, WhatLiesOnTheTableScrollsWithItAndThePanelStays) {
    MesaVentana& m = *mesa_;
    m.BarraHor.setMax(400);
    m.BarraVer.setMax(300);
    raster::Surface* enLaMesa[] = {&m.Pic_Sugerencia, &m.Pic_SelOpciones, &m.Pic_Muestra};
    for (raster::Surface* s : enLaMesa) {
        s->move(300, 200);
        s->setVisible(true);
    }
    auto enVentana = [&](const raster::Surface& s) {
        const forms::SurfaceView* vista = m.Vista(s);
        EXPECT_NE(vista, nullptr) << s.name();
        return vista ? vista->mapTo(&m.Formulario, QPoint(0, 0)) : QPoint(-9999, -9999);
    };
    const raster::Surface* enElPanel[] = {&m.Pic_Boton[1], &m.Pic_Boton[12], &m.Pic_Grabadora, &m.Pic_CroTime,
                                          &m.Pic_InfoColo};
    std::vector<QPoint> quietos;
    for (const raster::Surface* s : enElPanel) quietos.push_back(enVentana(*s));
    for (const auto& [h, v] : {std::pair{120, 75}, {400, 300}, {0, 0}}) {
        m.BarraHor.setValue(h);
        m.BarraVer.setValue(v);
        for (const raster::Surface* s : enLaMesa) EXPECT_EQ(enVentana(*s), QPoint(300 - h, 200 - v)) << s->name();
        for (std::size_t i = 0; i < quietos.size(); ++i)
            EXPECT_EQ(enVentana(*enElPanel[i]), quietos[i]) << enElPanel[i]->name();
    }
}

// A table window opened after another one was closed in the middle of an
// automatic replay is the player's at once: the buttons that replace the
// game answer and nothing is refused for a replay that no longer runs.
TEST_F(Ventana, ANewWindowAnswersThoughAReplayWasLeftRunning) {
    setMesa(nullptr);
    mesa_.reset();
    modos.RetrocesoAutomatico = modos.AvanceAutomatico = true;
    mesa_ = std::make_unique<MesaVentana>();
    setMesa(mesa_.get());
    EXPECT_TRUE(BotonUsable(Boton::Barajar));
    EXPECT_TRUE(BotonUsable(Boton::Personalizar));
    EXPECT_EQ(TareaEnCurso(), "");
}

// The pointer one pixel past the chronometer's switch, still on the button
// around it: the tip " Parar el cronómetro " on the screen goes at once (Qt
// would keep it there until its own time runs out, made long here).
TEST_F(Ventana, TheChronometersTipGoesOffItsSwitch) {
    MesaVentana& m = *mesa_;
    m.Formulario.showModeless();
    QElapsedTimer espera;
    espera.start();
    while (!(m.Formulario.windowHandle() && m.Formulario.windowHandle()->isExposed()) && espera.elapsed() < 30000)
        forms::doEvents();
    ActivaCronometro(Cronometro::Arranca);
    forms::SurfaceView* vista = m.Vista(m.Pic_Cronome);
    ASSERT_NE(vista, nullptr);
    vista->setToolTipDuration(600000);
    const int borde = m.Pic_Cronome.borderWidth();
    const auto mueve = [&](int x, int y) {
        const QPointF punto(x + borde, y + borde);
        QMouseEvent movimiento(QEvent::MouseMove, punto, vista->mapToGlobal(punto), Qt::NoButton, Qt::NoButton,
                               Qt::NoModifier);
        QApplication::sendEvent(vista, &movimiento);
    };
    mueve(30, 12);
    ASSERT_EQ(vista->toolTip(), " Parar el cronómetro ");
    const QPoint sobre(30 + borde, 12 + borde);
    QHelpEvent ayuda(QEvent::ToolTip, sobre, vista->mapToGlobal(sobre));
    QApplication::sendEvent(vista, &ayuda);
    ASSERT_TRUE(QToolTip::isVisible());
    mueve(49, 16);
    EXPECT_EQ(vista->toolTip(), "");
    espera.restart();
    while (QToolTip::isVisible() && espera.elapsed() < 30000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(QToolTip::isVisible());
    m.Formulario.hide();
}

}  // namespace
