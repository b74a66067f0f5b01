// The button panel's commands: which buttons can be used, the press
// preamble, the chronometer kept around commands, the busy guard, automatic
// solving stopped by a second press, the manual ordering of the tiles and
// the way out of the program.
#include "table/comandos.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <string>

#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/pieza_imagen.h"
#include "platform/media/help.h"
#include "platform/runtime/convert.h"
#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "shell/partida.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/girar.h"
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
        bool resuelto, mando, ocupado;
        const char* usables;  // buttons 1..12
    };
    const Caso casos[] = {
        {"moving pieces", 21, 1, 2, false, false, false, "111111111111"},
        {"solved", 21, 1, 2, true, false, false, "110111110000"},
        {"remote on", 21, 1, 2, false, true, false, "000011110000"},
        {"a solve ending", 21, 1, 2, false, false, true, "000111110000"},
        {"tiles with a picture", 22, 1, 2, false, false, false, "111111111111"},
        {"numbered tiles", 22, 2, 2, false, false, false, "111111101111"},
        {"lettered tiles solved", 22, 3, 2, true, false, false, "110111100000"},
        {"Tangram design", 23, 1, 1, false, false, false, "110111101010"},
        {"Tangram solve", 23, 1, 2, false, false, false, "111111101111"},
        {"Tangram solved, remote on", 23, 1, 2, true, true, false, "000011100000"},
    };
    for (const Caso& c : casos) {
        juego.JuegoActual = c.juego;
        juego.TipoFondo = c.fondo;
        juego.ModoTangram = c.modoTangram;
        progreso.PuzzleResuelto = c.resuelto;
        grabadora.GrabadoraEncendida = c.mando;
        modos.ResolucionEnCurso = c.ocupado;
        EXPECT_EQ(Usables(), c.usables) << c.nombre;
    }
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

