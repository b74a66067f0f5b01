// The button panel's commands: which buttons can be used, the press
// preamble, the chronometer kept around commands, the busy guard, automatic
// solving stopped by a second press, the manual ordering of the tiles and
// the way out of the program.
#include "table/comandos.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <functional>
#include <optional>
#include <string>

#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/pieza_imagen.h"
#include "platform/media/help.h"
#include "platform/runtime/convert.h"
#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "shell/partida.h"
#include "shell/restauracion.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/girar.h"
#include "table/mando_grabadora.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::ConPanel;
using prueba::Contestador;

class Panel : public ConPanel {};

std::string Usables() {
    std::string s;
    for (int i = 1; i <= kNumBotones; ++i) s += BotonUsable(BotonDe(i)) ? '1' : '0';
    return s;
}

TEST_F(Panel, WhichButtonsCanBeUsed) {
    struct Caso {
        const char* nombre;
        int juego, fondo, modoTangram;
        bool resuelto, mando;
        Tarea tarea;          // a solve told to stop, or the sliding shuffle
        const char* usables;  // buttons 1..12
    };
    const Caso casos[] = {
        {"moving pieces", 21, 1, 2, false, false, Tarea::Ninguna, "111111111111"},
        {"solved", 21, 1, 2, true, false, Tarea::Ninguna, "110111110000"},
        {"remote on", 21, 1, 2, false, true, Tarea::Ninguna, "000011110000"},
        // A press stops a loop and waits for it: the buttons stay usable.
        {"a solve ending", 21, 1, 2, false, false, Tarea::Resolucion, "111111111111"},
        {"tiles with a picture", 22, 1, 2, false, false, Tarea::Ninguna, "111111111111"},
        {"numbered tiles", 22, 2, 2, false, false, Tarea::Ninguna, "111111101111"},
        // The shuffle cannot stop: what would change the game is refused.
        {"tiles shuffling", 22, 1, 2, false, false, Tarea::Barajado, "000111010000"},
        {"lettered tiles solved", 22, 3, 2, true, false, Tarea::Ninguna, "110111100000"},
        {"Tangram design", 23, 1, 1, false, false, Tarea::Ninguna, "110111101010"},
        {"Tangram solve", 23, 1, 2, false, false, Tarea::Ninguna, "111111101111"},
        {"Tangram solved, remote on", 23, 1, 2, true, true, Tarea::Ninguna, "000011100000"},
    };
    for (const Caso& c : casos) {
        juego.JuegoActual = c.juego;
        juego.TipoFondo = c.fondo;
        juego.ModoTangram = static_cast<ModoTangram>(c.modoTangram);
        progreso.PuzzleResuelto = c.resuelto;
        grabadora.GrabadoraEncendida = c.mando;
        std::optional<EnTarea> tarea;
        if (c.tarea != Tarea::Ninguna) tarea.emplace(c.tarea);
        EXPECT_EQ(TareaActual(), c.tarea) << c.nombre;
        EXPECT_EQ(Usables(), c.usables) << c.nombre;
    }
    modos = {};
}

// The state is refreshed only by pointer moves; a press tests the state the
// last move left. An unusable button ignores the press silently.
TEST_F(Panel, ThePointerMarksUnusableButtons) {
    Moviles(0, 3);
    raster::Surface& tutor = m.Pic_Boton[3];
    progreso.PuzzleResuelto = true;
    EXPECT_EQ(Pulsa(Boton::Tutor), Pulsacion::NoUsable);
    EXPECT_TRUE(rt::equalsNoCase(tutor.mouseIcon(), "Prohibido"));
    EXPECT_EQ(botonera.EstadoBotones[3], kBotonNoUsable);
    EXPECT_TRUE(oido.sonidos.empty());
    EXPECT_FALSE(modos.ModoTutor);

    progreso.PuzzleResuelto = false;
    EXPECT_EQ(panel.Pulsa(3), Pulsacion::NoUsable);  // no move since
    panel.Sobre(3);
    EXPECT_EQ(botonera.EstadoBotones[3], kBotonUsable);
    EXPECT_TRUE(rt::equalsNoCase(tutor.mouseIcon(), "ManoIndice"));
    EXPECT_EQ(panel.Pulsa(3), Pulsacion::Hecha);
    EXPECT_TRUE(modos.ModoTutor);
    EXPECT_EQ(sugerencias.SugerenciaActual, 0);  // hints are off here
    EXPECT_EQ(oido.sonidos, std::vector<int>{9});
}

