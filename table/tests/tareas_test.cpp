// What the player's gestures do while a long task lets events run: a click
// and a right click on the empty table, a press on the panel and on the
// chronometer's switch, each met by automatic solving, the sliding tutor,
// the rest of a solve after its stop press, the ordering, a turn, a replay
// and the shuffle; and the chronometer on a puzzle solved by any path.
#include <QEventLoop>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>

#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/pieza_imagen.h"
#include "engine/tarea.h"
#include "platform/media/help.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/mando_grabadora.h"
#include "table/opciones.h"
#include "table/soltar.h"
#include "table/temporizador.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::ConPanel;
using prueba::Contestador;

class Tareas : public ConPanel {
protected:
    // A place of the table, left of the panel, where no piece lies now.
    static std::pair<float, float> LugarLibre() {
        for (int y = 590; y >= 10; y -= 20)
            for (int x = 10; x < 640; x += 20)
                if (PiezaEnPunto(x, y) == 0) return {float(x), float(y)};
        ADD_FAILURE() << "no free place on the table";
        return {0, 0};
    }
    // The pointer crosses the empty table: the hover finds no piece.
    void PunteroEnLaMesa() {
        libre_ = LugarLibre();
        Pic_Trabajo_MouseMove(0, 0, libre_.first, libre_.second);
    }
    // A click of `boton` (1 left, 2 right) on the empty table: press,
    // release, then the click event.
    void ClicEnLaMesa(int boton) {
        if (PiezaEnPunto(int(libre_.first), int(libre_.second)) != 0) libre_ = LugarLibre();
        Pic_Trabajo_MouseDown(boton, 0, libre_.first, libre_.second);
        Pic_Trabajo_MouseUp(boton, 0, libre_.first, libre_.second);
        Pic_Trabajo_Click();
    }
    static void PulsaElCronometro() {
        MueveSobreCronometro(30, 12);
        PulsaCronometro();
    }
    void TocaMando(SitioMando sitio) {
        const PuntoGrabadora& p = tablas.PosBotonesGrabadora[std::size_t(sitio)];
        MueveSobreMando(float(p.X + 8), float(p.Y + 6));
        PulsaMando(float(p.X + 8), float(p.Y + 6));
    }
    // Waits until a command that waited for the loop has run.
    void AcabaLoPendiente() {
        for (int i = 0; i < 400 && panel.HayPendiente(); ++i) {
            QEventLoop espera;
            QTimer::singleShot(5, &espera, &QEventLoop::quit);
            espera.exec();
        }
        media::closeHelpWindow();
    }
    // Piece p moved to the first free place, the move recorded as a drop
    // records it, or home again when `aCasa`.
    static void MueveYGraba(int p, bool aCasa) {
        Pieza& q = puzzle.Piezas[std::size_t(p)];
        const Pieza antes = q;
        if (aCasa) {
            q.X = q.XFinal, q.Y = q.YFinal;
        } else {
            const auto [x, y] = LugarLibre();
            q.X = int(x), q.Y = int(y);
        }
        SubePiezaAlFrente(BuscaPosicionOrden(p));
        GrabaMovimiento({.NumPieza = p, .XAntes = antes.X, .YAntes = antes.Y, .XDespues = q.X, .YDespues = q.Y});
    }
    // A 3 x 3 game whose last `n` recorded moves brought pieces 1..n home
    // and solved it.
    void ResueltoPorSusUltimosMovimientos(int n) {
        Moviles(0, 3);
        ColocaEnCasa(n + 1, geometria.NumPiezas);
        for (int p = 1; p <= n; ++p) {
            Pieza& q = puzzle.Piezas[std::size_t(p)];
            q.X = q.XFinal + 200 + 20 * p, q.Y = q.YFinal + 150;
        }
        for (int p = 1; p <= n; ++p) MueveYGraba(p, true);
        DibujaTodasPiezas(1);
        MuestraPuzzleResuelto();
        ActivaCronometro(Cronometro::Para);  // as the solving drop leaves it
    }
    // A 3 x 3 game solved, then piece 1 moved away by one recorded move; the
    // player's clock runs.
    void MovidoDesdeResuelto() {
        Moviles(0, 3);
        ColocaEnCasa(1, geometria.NumPiezas);
        MueveYGraba(1, false);
        DibujaTodasPiezas(1);
        ActivaCronometro(Cronometro::Arranca);
    }

    std::pair<float, float> libre_{0, 0};
};

