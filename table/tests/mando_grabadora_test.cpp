// The recorder's remote: its hot spots, when each can act, single steps at
// the ends of the recording, the automatic replays and how the remote goes
// off.
#include "table/mando_grabadora.h"

#include <QEventLoop>
#include <QTimer>
#include <functional>

#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/tarea.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::ConPanel;

class Mando : public ConPanel {
protected:
    void SetUp() override {
        ConPanel::SetUp();
        Deslizantes(3);
    }
    // `n` slides of the hole, recorded as the table records them.
    void Desliza(int n) {
        int anterior = 0;
        for (int i = 0; i < n; ++i) {
            BuscaPiezasMovibles();
            int t = deslizantes.PiezasMovibles[1 + i % deslizantes.NumMovibles];
            if (t == anterior) t = deslizantes.PiezasMovibles[1 + (i + 1) % deslizantes.NumMovibles];
            const Pieza antes = puzzle.Piezas[std::size_t(t)];
            SubePiezaAlFrente(BuscaPosicionOrden(t));
            ASSERT_TRUE(DeslizaPieza(t));
            const Pieza& q = puzzle.Piezas[std::size_t(t)];
            GrabaMovimiento({.NumPieza = t, .XAntes = antes.X, .YAntes = antes.Y, .XDespues = q.X, .YDespues = q.Y});
            anterior = t;
        }
    }
    // The pointer moves into the spot and presses there (a spot's left edge
    // is also the right edge of the spot beside it, which is tested first).
    void Toca(SitioMando sitio, bool mueve = true) {
        const PuntoGrabadora& p = tablas.PosBotonesGrabadora[std::size_t(sitio)];
        if (mueve) MueveSobreMando(float(p.X + 8), float(p.Y + 6));
        PulsaMando(float(p.X + 8), float(p.Y + 6));
    }
    bool ConMano() const { return m.MousePointer() != raster::kPointerDefault; }
};

