#include "table/opciones.h"
#include "platform/forms/testing/test_application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QTimer>

#include "engine/botonera.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "engine/tarea.h"
#include "records/cargua.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/ventana_mensajes.h"
#include "shell/estado_shell.h"
#include "table/gesto.h"

namespace {

using namespace tanif;

class Opciones : public ::testing::Test {
protected:
    static void SetUpTestSuite() { forms::testing::testApplication(); }
    void SetUp() override {
        EnlazaReinicioGesto();
        ReiniciaTodo();
        preferencias.SonidoActivo = false;
        setMesa(&m);
        InicializaTablas({800 * 15.0, 600 * 15.0, 15, 15});
        ColocaBotonera();
        gesto.XPulsacion = 100;
        gesto.YPulsacion = 120;
        gesto.BotonPulsado = 2;
    }
    void TearDown() override { setMesa(nullptr); }

    // A right click on the empty table, then the release of button `boton`
    // on the panel at line `linea`; returns the archive window's title and
    // the message box's title shown meanwhile (each closed at once). The
    // watcher dies with the call: when no window opened, it must not fire
    // later inside another call's window, against this call's strings.
    std::pair<std::string, std::string> Elige(int linea) {
        Pic_Trabajo_Click();
        Pic_SelOpciones_MouseMove(0, 0, 20, float(18 * linea - 8));
        std::string ventana, mensaje;
        QTimer vigia;
        vigia.setSingleShot(true);
        QObject::connect(&vigia, &QTimer::timeout, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* c = dynamic_cast<Cargua*>(w); c && c->loaded() && c->isVisible()) {
                    ventana = c->Tex_Titulo.caption();
                    c->unload();
                }
            if (Mensajes* caja = MensajesAbierto()) {
                mensaje = caja->Tex_Titulo.caption();
                caja->unload();
            }
        });
        vigia.start(0);
        Pic_SelOpciones_MouseUp(2, 0, 20, float(18 * linea - 8));
        return {ventana, mensaje};
    }

    MesaFueraDePantalla m;
};

// Offered for a right click on the empty table with the recorder off and no
// rotation running, or for any click while solving; never on a piece. Three
// rows, four in the Tangram design mode; the rotation always ends.
TEST_F(Opciones, WhenThePanelIsOfferedAndItsRows) {
    const struct {
        int boton;
        bool grabadora, girando, resolviendo;
        int pieza, juegoActual, modoTangram;
        int filas;  // 0: not offered
    } casos[] = {
        {2, false, false, false, 0, kPiezasMoviles, 2, 3}, {1, false, false, false, 0, kPiezasMoviles, 2, 0},
        {2, true, false, false, 0, kPiezasMoviles, 2, 0},  {2, false, true, false, 0, kPiezasMoviles, 2, 0},
        {1, true, true, true, 0, kPiezasMoviles, 2, 3},    {2, false, false, false, 4, kPiezasMoviles, 2, 0},
        {1, false, false, true, 4, kPiezasMoviles, 2, 0},  {2, false, false, false, 0, kTangram, 1, 4},
        {2, false, false, false, 0, kTangram, 2, 3},       {2, false, false, false, 0, kPiezasDeslizantes, 1, 3},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(&c - casos);
        m.Pic_SelOpciones.setVisible(false);
        gesto.BotonPulsado = c.boton;
        grabadora.GrabadoraEncendida = c.grabadora;
        modos.GirandoPieza = c.girando;
        modos.Resolviendo = c.resolviendo;
        gesto.PiezaSeleccionada = c.pieza;
        juego.JuegoActual = c.juegoActual;
        juego.ModoTangram = static_cast<ModoTangram>(c.modoTangram);
        Pic_Trabajo_Click();
        EXPECT_FALSE(modos.GirandoPieza);
        EXPECT_EQ(m.Pic_SelOpciones.visible(), c.filas > 0);
        if (c.filas == 0) continue;
        EXPECT_EQ(m.Pic_SelOpciones.width(), 150);
        EXPECT_EQ(m.Pic_SelOpciones.height(), c.filas == 3 ? 58 : 76);
        EXPECT_EQ(OpcionDeLinea(1), 1);
        EXPECT_EQ(OpcionDeLinea(3), 3);
        EXPECT_EQ(OpcionDeLinea(4), c.filas == 4 ? 4 : 0);
    }
}