// Each long task, met at one of its pauses by one gesture. From what the
// player sees: the options panel opens for a right click with the remote off
// and no turn running, and for any click only while automatic solving is
// switched on (not during the sliding tutor's path, nor the rest of a solve
// after its stop press); a press on the help stops solving and the
// ordering, while a turn goes on until the click after the right button's
// release, and the tutor's path, the rest of a stopped solve, the shuffle
// and a replay (over which the help opens) play on; and a task that leaves
// the puzzle solved leaves its clock stopped, though the switch was pressed
// during it.
TEST_F(Tareas, EachGestureAgainstEachLongTask) {
    Contestador contestador(false);
    enum class Gesto { ClicIzquierdo, ClicDerecho, Panel, Reloj };
    int pieza = 0;
    float px = 0, py = 0;
    struct Fila {
        const char* nombre;
        std::function<void()> prepara, arranca;
        std::function<void(int)> enLaVuelta;  // besides the gesture, at pause n of the loop
        // Per gesture: left click and right click O the panel opens, - it
        // does not; panel press S the task stops at its next check, C it
        // goes on; chronometer R the task ends solved with the clock stopped,
        // X solved with the clock running, - unsolved.
        const char* espera;
    };
    const auto nada = [](int) {};
    const Fila filas[] = {
        {"automatic solving", [this] { Moviles(0, 3), PunteroEnLaMesa(); }, [this] { Pulsa(Boton::Resolver); }, nada,
         "OOSR"},
        {"sliding tutor", [this] { Deslizantes(4), PunteroEnLaMesa(); }, [this] { Pulsa(Boton::Tutor); }, nada, "-OC-"},
        {"solve after its stop press", [this] { Deslizantes(4), PunteroEnLaMesa(); },
         [this] { Pulsa(Boton::Resolver); },
         [this](int n) {
             if (n == 1) Pulsa(Boton::Resolver);
         },
         "-OC-"},
        {"ordering", [this] { Moviles(0, 3), PunteroEnLaMesa(); }, [this] { Pulsa(Boton::Ordenar); }, nada, "-OS-"},
        {"turn",
         [&] {
             Moviles(0, 3, true);
             pieza = puzzle.OrdenPiezas[1];
             const Pieza& q = puzzle.Piezas[std::size_t(pieza)];
             px = float(q.X - geometria.MargenX + CalculaAnchoPieza(pieza, q.Giro, q.Volteo) / 2);
             py = float(q.Y - geometria.MargenY + CalculaAltoPieza(pieza, q.Giro, q.Volteo) / 2);
             libre_ = LugarLibre();
             Pic_Trabajo_MouseMove(0, 0, px, py);
             ASSERT_EQ(gesto.PiezaSeleccionada, pieza);
         },
         [&] {
             m.botones = 2;
             Pic_Trabajo_MouseDown(2, 0, px, py);
         },
         [&](int n) {
             // The right button let go after the third step.
             if (n != 3 || !modos.GirandoPieza) return;
             m.botones = 0;
             Pic_Trabajo_MouseUp(2, 0, px, py);
             Pic_Trabajo_Click();
         },
         "--C-"},
        {"replay",
         [this] {
             ResueltoPorSusUltimosMovimientos(3);
             PunteroEnLaMesa();
             TocaMando(SitioMando::Interruptor);
             for (int k = 0; k < 3; ++k) TocaMando(SitioMando::Retrocede);
             ASSERT_FALSE(progreso.PuzzleResuelto);
         },
         [this] { TocaMando(SitioMando::AvanceAutomatico); }, nada, "--CR"},
        {"shuffle", [this] { Deslizantes(4), PunteroEnLaMesa(); }, [this] { Pulsa(Boton::Barajar); }, nada, "-OC-"},
    };
    for (const Fila& f : filas) {
        std::string visto;
        for (Gesto g : {Gesto::ClicIzquierdo, Gesto::ClicDerecho, Gesto::Panel, Gesto::Reloj}) {
            const std::string que = std::string(f.nombre) + ", gesture " + std::to_string(int(g) + 1);
            f.prepara();
            m.Pic_SelOpciones.setVisible(false);
            if (!grabadora.GrabadoraEncendida) ActivaCronometro(Cronometro::Arranca);
            int vuelta = 0, despues = -1;
            bool abierto = false;
            m.alDejarCorrer = [&] {
                ++vuelta;
                if (despues >= 0) ++despues;
                f.enLaVuelta(vuelta);
                if (vuelta != 1) return;
                despues = 0;
                switch (g) {
                case Gesto::ClicIzquierdo:
                case Gesto::ClicDerecho:
                    ClicEnLaMesa(g == Gesto::ClicIzquierdo ? 1 : 2);
                    abierto = m.Pic_SelOpciones.visible();
                    m.Pic_SelOpciones.setVisible(false);
                    break;
                case Gesto::Panel: Pulsa(Boton::Ayuda); break;
                case Gesto::Reloj: PulsaElCronometro(); break;
                }
            };
            f.arranca();
            m.alDejarCorrer = nullptr;
            ASSERT_GE(vuelta, 1) << que;
            EXPECT_EQ(TareaActual(), Tarea::Ninguna) << que;
            switch (g) {
            case Gesto::ClicIzquierdo:
            case Gesto::ClicDerecho: visto += abierto ? 'O' : '-'; break;
            case Gesto::Panel: visto += despues > 0 ? 'C' : 'S'; break;
            case Gesto::Reloj:
                if (!progreso.PuzzleResuelto) {
                    visto += '-';
                } else {
                    const int segundos = progreso.SegundosJuego;
                    ActualizaCronometro();
                    visto += progreso.CronometroActivo || progreso.SegundosJuego != segundos ? 'X' : 'R';
                }
                break;
            }
            AcabaLoPendiente();
            if (grabadora.GrabadoraEncendida) ApagaGrabadora();
            m.botones = 0;
        }
        EXPECT_EQ(visto, f.espera) << f.nombre;
    }
}