// The tutor is disarmed, then the sound, then the overlay comes off (a
// running solve or ordering is stopped before: the command waits for it).
TEST_F(Panel, ThePreambleInItsOrder) {
    Moviles(0, 3);
    modos.ModoTutor = true;
    modos.MostrandoColocadas = true;
    Contestador contestador;  // closes the history window
    bool vistos = false;
    oido.alSonar = [&](int n) {
        if (n != 9) return;
        vistos = true;
        EXPECT_FALSE(modos.ModoTutor);
        EXPECT_TRUE(modos.MostrandoColocadas);
    };
    EXPECT_EQ(Pulsa(Boton::Historico), Pulsacion::Hecha);
    EXPECT_TRUE(vistos);
    EXPECT_FALSE(modos.MostrandoColocadas);
    // The overlay's removal drew the pieces from the picture again.
    EXPECT_EQ(m.Pic_Trabajo.image(), m.Pic_Imagen.image());
}

// Commands that open a window keep the chronometer stopped meanwhile and
// give it back as it was; the recorder's saved state survives them.
TEST_F(Panel, TheChronometerBracket) {
    Moviles(0, 3);
    Contestador contestador;  // closes the windows the commands open
    for (bool enMarcha : {true, false}) {
        ActivaCronometro(enMarcha ? Cronometro::Arranca : Cronometro::Para);
        for (Boton b : {Boton::Estadisticas, Boton::Historico, Boton::Ayuda, Boton::Personalizar}) {
            Pulsa(b);
            EXPECT_EQ(progreso.CronometroActivo, enMarcha) << int(b);
        }
    }
    media::closeHelpWindow();
    // Personalization, statistics and history, twice.
    EXPECT_EQ(contestador.ventanas.size(), 6u);
    // With the remote on a command sees the chronometer stopped; switching
    // the remote off still starts it again.
    ActivaCronometro(Cronometro::Arranca);
    GrabaMovimiento({.NumPieza = puzzle.OrdenPiezas[1], .XDespues = 1, .YDespues = 1});
    EnciendeGrabadora();
    Pulsa(Boton::Historico);
    EXPECT_FALSE(progreso.CronometroActivo);
    ApagaGrabadora();
    EXPECT_TRUE(progreso.CronometroActivo);
}

TEST_F(Panel, HelpOpensTheContents) {
    Moviles(0, 3);
    Pulsa(Boton::Ayuda);
    EXPECT_EQ(media::lastHelpTopic(), media::kHelpContents);
    EXPECT_TRUE(media::helpWindowVisible());
    media::closeHelpWindow();
}

// Waits until the command a loop left waiting has run (or dropped).
// Moves the first piece of the order 5 pixels right n times, recording
// each move as a drop would.
void MueveYGraba(int n) {
    for (int k = 1; k <= n; ++k) {
        Pieza& p = puzzle.Piezas[std::size_t(puzzle.OrdenPiezas[1])];
        const Pieza antes = p;
        p.X += 5;
        GrabaMovimiento({.NumPieza = puzzle.OrdenPiezas[1],
                         .XAntes = antes.X,
                         .YAntes = antes.Y,
                         .XDespues = p.X,
                         .YDespues = p.Y});
    }
}

void EsperaPendiente(const PanelComandos& panel) {
    for (int i = 0; i < 400 && panel.HayPendiente(); ++i) {
        QEventLoop espera;
        QTimer::singleShot(5, &espera, &QEventLoop::quit);
        espera.exec();
    }
}

// The board holds every piece once and counts them right; a sliding board
// has its tiles on distinct cells, none on the hole, and can be solved.
void TableroEntero(const std::string& que) {
    const int n = geometria.NumPiezas;
    ASSERT_EQ(int(puzzle.OrdenPiezas.size()), n + 1) << que;
    std::vector<int> orden(puzzle.OrdenPiezas.begin() + 1, puzzle.OrdenPiezas.end());
    std::sort(orden.begin(), orden.end());
    for (int k = 1; k <= n; ++k) EXPECT_EQ(orden[std::size_t(k - 1)], k) << que;
    EXPECT_EQ(progreso.PiezasColocadas, CuentaPiezasBien()) << que;
    EXPECT_FALSE(gesto.Arrastrando) << que;
    if (juego.JuegoActual != kPiezasDeslizantes) return;
    std::vector<int> celdas{CalculaCasilla(geometria.HuecoX, geometria.HuecoY)};
    for (int p = 1; p <= n; ++p)
        celdas.push_back(CalculaCasilla(puzzle.Piezas[std::size_t(p)].X, puzzle.Piezas[std::size_t(p)].Y));
    std::sort(celdas.begin(), celdas.end());
    EXPECT_EQ(std::adjacent_find(celdas.begin(), celdas.end()), celdas.end()) << que;
    EXPECT_TRUE(TieneSolucion()) << que;
}