// The look: raised frame, the separator above the model row, the
// highlighted row in blue with white text, the others black on grey.
TEST_F(Opciones, TheHighlightedRowAndTheSeparator) {
    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Diseno;
    m.OpcionResaltada = 2;
    Pic_Trabajo_Click();
    const raster::Surface& s = m.Pic_SelOpciones;
    const int H = 76;
    EXPECT_EQ(s.point(0, 0), 0xFFFFFFu);
    EXPECT_EQ(s.point(0, H - 1), 0xFFFFFFu);
    EXPECT_EQ(s.point(149, 30), 0x808080u);
    EXPECT_EQ(s.point(70, H - 1), 0x808080u);
    EXPECT_EQ(s.point(70, 55), 0x808080u);  // separator above row 4 (top 58)
    EXPECT_EQ(s.point(70, 56), 0xFFFFFFu);
    EXPECT_EQ(s.point(5, 21), 0xFF0000u);  // row 2: box from (2, 20) to (147, 37)
    EXPECT_EQ(s.point(147, 37), 0xFF0000u);
    EXPECT_EQ(s.point(146, 38), 0xC0C0C0u);
    EXPECT_EQ(s.point(5, 45), 0xC0C0C0u);
    int blancas = 0, negras = 0;
    for (int y = 22; y < 36; ++y)
        for (int x = 14; x < 140; ++x) blancas += s.point(x, y) == 0xFFFFFFu;
    for (int y = 4; y < 18; ++y)
        for (int x = 14; x < 140; ++x) negras += s.point(x, y) == 0x000000u;
    EXPECT_GT(blancas, 50);
    EXPECT_GT(negras, 50);
    EXPECT_EQ(s.mouseIcon(), "MANOINDICE");
}

// At the press, kept clear of the button panel and the screen's bottom.
TEST_F(Opciones, PlacedAtThePressClearOfThePanel) {
    const int panel = m.Pic_Botonera.left();
    const struct {
        int x, y, izquierda, arriba;
    } casos[] = {
        {100, 120, 100, 120},
        {panel - 150, 542, panel - 150, 542},
        {panel - 149, 543, panel - 150, 600 - 58},
        {panel + 40, 900, panel - 150, 600 - 58},
    };
    for (const auto& c : casos) {
        gesto.XPulsacion = c.x;
        gesto.YPulsacion = c.y;
        Pic_Trabajo_Click();
        EXPECT_EQ(m.Pic_SelOpciones.left(), c.izquierda) << c.x;
        EXPECT_EQ(m.Pic_SelOpciones.top(), c.arriba) << c.y;
    }
}

// Line r covers the pixel rows 18r - 16 to 18r + 1; the top two rows are
// line 0 and the bottom two line n + 1, neither of which is an option.
TEST_F(Opciones, TheLineUnderThePointer) {
    Pic_Trabajo_Click();
    const struct {
        float y;
        int linea;
    } casos[] = {{0, 0}, {1.4f, 0}, {1.6f, 1}, {2, 1}, {19, 1}, {20, 2}, {37, 2}, {38, 3}, {55, 3}, {56, 4}, {57, 4}};
    for (const auto& c : casos) {
        Pic_SelOpciones_MouseMove(0, 0, 40, c.y);
        EXPECT_EQ(m.OpcionResaltada, c.linea) << c.y;
    }
    Pic_SelOpciones_MouseMove(1, 0, 40, 10);
    QuitaResaltadoOpciones();
    EXPECT_EQ(m.OpcionResaltada, 0);
    EXPECT_TRUE(m.Pic_SelOpciones.visible());
    EXPECT_EQ(m.Pic_SelOpciones.point(5, 9), 0xC0C0C0u);
}

// A release on line 0 leaves the panel; on line n + 1 it hides it and does
// nothing; on a row it opens the archive window in that row's mode.
TEST_F(Opciones, TheReleaseOpensTheWindowInTheRowsMode) {
    EXPECT_EQ(Elige(0), (std::pair<std::string, std::string>{}));
    EXPECT_TRUE(m.Pic_SelOpciones.visible());
    EXPECT_EQ(Elige(4), (std::pair<std::string, std::string>{}));
    EXPECT_FALSE(m.Pic_SelOpciones.visible());

    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Diseno;
    const struct {
        int linea, modo;
        const char* titulo;
    } casos[] = {{1, 2, " Archivar el puzzle actual"},
                 {2, 1, " Cargar un puzzle archivado"},
                 {3, 3, " Borrar un puzzle archivado"},
                 {4, 4, " Guardar como modelo de Tangram"}};
    for (const auto& c : casos) {
        EXPECT_EQ(Elige(c.linea).first, c.titulo);
        EXPECT_EQ(shell.ModoCargua, c.modo);
        EXPECT_FALSE(m.Pic_SelOpciones.visible());
        // The highlight survives the selection.
        EXPECT_EQ(m.OpcionResaltada, c.linea);
    }
}

// With the recorder on (the panel then opens only while solving), saving
// and loading are refused; deleting is not. Loading is refused too while a
// loop that works on the running game lets events run.
TEST_F(Opciones, RefusalsOfTheRecorderAndOfRunningLoops) {
    modos.Resolviendo = true;
    grabadora.GrabadoraEncendida = true;
    EXPECT_EQ(Elige(1).second, "Grabadora encendida");
    EXPECT_EQ(Elige(2).second, "Grabadora encendida");
    EXPECT_EQ(Elige(3).first, " Borrar un puzzle archivado");
    grabadora.GrabadoraEncendida = false;
    const EnTarea tarea(Tarea::Resolucion);
    EXPECT_EQ(Elige(2), (std::pair<std::string, std::string>{"", "Cargar un puzzle"}));
    EXPECT_EQ(Elige(1).first, " Archivar el puzzle actual");
}

}  // namespace