// A solved puzzle counts no time, whatever made it solved: the drop of its
// last piece, the slide of its last tile, a step of the recorder either way,
// a replay by itself either way, the restore at a solved point. The clock
// was running before the last step (the player's move started it, or the
// player pressed its switch with the remote on); afterwards it is stopped,
// its switch shows it, and the timer's tick counts nothing.
TEST_F(Tareas, TheClockNeverCountsOnASolvedPuzzle) {
    Contestador contestador(false);  // the history stays as it is
    struct Camino {
        const char* nombre;
        std::function<void()> resuelve;
    };
    const auto pulsaConMando = [this] {
        PulsaElCronometro();
        ASSERT_TRUE(progreso.CronometroActivo);
    };
    const Camino caminos[] = {
        {"drop",
         [this] {
             Moviles(0, 3);
             ColocaEnCasa(2, geometria.NumPiezas);
             Pieza& uno = puzzle.Piezas[1];
             uno.X = 450, uno.Y = 400;
             DibujaTodasPiezas(1);
             Pic_Trabajo_MouseMove(0, 0, 460, 410);
             Pic_Trabajo_MouseDown(1, 0, 460, 410);
             ASSERT_TRUE(progreso.CronometroActivo);
             Pic_Trabajo_MouseMove(1, 0, float(460 - 450 + uno.XFinal), float(410 - 400 + uno.YFinal));
             Pic_Trabajo_MouseUp(1, 0, float(460 - 450 + uno.XFinal), float(410 - 400 + uno.YFinal));
         }},
        {"slide",
         [this] {
             DeslizantesResuelto(3);
             // Tile 8 slid right into the hole: sliding it back solves the board.
             Pieza& ocho = puzzle.Piezas[8];
             std::swap(ocho.X, geometria.HuecoX);
             DibujaTodasPiezas(1);
             ActivaCronometro(Cronometro::Arranca);
             Pic_Trabajo_MouseMove(0, 0, float(ocho.X + 10), float(ocho.Y + 10));
             Pic_Trabajo_MouseDown(1, 0, float(ocho.X + 10), float(ocho.Y + 10));
             Pic_Trabajo_MouseUp(1, 0, float(ocho.X + 10), float(ocho.Y + 10));
         }},
        {"one step forward",
         [&] {
             ResueltoPorSusUltimosMovimientos(1);
             TocaMando(SitioMando::Interruptor);
             TocaMando(SitioMando::Retrocede);
             pulsaConMando();
             TocaMando(SitioMando::Avanza);
         }},
        {"one step back",
         [&] {
             MovidoDesdeResuelto();
             TocaMando(SitioMando::Interruptor);
             pulsaConMando();
             TocaMando(SitioMando::Retrocede);
         }},
        {"automatic forward",
         [&] {
             ResueltoPorSusUltimosMovimientos(3);
             TocaMando(SitioMando::Interruptor);
             for (int k = 0; k < 3; ++k) TocaMando(SitioMando::Retrocede);
             pulsaConMando();
             TocaMando(SitioMando::AvanceAutomatico);
         }},
        {"automatic backward",
         [&] {
             MovidoDesdeResuelto();
             TocaMando(SitioMando::Interruptor);
             pulsaConMando();
             TocaMando(SitioMando::RetrocesoAutomatico);
         }},
        {"restore",
         [this] {
             MovidoDesdeResuelto();  // the remote keeps the running clock to give it back
             TocaMando(SitioMando::Interruptor);
             TocaMando(SitioMando::Retrocede);
             TocaMando(SitioMando::Restaura);
             ASSERT_FALSE(grabadora.GrabadoraEncendida);
         }},
    };
    for (const Camino& c : caminos) {
        ActivaCronometro(Cronometro::Para);
        c.resuelve();
        EXPECT_TRUE(progreso.PuzzleResuelto) << c.nombre;
        EXPECT_FALSE(progreso.CronometroActivo) << c.nombre;
        const raster::Picture interruptor = m.Pic_Cronome.image();
        PintaInterruptorCronometro();
        EXPECT_TRUE(m.Pic_Cronome.image() == interruptor) << c.nombre << ": the switch shows another state";
        const int segundos = progreso.SegundosJuego;
        ActualizaCronometro();
        EXPECT_EQ(progreso.SegundosJuego, segundos) << c.nombre;
        if (grabadora.GrabadoraEncendida) ApagaGrabadora();
    }
}

}  // namespace
}  // namespace tanif