// A press of any command while a long loop runs never runs inside the
// loop: the loop stops at its next check (a sliding path, the tutor's path
// and the remote's step in progress end first), and then the command runs,
// once, unless the loop's end left its button unusable. The loop's own
// toggle stops it at once. The sliding shuffle cannot stop midway: the
// commands that would change the game are refused with the reason, the
// others wait for its end. The history, the help and the model preview
// open over a replay, which goes on to its end.
TEST_F(Panel, ACommandDuringALongLoopStopsItAndRunsAfter) {
    Contestador contestador(false);  // questions keep the game; windows close
    const auto grabaTres = [] {
        MueveYGraba(3);
        DibujaTodasPiezas(1);
        EnciendeGrabadora();
    };
    const PuntoGrabadora atras = tablas.PosBotonesGrabadora[std::size_t(SitioMando::RetrocesoAutomatico)];
    struct Bucle {
        const char* nombre;
        std::function<void()> prepara, arranca;
        bool seDetiene;      // stops after the move in progress, or plays its path to its end
        const char* pulsas;  // buttons 1..12: W waits and runs once after, - waits and is dropped,
                             // E the loop's own toggle, R refused, I runs inside as the loop goes on
    };
    const Bucle bucles[] = {
        {"solving", [this] { Moviles(0, 3, true); }, [this] { Pulsa(Boton::Resolver); }, true, "WWWWWWWWWWWE"},
        {"ordering", [this] { Moviles(0, 3); }, [this] { Pulsa(Boton::Ordenar); }, true, "WWWWWWWWWWEW"},
        {"replay", [&] { Moviles(0, 3), grabaTres(); },
         [&] {
             MueveSobreMando(float(atras.X + 2), float(atras.Y + 2));
             PulsaMando(float(atras.X + 2), float(atras.Y + 2));
         },
         true, "----IIWI----"},
        {"sliding solve", [this] { Deslizantes(4); }, [this] { Pulsa(Boton::Resolver); }, false, "WWWWWWW-WWWE"},
        {"sliding tutor", [this] { Deslizantes(4); }, [this] { Pulsa(Boton::Tutor); }, false, "WWWWWWW-WWWW"},
        {"sliding shuffle", [this] { Deslizantes(4); }, [this] { Pulsa(Boton::Barajar); }, false, "RRRWWWR-RRRR"},
    };
    for (const Bucle& b : bucles) {
        for (int i = 1; i <= kNumBotones; ++i) {
            const std::string que = std::string(b.nombre) + ", button " + std::to_string(i);
            b.prepara();
            contestador.titulos.clear();
            contestador.textos.clear();
            const char espera = b.pulsas[i - 1];
            int vueltas = 0, dentro = -1, movimientos = 0, corridosDentro = 0;
            Pulsacion pulsacion = Pulsacion::NoUsable;
            m.alDejarCorrer = [&] {
                if (++vueltas > 1) {
                    // The window's events run as the loop goes on: the
                    // waiting command must not start here.
                    const int antes = oido.Cuenta(9);
                    QCoreApplication::processEvents();
                    corridosDentro += oido.Cuenta(9) - antes;
                    return;
                }
                botonera.EstadoBotones[std::size_t(i)] = kBotonUsable;  // pressed before the pointer moved
                movimientos = grabadora.PosGrabacion;
                const int antes = oido.Cuenta(9);
                const std::size_t cajas = contestador.titulos.size();
                pulsacion = panel.Pulsa(i);
                // The button's own sound, not the box's answer.
                dentro = oido.Cuenta(9) - antes - int(contestador.titulos.size() - cajas);
            };
            b.arranca();
            m.alDejarCorrer = nullptr;
            // The loop has ended, and nothing ran inside it but the toggle.
            EXPECT_EQ(TareaActual(), Tarea::Ninguna) << que;
            EXPECT_FALSE(JuegoOcupado()) << que;
            ASSERT_GE(vueltas, 1) << que;
            if (espera == 'I') {
                // The replay went back to the start of the recording.
                EXPECT_EQ(grabadora.PosGrabacion, 0) << que;
            } else if (b.seDetiene) {
                // At most the piece in progress: its turn and its move.
                EXPECT_LE(std::abs(grabadora.PosGrabacion - movimientos), 2) << que;
                EXPECT_FALSE(progreso.PuzzleResuelto) << que;
            }
            EXPECT_EQ(dentro, espera == 'E' || espera == 'I' ? 1 : 0) << que;
            EXPECT_EQ(corridosDentro, 0) << que;
            const Pulsacion esperada = espera == 'E' || espera == 'I' ? Pulsacion::Hecha
                                       : espera == 'R'                ? Pulsacion::Rechazada
                                                                      : Pulsacion::Aplazada;
            EXPECT_EQ(pulsacion, esperada) << que;
            if (espera == 'R') {
                ASSERT_FALSE(contestador.textos.empty()) << que;
                EXPECT_NE(contestador.textos[0].find("barajado detenido a medias"), std::string::npos) << que;
            }
            // Then the waiting command runs, outside any loop: its button's
            // sound, and those of the boxes and windows it opened.
            const int antes = oido.Cuenta(9);
            contestador.titulos.clear();
            contestador.ventanas.clear();
            EsperaPendiente(panel);
            EXPECT_FALSE(panel.HayPendiente()) << que;
            const int sonidos = oido.Cuenta(9) - antes;
            const int cajas = int(contestador.titulos.size() + contestador.ventanas.size());
            if (espera == 'W') {
                EXPECT_GE(sonidos, 1) << que;
                EXPECT_LE(sonidos, 1 + cajas) << que;
            } else {
                EXPECT_EQ(sonidos, 0) << que;
            }
            media::closeHelpWindow();
            if (grabadora.GrabadoraEncendida) ApagaGrabadora();
            modos.MostrandoColocadas = false;
            TableroEntero(que);
        }
    }
    EXPECT_EQ(terminado, 0);
}

