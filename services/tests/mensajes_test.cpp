#include <gtest/gtest.h>
#include <QApplication>
#include <QTest>
#include <QTimer>
#include <functional>

#include "platform/media/help.h"
#include "platform/media/sound.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/ventana_mensajes.h"

namespace {

using tanif::Mensajes;

// Runs `inside` on the open box from within its modal loop, then closes the
// box if `inside` left it open; returns whether it was still open. A box that
// never ran its loop fails the test: the checks in `inside` never ran either.
// The timer dies with the call, so a callback left pending cannot run later
// against this frame.
bool conLaVentana(const std::function<void(Mensajes&)>& inside, const std::function<void()>& show) {
    bool stillOpen = false;
    bool ran = false;
    QTimer dentro;
    dentro.setSingleShot(true);
    QObject::connect(&dentro, &QTimer::timeout, [&] {
        ran = true;
        Mensajes* box = tanif::MensajesAbierto();
        ASSERT_NE(box, nullptr);
        inside(*box);
        stillOpen = tanif::MensajesAbierto() != nullptr;
        if (stillOpen) box->unload();
    });
    dentro.start(0);
    show();
    EXPECT_TRUE(ran) << "the message box returned without running its modal loop";
    return stillOpen;
}

class MensajesTest : public ::testing::Test {
protected:
    void SetUp() override {
        media::setSoundOutput(&sonidos);
        tanif::mesa().AnchoPantalla = 0;
        tanif::mesa().AltoPantalla = 0;
    }
    void TearDown() override {
        media::setSoundOutput(nullptr);
        media::closeHelpWindow();
    }
    media::RecordingSoundOutput sonidos;
};

TEST_F(MensajesTest, GeometryFollowsTheLineCount) {
    struct Caso {
        int lineas, botones, ayuda;
        QSize ventana, texto;
        QPoint salir, si, no, ayudaEn;  // (-1, -1): hidden
    };
    const QPoint oculto(-1, -1);
    const Caso casos[] = {
        {1, 1, 0, {400, 144}, {365, 19}, {337, 83}, oculto, oculto, oculto},
        {3, 2, 2112, {400, 176}, {365, 51}, oculto, {171, 115}, {332, 115}, {15, 115}},
    };
    for (const auto& c : casos) {
        conLaVentana(
            [&](Mensajes& box) {
                EXPECT_EQ(box.size(), c.ventana);
                EXPECT_EQ(box.Tex_Mensaje.size(), c.texto);
                EXPECT_EQ(box.Tex_Mensaje.pos(), QPoint(20, 50));
                EXPECT_EQ(box.Tex_Titulo.geometry(), QRect(20, 15, 365, 22));
                const struct {
                    raster::Surface& s;
                    QPoint at;
                } botones[] = {
                    {box.Pic_BotSalir, c.salir}, {box.Pic_Si, c.si}, {box.Pic_No, c.no}, {box.Pic_BotAyuda, c.ayudaEn}};
                for (const auto& b : botones) {
                    EXPECT_EQ(box.vista(b.s).isVisible(), b.at != oculto) << b.s.toolTipText();
                    if (b.at != oculto) {
                        EXPECT_EQ(box.vista(b.s).pos(), b.at) << b.s.toolTipText();
                        EXPECT_EQ(b.s.mouseIcon(), "MANOINDICE");
                    }
                }
                // Centred on 800 x 600 before the screen was measured.
                EXPECT_EQ(box.canvas.left(), 200);
                EXPECT_EQ(box.canvas.top(), (600 - c.ventana.height()) / 2);
            },
            [&] { tanif::MuestraMensaje("Titulo", "Texto", c.lineas, c.botones, c.ayuda); });
        EXPECT_EQ(tanif::mesa().AnchoPantalla, 800);
        EXPECT_EQ(tanif::mesa().AltoPantalla, 600);
    }
}

TEST_F(MensajesTest, TheButtonsShowTheirCellsOfTheButtonSheet) {
    conLaVentana(
        [](Mensajes& box) {
            for (const auto& [surface, cellX] : {std::pair<raster::Surface*, int>{&box.Pic_Si, 0}, {&box.Pic_No, 49}}) {
                for (int y = 0; y < 48; y += 7)
                    for (int x = 0; x < 48; x += 7)
                        ASSERT_EQ(surface->point(x, y), tanif::mesa().Pic_BmpBoton.point(cellX + x, 49 + y));
            }
        },
        [] { tanif::MuestraMensaje("T", "Texto", 1, 2); });
}

struct Respuesta {
    const char* caso;
    int botones;  // 1 notice, 2 question
    std::function<void(Mensajes&)> accion;
    bool cierra;
    bool respuesta;
    int sonidos9;
};

void tecla(Mensajes& box, int key) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
    QTest::keyClick(target, Qt::Key(key));
}
// A repeat of a key held down since before the box opened (the key that
// answered the box before it): marked as a repeat, or as X sends it, a
// release and a press of the same time that Qt did not pair.
void repeticion(Mensajes& box, int key, const QString& texto, bool marcada) {
    QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
    constexpr quint64 kInstante = 4242;
    QKeyEvent suelta(QEvent::KeyRelease, key, Qt::NoModifier, texto, marcada);
    suelta.setTimestamp(kInstante);
    if (!marcada) QApplication::sendEvent(target, &suelta);
    QKeyEvent repetida(QEvent::KeyPress, key, Qt::NoModifier, texto, marcada);
    repetida.setTimestamp(kInstante);
    QApplication::sendEvent(target, &repetida);
}
void pulsa(Mensajes& box, raster::Surface& boton, Qt::MouseButton b) {
    QTest::mouseClick(&box.vista(boton), b, {}, QPoint(20, 20));
}