TEST_F(Mando, TheHotSpots) {
    struct Caso {
        float x, y;
        bool pulsacion;
        SitioMando sitio;
    };
    const Caso casos[] = {
        {6, 6, false, SitioMando::Interruptor},
        {44, 19, true, SitioMando::Interruptor},
        {45, 19, false, SitioMando::Ninguno},
        {6, 20, false, SitioMando::Ninguno},
        {4, 25, true, SitioMando::Retrocede},
        {25, 38, true, SitioMando::Retrocede},
        {25, 25, false, SitioMando::Retrocede},
        {26, 25, true, SitioMando::Avanza},
        {46, 38, false, SitioMando::Avanza},
        {4, 41, true, SitioMando::RetrocesoAutomatico},
        {26, 54, true, SitioMando::AvanceAutomatico},
        {14, 57, true, SitioMando::Restaura},
        {35, 70, true, SitioMando::Restaura},
        // The restore spot shows the hand over 25 pixels but acts on 21.
        {36, 57, true, SitioMando::Ninguno},
        {36, 57, false, SitioMando::Restaura},
        {39, 70, false, SitioMando::Restaura},
        {40, 70, false, SitioMando::Ninguno},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(SitioEn(c.x, c.y, c.pulsacion), c.sitio) << c.x << "," << c.y << (c.pulsacion ? " press" : "");
}

TEST_F(Mando, WithNoMoveRecordedTheSwitchDoesNothing) {
    MueveSobreMando(6, 6);
    EXPECT_TRUE(ConMano());
    EXPECT_EQ(m.Pic_Grabadora.toolTipText(), " Encender mando ");
    EXPECT_EQ(modos.EstadoCursor, -1);
    PulsaMando(6, 6);
    EXPECT_FALSE(grabadora.GrabadoraEncendida);
    EXPECT_TRUE(oido.sonidos.empty());
    // Off the spots: the default pointer and no tool tip.
    MueveSobreMando(2, 2);
    EXPECT_FALSE(ConMano());
    EXPECT_EQ(m.Pic_Grabadora.toolTipText(), "");
}

TEST_F(Mando, BackOneMoveFromTheFirst) {
    Desliza(1);
    Toca(SitioMando::Interruptor);
    ASSERT_TRUE(grabadora.GrabadoraEncendida);
    EXPECT_EQ(m.Pic_Grabadora.toolTipText(), " Encender mando ");  // the press does not refresh it
    oido.sonidos.clear();
    Toca(SitioMando::Retrocede);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    EXPECT_EQ(oido.sonidos, (std::vector<int>{6, 7}));
    // Not usable any more, but a second press without moving only looks.
    const auto piezas = puzzle.Piezas;
    Toca(SitioMando::Retrocede, false);
    EXPECT_EQ(puzzle.Piezas, piezas);
    EXPECT_EQ(oido.sonidos, (std::vector<int>{6, 7, 6, 7}));
    MueveSobreMando(4, 25);
    EXPECT_FALSE(ConMano());
}

TEST_F(Mando, TwoForwardPressesAtTheEndReplayOne) {
    Desliza(5);
    Toca(SitioMando::Interruptor);
    Toca(SitioMando::Retrocede);
    ASSERT_EQ(grabadora.PosGrabacion, 4);
    Toca(SitioMando::Avanza);
    Toca(SitioMando::Avanza, false);
    EXPECT_EQ(grabadora.PosGrabacion, 5);
    EXPECT_EQ(grabadora.PosFinGrabacion, 5);
}

// Forty steps, events after each; a second press on the spot ends the replay
// after the step in progress.
TEST_F(Mando, AutomaticForwardAndItsStop) {
    Desliza(40);
    const auto final = puzzle.Piezas;
    Toca(SitioMando::Interruptor);
    while (grabadora.PosGrabacion > 0) ReproduceMovimiento(Sentido::Atras);
    int pasos = 0;
    m.alDejarCorrer = [&] { ++pasos; };
    Toca(SitioMando::AvanceAutomatico);
    EXPECT_EQ(pasos, 40);
    EXPECT_EQ(puzzle.Piezas, final);
    EXPECT_FALSE(modos.AvanceAutomatico);

    while (grabadora.PosGrabacion > 0) ReproduceMovimiento(Sentido::Atras);
    pasos = 0;
    m.alDejarCorrer = [&] {
        if (++pasos == 3) Toca(SitioMando::AvanceAutomatico);
    };
    Toca(SitioMando::AvanceAutomatico);
    EXPECT_EQ(grabadora.PosGrabacion, 3);
    EXPECT_FALSE(JuegoOcupado());
}

TEST_F(Mando, SwitchingOffReplaysTheRestRestoringKeepsThePoint) {
    Desliza(6);
    const auto final = puzzle.Piezas;
    Toca(SitioMando::Interruptor);
    Toca(SitioMando::Retrocede);
    Toca(SitioMando::Retrocede);
    Toca(SitioMando::Interruptor);
    EXPECT_FALSE(grabadora.GrabadoraEncendida);
    EXPECT_EQ(grabadora.PosGrabacion, 6);
    EXPECT_EQ(puzzle.Piezas, final);

    Toca(SitioMando::Interruptor);
    Toca(SitioMando::Retrocede);
    const auto enElPunto = puzzle.Piezas;
    MueveSobreMando(14, 57);
    EXPECT_EQ(m.Pic_Grabadora.toolTipText(), " Restaurar puzzle ");
    PulsaMando(14, 57);
    EXPECT_FALSE(grabadora.GrabadoraEncendida);
    EXPECT_EQ(grabadora.PosGrabacion, 5);
    EXPECT_EQ(puzzle.Piezas, enElPunto);
    EXPECT_EQ(m.MousePointer(), raster::kPointerDefault);
}

// Switching off during an automatic backward replay ends it: the game is
// not rewound with the remote off.
TEST_F(Mando, SwitchingOffEndsAnAutomaticReplay) {
    Desliza(10);
    const auto final = puzzle.Piezas;
    Toca(SitioMando::Interruptor);
    int pasos = 0;
    m.alDejarCorrer = [&] {
        if (++pasos == 2) Toca(SitioMando::Interruptor);
    };
    Toca(SitioMando::RetrocesoAutomatico);
    EXPECT_FALSE(grabadora.GrabadoraEncendida);
    EXPECT_FALSE(modos.RetrocesoAutomatico);
    EXPECT_EQ(grabadora.PosGrabacion, 10);
    EXPECT_EQ(puzzle.Piezas, final);
}

// A press on the remote while another long task runs never acts inside it:
// a usable spot stops the task and acts once, after it has ended; the
// sliding shuffle, which cannot stop midway, refuses it with the reason. The
// remote's own replay meets its own spots at once.
TEST_F(Mando, ThePressDuringALongTask) {
    prueba::Contestador contestador;
    const auto graba = [](int n) {
        for (int k = 1; k <= n; ++k) {
            const int p = puzzle.OrdenPiezas[1];
            const Pieza antes = puzzle.Piezas[std::size_t(p)];
            Pieza& q = puzzle.Piezas[std::size_t(p)];
            q.X += 5;
            GrabaMovimiento({.NumPieza = p, .XAntes = antes.X, .YAntes = antes.Y, .XDespues = q.X, .YDespues = q.Y});
        }
        DibujaTodasPiezas(1);
    };
    struct Caso {
        const char* nombre;
        std::function<void()> prepara, arranca;
        // switch, automatic backward: E acts at once, W stops the task and
        // acts after it, R refused with the reason, - nothing (the spot is
        // not usable: the task goes on)
        const char* pulsas;
    };
    const Caso casos[] = {
        {"solving", [&] { Moviles(0, 3, true), graba(2); }, [this] { Pulsa(Boton::Resolver); }, "W-"},
        {"ordering", [&] { Moviles(0, 3), graba(2); }, [this] { Pulsa(Boton::Ordenar); }, "W-"},
        {"Tangram solving", [&] { Tangram(), graba(2); }, [this] { Pulsa(Boton::Resolver); }, "W-"},
        {"sliding solve", [&] { Deslizantes(4), Desliza(2); }, [this] { Pulsa(Boton::Resolver); }, "W-"},
        {"sliding tutor", [&] { Deslizantes(4), Desliza(2); }, [this] { Pulsa(Boton::Tutor); }, "W-"},
        {"sliding shuffle", [&] { Deslizantes(4), Desliza(2); }, [this] { Pulsa(Boton::Barajar); }, "R-"},
        {"replay", [&] { Moviles(0, 3), graba(6), Toca(SitioMando::Interruptor); },
         [this] { Toca(SitioMando::RetrocesoAutomatico); }, "EE"},
    };
    const SitioMando sitios[] = {SitioMando::Interruptor, SitioMando::RetrocesoAutomatico};
    for (const Caso& c : casos) {
        for (int i = 0; i < 2; ++i) {
            const std::string que = std::string(c.nombre) + (i == 0 ? ", switch" : ", automatic backward");
            const char espera = c.pulsas[i];
            c.prepara();
            ASSERT_GE(grabadora.PosGrabacion, 1) << que;
            const bool encendida = grabadora.GrabadoraEncendida;
            contestador.textos.clear();
            int vueltas = 0;
            bool actuoDentro = false;
            m.alDejarCorrer = [&] {
                if (++vueltas != 1) return;
                const bool encendidaAntes = grabadora.GrabadoraEncendida, replayAntes = modos.RetrocesoAutomatico;
                Toca(sitios[i]);
                actuoDentro =
                    grabadora.GrabadoraEncendida != encendidaAntes || modos.RetrocesoAutomatico != replayAntes;
            };
            c.arranca();
            m.alDejarCorrer = nullptr;
            ASSERT_GE(vueltas, 1) << que;
            EXPECT_EQ(TareaActual(), Tarea::Ninguna) << que;
            switch (espera) {
            case 'E':
                EXPECT_TRUE(actuoDentro) << que;
                EXPECT_FALSE(MandoPendiente()) << que;
                break;
            case 'W':
                // Stopped after the piece or path in progress, and nothing
                // of the remote yet.
                EXPECT_FALSE(actuoDentro) << que;
                EXPECT_TRUE(MandoPendiente()) << que;
                EXPECT_FALSE(progreso.PuzzleResuelto) << que;
                EXPECT_EQ(grabadora.GrabadoraEncendida, encendida) << que;
                for (int k = 0; k < 400 && MandoPendiente(); ++k) {
                    QEventLoop espera;
                    QTimer::singleShot(5, &espera, &QEventLoop::quit);
                    espera.exec();
                }
                EXPECT_FALSE(MandoPendiente()) << que;
                EXPECT_NE(grabadora.GrabadoraEncendida, encendida) << que;
                break;
            case 'R':
                EXPECT_FALSE(MandoPendiente()) << que;
                EXPECT_EQ(grabadora.GrabadoraEncendida, encendida) << que;
                ASSERT_EQ(contestador.textos.size(), 1u) << que;
                EXPECT_NE(contestador.textos[0].find("barajado detenido a medias"), std::string::npos) << que;
                break;
            default:
                EXPECT_FALSE(MandoPendiente()) << que;
                EXPECT_EQ(grabadora.GrabadoraEncendida, encendida) << que;
                break;
            }
            if (grabadora.GrabadoraEncendida) ApagaGrabadora();
        }
    }
}

}  // namespace
}  // namespace tanif