// The pointer moves into a spot of the recorder's remote and presses there.
void TocaMando(SitioMando sitio) {
    const PuntoGrabadora& p = tablas.PosBotonesGrabadora[std::size_t(sitio)];
    MueveSobreMando(float(p.X + 8), float(p.Y + 6));
    PulsaMando(float(p.X + 8), float(p.Y + 6));
}

// Six moves recorded on a 3 x 3 game with the clock running, the remote on
// and every move undone: an automatic forward replay has six steps to go.
void SeisPasosPorDelante() {
    MueveYGraba(6);
    DibujaTodasPiezas(1);
    ActivaCronometro(Cronometro::Arranca);
    TocaMando(SitioMando::Interruptor);
    for (int k = 0; k < 6; ++k) TocaMando(SitioMando::Retrocede);
}

// The history, the help and the model preview change nothing on the table:
// pressed at the first pause of an automatic replay each opens there, over
// the replay, and the replay goes on to its end (the history window holds
// it until it closes). The clock stays stopped under the remote, which
// starts it again when it goes off.
TEST_F(Panel, HistoryHelpAndPreviewOpenOverAReplayThatGoesOn) {
    Contestador contestador;  // closes the history window as it opens
    struct Caso {
        Boton boton;
        std::function<bool()> abierta;  // what the command shows
    };
    const Caso casos[] = {
        {Boton::Historico, [&] { return contestador.ventanas.size() == 1; }},
        {Boton::Ayuda, [] { return media::helpWindowVisible(); }},
        {Boton::Muestra, [this] { return juego.MostrarMuestra && m.Pic_Muestra.visible(); }},
    };
    for (const Caso& c : casos) {
        const std::string que = "button " + std::to_string(int(c.boton));
        Moviles(0, 3);
        const auto inicio = puzzle.Piezas;
        SeisPasosPorDelante();
        ASSERT_EQ(grabadora.PosGrabacion, 0) << que;
        ASSERT_EQ(puzzle.Piezas, inicio) << que;
        contestador.ventanas.clear();
        int pausas = 0, posicion = -1;
        bool abierta = false;
        Pulsacion pulsacion = Pulsacion::NoUsable;
        m.alDejarCorrer = [&] {
            if (++pausas != 1) return;
            pulsacion = Pulsa(c.boton);
            abierta = c.abierta();
            posicion = grabadora.PosGrabacion;
        };
        TocaMando(SitioMando::AvanceAutomatico);
        m.alDejarCorrer = nullptr;
        EXPECT_EQ(pulsacion, Pulsacion::Hecha) << que;
        EXPECT_TRUE(abierta) << que;
        EXPECT_EQ(posicion, 1) << que;
        // Every step replayed, nothing left waiting for the loop's end.
        EXPECT_EQ(pausas, 6) << que;
        EXPECT_EQ(grabadora.PosGrabacion, 6) << que;
        EXPECT_FALSE(JuegoOcupado()) << que;
        EXPECT_FALSE(panel.HayPendiente()) << que;
        EXPECT_TRUE(grabadora.GrabadoraEncendida) << que;
        EXPECT_FALSE(progreso.CronometroActivo) << que;
        TocaMando(SitioMando::Interruptor);
        EXPECT_TRUE(progreso.CronometroActivo) << que;
        media::closeHelpWindow();
        juego.MostrarMuestra = false;
        m.Pic_Muestra.setVisible(false);
    }
    EXPECT_EQ(terminado, 0);
}