TEST_F(MensajesTest, AnswersToKeysAndButtons) {
    const Respuesta casos[] = {
        {"notice, any key", 1, [](Mensajes& m) { tecla(m, Qt::Key_A); }, true, true, 0},
        {"notice, exit clicked", 1, [](Mensajes& m) { pulsa(m, m.Pic_BotSalir, Qt::LeftButton); }, true, true, 1},
        {"notice, exit right-clicked", 1, [](Mensajes& m) { pulsa(m, m.Pic_BotSalir, Qt::RightButton); }, false, true,
         0},
        {"notice, a held key's repeat", 1, [](Mensajes& m) { repeticion(m, Qt::Key_A, "a", true); }, false, true, 0},
        {"question, Enter", 2, [](Mensajes& m) { tecla(m, Qt::Key_Return); }, true, true, 1},
        {"question, a held Enter's repeat", 2, [](Mensajes& m) { repeticion(m, Qt::Key_Return, "\r", false); }, false,
         false, 0},
        {"question, a held Esc's repeat", 2, [](Mensajes& m) { repeticion(m, Qt::Key_Escape, "\x1b", true); }, false,
         false, 0},
        {"question, Esc", 2, [](Mensajes& m) { tecla(m, Qt::Key_Escape); }, true, false, 1},
        {"question, another key", 2, [](Mensajes& m) { tecla(m, Qt::Key_X); }, false, false, 0},
        {"question, Aceptar right button", 2, [](Mensajes& m) { pulsa(m, m.Pic_Si, Qt::RightButton); }, true, true, 1},
        {"question, Cancelar", 2, [](Mensajes& m) { pulsa(m, m.Pic_No, Qt::LeftButton); }, true, false, 1},
        {"question, help", 2, [](Mensajes& m) { pulsa(m, m.Pic_BotAyuda, Qt::LeftButton); }, false, false, 1},
    };
    for (const auto& c : casos) {
        sonidos.requests.clear();
        bool devuelta = !c.respuesta;
        const bool abierta =
            conLaVentana(c.accion, [&] { devuelta = tanif::MuestraMensaje("T", "Texto", 1, c.botones, 2112); });
        EXPECT_EQ(abierta, !c.cierra) << c.caso;
        // The call gives the answer; the shared field keeps it for older callers.
        EXPECT_EQ(devuelta, c.respuesta) << c.caso;
        EXPECT_EQ(tanif::cajaMensaje.RespuestaMensaje, c.respuesta) << c.caso;
        EXPECT_EQ(int(sonidos.requests.size()), c.sonidos9) << c.caso;
        for (const auto& r : sonidos.requests) EXPECT_EQ(r.how, media::Playback::Wait) << c.caso;
    }
    EXPECT_EQ(media::lastHelpTopic(), 2112);
}