// Sound first, then the overlay comes off, then solving is told to stop.
TEST_F(Panel, ThePreambleInItsOrder) {
    Moviles(0, 3);
    modos.ModoTutor = true;
    modos.MostrandoColocadas = true;
    modos.Resolviendo = true;
    modos.OrdenandoPiezas = true;
    Contestador contestador;  // closes the history window
    bool vistos = false;
    oido.alSonar = [&](int n) {
        if (n != 9) return;
        vistos = true;
        EXPECT_FALSE(modos.ModoTutor);
        EXPECT_TRUE(modos.MostrandoColocadas);
        EXPECT_TRUE(modos.Resolviendo);
    };
    Pulsa(Boton::Historico);
    EXPECT_TRUE(vistos);
    EXPECT_FALSE(modos.MostrandoColocadas);
    EXPECT_FALSE(modos.Resolviendo);
    EXPECT_FALSE(modos.OrdenandoPiezas);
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

// A press that arrives while automatic solving runs (the solve lets events
// run between pieces) may not start a new game inside it, nor leave; the
// solve goes on to the end.
TEST_F(Panel, TheBusyGuardRefusesANewGameDuringAutomaticSolving) {
    Moviles(0, 3);
    Contestador contestador;
    std::vector<Pulsacion> dentro;
    m.alDejarCorrer = [&] {
        if (!dentro.empty()) return;
        panel.Sobre(1);
        EXPECT_EQ(botonera.EstadoBotones[1], kBotonNoUsable);
        botonera.EstadoBotones[1] = kBotonUsable;  // pressed before the pointer moved
        dentro.push_back(panel.Pulsa(1));
        dentro.push_back(panel.Pulsa(7));
    };
    const auto piezas = puzzle.Piezas;
    EXPECT_EQ(Pulsa(Boton::Resolver), Pulsacion::Hecha);
    EXPECT_EQ(dentro, (std::vector<Pulsacion>{Pulsacion::Rechazada, Pulsacion::Rechazada}));
    ASSERT_EQ(contestador.titulos.size(), 2u);
    EXPECT_EQ(contestador.titulos[0], "Barajar las piezas");
    EXPECT_NE(contestador.textos[0].find("se resuelve el puzzle"), std::string::npos);
    EXPECT_EQ(contestador.titulos[1], "Salir del programa");
    EXPECT_EQ(terminado, 0);
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_EQ(progreso.PiezasColocadas, geometria.NumPiezas);
    EXPECT_FALSE(JuegoOcupado());
    // A solved puzzle's time stands still.
    EXPECT_FALSE(progreso.CronometroActivo);
    for (std::size_t n = 1; n < piezas.size(); ++n) EXPECT_EQ(puzzle.Piezas[n].XFinal, piezas[n].XFinal);
}

// While a long loop runs, every command that changes the game is refused,
// on the panel (even when pressed before the pointer marked the button), on
// the table and by key; only the loop's own button goes through, to stop it.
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
        std::function<void()> marca;  // the flags the loop holds while it lets events run
        const char* pasan;            // buttons 1..12, then a left and a right press on a piece, then "V"
    };
    const Bucle bucles[] = {
        {"shuffle", [] { modos.Barajando = true, modos.BuclesEnCurso = 1; }, "000111010000000"},
        {"ordering", [] { modos.OrdenandoPiezas = true, modos.BuclesEnCurso = 1; }, "000111010010000"},
        {"solving", [] { modos.Resolviendo = modos.ResolucionEnCurso = true, modos.BuclesEnCurso = 1; },
         "000111010001000"},
        {"replay", [] { grabadora.GrabadoraEncendida = modos.RetrocesoAutomatico = true, modos.BuclesEnCurso = 1; },
         "000111010000000"},
        {"turning", [] { modos.GirandoPieza = true, gesto.PiezaEnGiro = 3; }, "000111010000000"},
        {"sliding tutor", [] { modos.ResolucionEnCurso = true, modos.BuclesEnCurso = 1; }, "000111010000000"},
    };
    for (const Bucle& b : bucles) {
        std::string pasan;
        const auto ocupado = [&] {
            modos = {};
            ReiniciaGesto();
            grabadora.GrabadoraEncendida = false;
            puzzle.Piezas = antes;
            DibujaTodasPiezas(1);
            gesto.PiezaSeleccionada = 6;  // the last hover found the square
            b.marca();
        };
        for (int i = 1; i <= kNumBotones; ++i) {
            ocupado();
            botonera.EstadoBotones[std::size_t(i)] = kBotonUsable;  // pressed before the pointer moved
            pasan += panel.Pulsa(i) == Pulsacion::Hecha ? '1' : '0';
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
        EXPECT_TRUE(modos.ResolucionEnCurso);
    };
    Pulsa(Boton::Resolver);
    EXPECT_EQ(movidas, 1);
    EXPECT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(m.Pic_Trabajo.mousePointer(), raster::kPointerDefault);
    EXPECT_FALSE(progreso.PuzzleResuelto);
    EXPECT_FALSE(modos.ResolucionEnCurso);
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
    EXPECT_FALSE(modos.ResolucionEnCurso);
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
    EXPECT_FALSE(modos.ResolucionEnCurso);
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
        EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Salir de Tanif33"});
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
    EXPECT_EQ(contestador.titulos, std::vector<std::string>{"Salir de Tanif33"});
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
    modos.ResolucionEnCurso = true;
    modos.Resolviendo = true;
    EXPECT_FALSE(panel.SalSinPreguntar());
    EXPECT_FALSE(modos.Resolviendo);
    EXPECT_EQ(terminado, 0);
    modos.ResolucionEnCurso = false;

    // Two moves recorded, one undone with the remote on.
    for (int k = 1; k <= 2; ++k) {
        Pieza& p = puzzle.Piezas[std::size_t(puzzle.OrdenPiezas[1])];
        const Pieza antes = p;
        p.X += 5;
        GrabaMovimiento({.NumPieza = puzzle.OrdenPiezas[1],
                         .XAntes = antes.X,
                         .YAntes = antes.Y,
                         .XDespues = p.X,
                         .YDespues = p.Y});
    }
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

}  // namespace
}  // namespace tanif