// While a long loop runs, a press on the panel (even before the pointer
// marked the button) waits for the loop, or stops it when it is the loop's
// own toggle; the shuffle refuses what would change the game; the history,
// the help and the model preview run over a replay. On the table and by key
// nothing gets through.
TEST_F(Panel, TheBusyGuardOfEveryLongLoop) {
    Tangram();
    juego.GiroPiezas = true;
    Contestador contestador;
    const auto antes = puzzle.Piezas;
    const Pieza& cuadrado = puzzle.Piezas[6];
    const float x = float(cuadrado.X - geometria.MargenX + CalculaAnchoPieza(6, cuadrado.Giro, cuadrado.Volteo) / 2);
    const float y = float(cuadrado.Y - geometria.MargenY + CalculaAltoPieza(6, cuadrado.Giro, cuadrado.Volteo) / 2);
    struct Bucle {
        const char* nombre;
        Tarea tarea;
        std::function<void()> marca;  // the flags the loop holds while it lets events run
        // buttons 1..12 (E runs, W waits, R refused), then a left and a
        // right press on a piece, then "V" (1 acts)
        const char* pasan;
    };
    const Bucle bucles[] = {
        {"shuffle", Tarea::Barajado, [] {}, "RRRWWWRWRRRR000"},
        {"ordering", Tarea::Ordenacion, [] { modos.OrdenandoPiezas = true; }, "WWWWWWWWWWEW000"},
        {"solving", Tarea::Resolucion, [] { modos.Resolviendo = true; }, "WWWWWWWWWWWE000"},
        {"replay", Tarea::Reproduccion, [] { grabadora.GrabadoraEncendida = modos.RetrocesoAutomatico = true; },
         "WWWWEEWEWWWW000"},
        {"turning", Tarea::Giro, [] { modos.GirandoPieza = true; }, "WWWWWWWWWWWW000"},
        {"sliding tutor", Tarea::Resolucion, [] {}, "WWWWWWWWWWWW000"},
    };
    for (const Bucle& b : bucles) {
        std::string pasan;
        std::optional<EnTarea> tarea;
        const auto ocupado = [&] {
            tarea.reset();
            modos = {};
            ReiniciaGesto();
            grabadora.GrabadoraEncendida = false;
            puzzle.Piezas = antes;
            DibujaTodasPiezas(1);
            gesto.PiezaSeleccionada = 6;  // the last hover found the square
            b.marca();
            tarea.emplace(b.tarea);
        };
        for (int i = 1; i <= kNumBotones; ++i) {
            ocupado();
            botonera.EstadoBotones[std::size_t(i)] = kBotonUsable;  // pressed before the pointer moved
            switch (panel.Pulsa(i)) {
            case Pulsacion::Hecha: pasan += 'E'; break;
            case Pulsacion::Aplazada: pasan += 'W'; break;
            case Pulsacion::Rechazada: pasan += 'R'; break;
            case Pulsacion::NoUsable: pasan += '-'; break;
            }
            media::closeHelpWindow();
        }
        ocupado();
        Pic_Trabajo_MouseDown(1, 0, x, y);
        pasan += gesto.Arrastrando ? '1' : '0';
        ocupado();
        Pic_Trabajo_MouseDown(2, 0, x, y);
        pasan += puzzle.Piezas[6].Giro != antes[6].Giro ? '1' : '0';
        ocupado();
        VolteaParalelogramo();
        pasan += puzzle.Piezas[7].Volteo != antes[7].Volteo ? '1' : '0';
        EXPECT_EQ(pasan, b.pasan) << b.nombre;
    }
    EXPECT_EQ(terminado, 0);
    modos = {};
    ReiniciaGesto();
    grabadora.GrabadoraEncendida = false;
}

// A new game shows its own time at once, also when the chronometer was
// stopped before the deal (as the personalization window leaves it): the
// read-out is up to date, repainting it changes nothing.
TEST_F(Panel, ANewGameShowsItsTimeAtOnce) {
    for (int juegoNuevo : {kTangram, kPiezasMoviles}) {
        if (juegoNuevo == kTangram) Tangram();
        else Moviles(0, 3);
        progreso.SegundosJuego = 3725;
        MuestraCronometro();
        const raster::Picture viejo = m.Pic_CroTime.image();
        ActivaCronometro(Cronometro::Para);
        PreparaJuego(true);
        EXPECT_EQ(progreso.SegundosJuego, 0);
        const raster::Picture mostrado = m.Pic_CroTime.image();
        EXPECT_FALSE(mostrado == viejo) << juegoNuevo;
        MuestraCronometro();
        EXPECT_TRUE(m.Pic_CroTime.image() == mostrado) << juegoNuevo;
    }
}