TEST_F(MensajesTest, WithoutHelpThereIsNoHelpButton) {
    conLaVentana([](Mensajes& box) { EXPECT_FALSE(box.vista(box.Pic_BotAyuda).isVisible()); },
                 [] { tanif::MuestraMensaje("T", "Texto", 2, 1); });
    EXPECT_EQ(tanif::cajaMensaje.AyudaMensaje, 0);
}

// A text longer than the caller's line count (a long path without blanks)
// grows the box: the whole text fits the label, no line runs past it, and
// the buttons sit below the text.
TEST_F(MensajesTest, TheBoxGrowsToShowAWholeTextWithALongPath) {
    const std::string ruta = "/home/maria-jose/Documentos/Juegos/instalados/Tanif33-version-definitiva/TNF2133.INI";
    const std::string texto = "No se puede cargar la partida del archivo " + ruta +
                              " porque está dañado:  la línea 6 no es un texto entre comillas.  Se ha guardado "
                              "una copia en " +
                              ruta + ".bak .";
    conLaVentana(
        [&](Mensajes& box) {
            const forms::Label& etiqueta = box.Tex_Mensaje;
            EXPECT_GT(tanif::cajaMensaje.LineasMensaje, 4);
            EXPECT_LE(etiqueta.textHeight(texto, etiqueta.width()), etiqueta.height());
            EXPECT_EQ(box.height(), 16 * tanif::cajaMensaje.LineasMensaje + 128);
            EXPECT_GE(box.vista(box.Pic_BotSalir).y(), etiqueta.geometry().bottom());
            EXPECT_EQ(etiqueta.caption(), texto);
        },
        [&] { tanif::MuestraMensaje("Error en la carga de datos iniciales", texto, 4, 1); });
    // A short text keeps the caller's count.
    conLaVentana([](Mensajes&) { EXPECT_EQ(tanif::cajaMensaje.LineasMensaje, 3); },
                 [] { tanif::MuestraMensaje("T", "Texto", 3, 1); });
}

// The reset between two games keeps nothing of the first: its preferences,
// what it drew on the off-screen table and the question it left open. The
// window installed stays its owner's.
TEST_F(MensajesTest, ReiniciaServiciosLeavesNothingOfThePreviousGame) {
    using namespace tanif;
    struct Desinstala {
        ~Desinstala() { setMesa(nullptr); }
    } desinstala;
    auto& fuera = static_cast<MesaFueraDePantalla&>(mesa());
    fuera.Pic_Imagen.resize(30, 20);
    fuera.Pic_Imagen.pset(5, 6, 0x00FF00);
    fuera.BarraHor.setMax(50);
    fuera.BarraHor.setValue(40);
    fuera.OpcionResaltada = 3;
    fuera.Pic_Trabajo_Paint();
    fuera.alDejarCorrer = [] {};
    preferencias.SonidoActivo = false;
    MesaFueraDePantalla ventana;
    setMesa(&ventana);
    bool respuesta = true;
    const bool sigueAbierta = conLaVentana([](Mensajes&) { ReiniciaServicios(); },
                                           [&] { respuesta = MuestraMensaje("T", "¿Seguro?", 1, 2); });

    EXPECT_FALSE(sigueAbierta);
    EXPECT_FALSE(respuesta);  // a question closed unanswered
    EXPECT_EQ(cajaMensaje.TipoMensaje, 0);
    EXPECT_TRUE(preferencias.SonidoActivo);
    EXPECT_EQ(&mesa(), &ventana);
    setMesa(nullptr);
    ASSERT_EQ(&mesa(), &fuera);
    const MesaFueraDePantalla nueva;
    EXPECT_EQ(fuera.Pic_Imagen.image(), nueva.Pic_Imagen.image());
    EXPECT_EQ(fuera.BarraHor.Value(), 0);
    EXPECT_EQ(fuera.BarraHor.Max(), 0);
    EXPECT_EQ(fuera.OpcionResaltada, 0);
    EXPECT_EQ(fuera.pinturas, 0);
    EXPECT_FALSE(fuera.alDejarCorrer);
}

}  // namespace