// The solver's own turns never start the chronometer: stopped before the
// solve, it stays stopped while the solve turns and moves every piece.
TEST_F(Panel, AutomaticSolvingNeverStartsTheChronometer) {
    Moviles(0, 3, true);
    int giradas = 0;
    for (int p = 1; p <= geometria.NumPiezas; ++p)
        giradas += puzzle.Piezas[std::size_t(p)].Giro != puzzle.Piezas[std::size_t(p)].GiroFinal;
    ASSERT_GT(giradas, 0);
    ActivaCronometro(Cronometro::Para);
    int vistas = 0, enMarcha = 0;
    m.alDejarCorrer = [&] {
        ++vistas;
        enMarcha += progreso.CronometroActivo;
    };
    Pulsa(Boton::Resolver);
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_GT(vistas, 0);
    EXPECT_EQ(enMarcha, 0);
    EXPECT_FALSE(progreso.CronometroActivo);
}

// A second press of 12 stops the solve after the piece in progress; the
// first press gives the chronometer back when its solve returns.
TEST_F(Panel, ASecondPressStopsSolvingAfterThePieceInProgress) {
    Moviles(0, 4);
    ActivaCronometro(Cronometro::Arranca);
    ASSERT_GT(geometria.NumPiezas - CuentaPiezasBien(), 2);
    int movidas = -1;
    m.alDejarCorrer = [&] {
        if (grabadora.PosGrabacion == 0 || movidas >= 0) return;
        EXPECT_EQ(m.Pic_Trabajo.mousePointer(), raster::kPointerHourglass);
        movidas = grabadora.PosGrabacion;
        Pulsa(Boton::Resolver);
        EXPECT_FALSE(modos.Resolviendo);
        EXPECT_EQ(TareaActual(), Tarea::Resolucion);
    };
    Pulsa(Boton::Resolver);
    EXPECT_EQ(movidas, 1);
    EXPECT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(m.Pic_Trabajo.mousePointer(), raster::kPointerDefault);
    EXPECT_FALSE(progreso.PuzzleResuelto);
    EXPECT_EQ(TareaActual(), Tarea::Ninguna);
    EXPECT_TRUE(progreso.CronometroActivo);
    EXPECT_FALSE(progreso.PasaraHistorico);
}

// In the sliding game the path in progress is played to its end.
TEST_F(Panel, ASecondPressStopsSlidingAfterThePathInProgress) {
    Deslizantes(4);
    int camino = 0;
    m.alDejarCorrer = [&] {
        if (grabadora.PosGrabacion != 1 || camino) return;
        camino = deslizantes.NumPasosSolucion;
        Pulsa(Boton::Resolver);
    };
    Pulsa(Boton::Resolver);
    ASSERT_GT(camino, 0);
    EXPECT_EQ(grabadora.PosGrabacion, camino);
    EXPECT_EQ(TareaActual(), Tarea::Ninguna);
}

// The tutor of the sliding game plays one solver path and stops, solved or
// not; a second tutor press inside it changes nothing.
TEST_F(Panel, TheSlidingTutorPlaysOnePath) {
    Deslizantes(4);
    progreso.PasaraHistorico = true;
    int anidadas = 0;
    m.alDejarCorrer = [&] {
        if (anidadas++ == 0) Pulsa(Boton::Tutor);
    };
    const int antes = grabadora.PosGrabacion;
    Pulsa(Boton::Tutor);
    EXPECT_GT(grabadora.PosGrabacion, antes);
    EXPECT_EQ(grabadora.PosGrabacion, deslizantes.NumPasosSolucion);
    EXPECT_FALSE(progreso.PasaraHistorico);
    EXPECT_EQ(TareaActual(), Tarea::Ninguna);
}

// The shuffle of a solved sliding board starts a new game and the counter
// shows the shuffled board.
TEST_F(Panel, ShufflingASolvedBoard) {
    DeslizantesResuelto(3);
    CuentaPiezasColocadas();
    progreso.PuzzleResuelto = true;
    Pulsa(Boton::Barajar);
    EXPECT_FALSE(progreso.PuzzleResuelto);
    EXPECT_EQ(progreso.PiezasColocadas, CuentaPiezasBien());
    EXPECT_LT(progreso.PiezasColocadas, 8);
    EXPECT_TRUE(TieneSolucion());
}

// An unsolvable board in manual ordering turns other commands into the
// ordering's question, except help and the model.
TEST_F(Panel, ManualOrderingOfAnUnsolvableBoard) {
    Deslizantes(3);
    Contestador contestador(false);
    modos.OrdenandoDeslizantes = true;
    std::swap(puzzle.Piezas[1].X, puzzle.Piezas[2].X);  // one exchange: unsolvable
    std::swap(puzzle.Piezas[1].Y, puzzle.Piezas[2].Y);
    ASSERT_FALSE(TieneSolucion());
    const auto piezas = puzzle.Piezas;
    Pulsa(Boton::Barajar);
    ASSERT_EQ(contestador.titulos, std::vector<std::string>{"Configuración sin solución"});
    EXPECT_EQ(contestador.ayudas.back(), 3020);
    EXPECT_EQ(puzzle.Piezas, piezas);
    EXPECT_TRUE(modos.OrdenandoDeslizantes);
    Pulsa(Boton::Ayuda);
    EXPECT_TRUE(modos.OrdenandoDeslizantes);
    EXPECT_EQ(contestador.titulos.size(), 1u);
    media::closeHelpWindow();
    // Aceptar reshuffles into a solvable board and ends the ordering.
    contestador.acepta = true;
    Pulsa(Boton::Ordenar);
    EXPECT_TRUE(TieneSolucion());
    EXPECT_FALSE(modos.OrdenandoDeslizantes);
}

TEST_F(Panel, HiddenPiecesComeToTheFrontInReverse) {
    Moviles(0, 3);
    // Pieces 1 and 2 in place, the others pending, stacked 1..9.
    for (int p = 1; p <= 9; ++p) {
        Pieza& q = puzzle.Piezas[std::size_t(p)];
        q.X = q.XFinal + (p > 2 ? 3 : 0);
        q.Y = q.YFinal;
        puzzle.OrdenPiezas[std::size_t(p)] = p;
    }
    Pulsa(Boton::PiezasOcultas);
    EXPECT_EQ(puzzle.OrdenPiezas, (std::vector<int>{0, 9, 8, 7, 6, 5, 4, 3, 1, 2}));
    EXPECT_EQ(m.MousePointer(), raster::kPointerDefault);
    // With every piece placed nothing moves in the order.
    for (int p = 1; p <= 9; ++p) puzzle.Piezas[std::size_t(p)].X = puzzle.Piezas[std::size_t(p)].XFinal;
    const auto orden = puzzle.OrdenPiezas;
    Pulsa(Boton::PiezasOcultas);
    EXPECT_EQ(puzzle.OrdenPiezas, orden);
}

// The model preview sits at the bottom right of what is seen of the table.
TEST_F(Panel, TheModelPreviewFollowsTheScrolledTable) {
    Moviles(0, 3);
    m.Pic_Muestra.resize(200, 150);
    m.BarraHor.move(0, 584, 643, 16);
    m.BarraHor.setMax(300);
    m.BarraVer.setMax(300);
    m.BarraHor.setValue(40);
    m.BarraVer.setValue(70);
    Pulsa(Boton::Muestra);
    EXPECT_TRUE(juego.MostrarMuestra);
    EXPECT_TRUE(m.Pic_Muestra.visible());
    EXPECT_EQ(m.Pic_Muestra.left(), m.Pic_Botonera.left() - 200 + 40);
    EXPECT_EQ(m.Pic_Muestra.top(), 584 - 150 + 70);
    Pulsa(Boton::Muestra);
    EXPECT_FALSE(m.Pic_Muestra.visible());
}

class Salida : public ConPanel {
protected:
    void SetUp() override {
        ConPanel::SetUp();
        ASSERT_TRUE(carpeta_.isValid());
        shell.CarpetaPrograma = carpeta_.path().toStdString() + "/";
        shell.CarpetaArchivo = shell.CarpetaPrograma;
        Moviles(0, 3);
        shell.ImagenValida = true;
    }
    bool Existe(ArchivoDatos a) const {
        return QFile::exists(QString::fromStdString(RutaArchivo(shell.CarpetaPrograma, a)));
    }
    QTemporaryDir carpeta_;
};

TEST_F(Salida, LeavingAsksThenSavesBoth) {
    ActivaCronometro(Cronometro::Arranca);
    {
        Contestador contestador(false);
        Pulsa(Boton::Salir);
        EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Salir de TANIF33"});
    }
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(progreso.CronometroActivo);
    EXPECT_FALSE(Existe(ArchivoDatos::Estado21));

    Contestador contestador(true);
    Pulsa(Boton::Salir);
    EXPECT_EQ(terminado, 1);
    EXPECT_TRUE(Existe(ArchivoDatos::Configuracion));
    EXPECT_TRUE(Existe(ArchivoDatos::Estado21));
}

// A moving-pieces table without a usable picture has no game to keep: the
// exit asks only its question.
TEST_F(Salida, ATableWithoutAPictureLeavesWithoutComplaint) {
    shell.ImagenValida = false;
    Contestador contestador;
    Pulsa(Boton::Salir);
    EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Salir de TANIF33"});
    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(Existe(ArchivoDatos::Estado21));
}

TEST_F(Salida, TheRemoteOnRefusesWithoutAsking) {
    GrabaMovimiento({.NumPieza = puzzle.OrdenPiezas[1], .XDespues = 1, .YDespues = 1});
    EnciendeGrabadora();
    Contestador contestador;
    EXPECT_EQ(Pulsa(Boton::Salir), Pulsacion::Rechazada);
    ASSERT_EQ(contestador.titulos, std::vector<std::string>{"Salir del programa"});
    EXPECT_EQ(contestador.ayudas[0], 2170);
    EXPECT_EQ(terminado, 0);
}

// A save that cannot be made says so and the program stays unless the
// player chooses to leave all the same.
TEST_F(Salida, AFailedSaveKeepsTheProgramOpen) {
    shell.CarpetaPrograma = carpeta_.path().toStdString() + "/falta/";
    {
        Contestador contestador;
        contestador.respuestas = {true, false};  // leave; no, stay
        Pulsa(Boton::Salir);
        ASSERT_EQ(contestador.titulos.size(), 2u);
        EXPECT_NE(contestador.textos[1].find("No se ha podido guardar"), std::string::npos);
    }
    EXPECT_EQ(terminado, 0);
    Contestador contestador(true);
    Pulsa(Boton::Salir);
    EXPECT_EQ(terminado, 1);
}

// The end of the session asks nothing: a running loop is stopped first, the
// remote's moves all stay in the saved game.
TEST_F(Salida, TheEndOfTheSessionSavesWithoutAsking) {
    {
        const EnTarea solve(Tarea::Resolucion);
        modos.Resolviendo = true;
        EXPECT_FALSE(panel.SalSinPreguntar());
        EXPECT_FALSE(modos.Resolviendo);
        EXPECT_EQ(terminado, 0);
    }

    // Two moves recorded, one undone with the remote on.
    MueveYGraba(2);
    EnciendeGrabadora();
    ReproduceMovimiento(Sentido::Atras);
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_TRUE(panel.SalSinPreguntar());
    EXPECT_EQ(terminado, 1);
    EXPECT_FALSE(grabadora.GrabadoraEncendida);
    const LecturaPartida leida = LeePartida(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21));
    ASSERT_EQ(leida.resultado, ResultadoLectura::Leida) << leida.motivo;
    EXPECT_EQ(leida.partida.PosGrabacion, 2);
}

// The session ends while the history window is open over a replay: the
// replay cannot unwind under the window, but it stands between two steps,
// so the rest is replayed at once and every recorded move is saved.
TEST_F(Salida, TheEndOfTheSessionOverAReplayKeepsEveryMove) {
    SeisPasosPorDelante();
    ASSERT_EQ(grabadora.PosGrabacion, 0);
    bool saleAlMomento = false;
    int enLaVentana = -1;
    QTimer vigia;
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        auto* ventana = dynamic_cast<forms::Form*>(QApplication::activeModalWidget());
        if (!ventana) return;
        vigia.stop();
        enLaVentana = grabadora.PosGrabacion;
        saleAlMomento = panel.SalSinPreguntar();
        ventana->unload();
    });
    vigia.start(5);
    int pausas = 0;
    m.alDejarCorrer = [&] {
        if (++pausas == 1) Pulsa(Boton::Historico);
    };
    TocaMando(SitioMando::AvanceAutomatico);
    m.alDejarCorrer = nullptr;
    ASSERT_EQ(enLaVentana, 1);  // the window was open over the replay
    EXPECT_TRUE(saleAlMomento);
    EXPECT_EQ(terminado, 1);
    EXPECT_EQ(pausas, 1);  // the loop found the remote off and ended
    EXPECT_FALSE(grabadora.GrabadoraEncendida);
    EXPECT_FALSE(JuegoOcupado());
    const LecturaPartida leida = LeePartida(RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Estado21));
    ASSERT_EQ(leida.resultado, ResultadoLectura::Leida) << leida.motivo;
    EXPECT_EQ(leida.partida.PosGrabacion, 6);
}

}  // namespace
}  // namespace tanif
