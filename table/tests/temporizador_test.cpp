// The chronometer button, the timer's tick and the hint pane: hot spot,
// sounds and tool tips, the draw of a random hint, stale hints and the two
// presses that close the pane.
#include "table/temporizador.h"

#include <set>

#include "engine/cronometro.h"
#include "engine/tablas.h"
#include "platform/media/help.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/convert.h"
#include "table/coger.h"
#include "table/tests/panel_apoyo.h"

namespace tanif {
namespace {

using prueba::ConPanel;

class Temporizador : public ConPanel {};

TEST_F(Temporizador, TheChronometerButtonsHotSpot) {
    raster::Surface& boton = m.Pic_Cronome;
    ActivaCronometro(Cronometro::Arranca);
    struct Caso {
        float x, y;
        bool dentro;
    };
    for (const Caso& c : {Caso{10, 4, true}, Caso{48, 16, true}, Caso{49, 16, false}, Caso{10, 3, false}}) {
        modos.CursorCronometroAnterior = -1;  // as the table leaves it
        MueveSobreCronometro(c.x, c.y);
        EXPECT_EQ(modos.CursorCronometro, c.dentro ? 23 : 0) << c.x << "," << c.y;
        EXPECT_EQ(boton.mousePointer() != raster::kPointerDefault, c.dentro);
        EXPECT_EQ(boton.toolTipText(), c.dentro ? " Parar el cronómetro " : "");
    }
    // A press off the spot does nothing; on it, sound 7 stops a running one.
    PulsaCronometro();
    EXPECT_TRUE(progreso.CronometroActivo);
    EXPECT_TRUE(oido.sonidos.empty());
    MueveSobreCronometro(20, 10);
    PulsaCronometro();
    EXPECT_FALSE(progreso.CronometroActivo);
    // The tool tip waits until the pointer leaves the spot and comes back.
    MueveSobreCronometro(30, 12);
    EXPECT_EQ(boton.toolTipText(), " Parar el cronómetro ");
    MueveSobreCronometro(60, 12);
    MueveSobreCronometro(30, 12);
    EXPECT_EQ(boton.toolTipText(), " Activar el cronómetro ");
    PulsaCronometro();
    EXPECT_TRUE(progreso.CronometroActivo);
    EXPECT_EQ(oido.sonidos, (std::vector<int>{7, 6}));
}

// The chronometer also starts and stops away from its button (a pick on the
// table, a shuffle): back from the table, the pointer finds the tool tip
// that tells the chronometer's state now.
TEST_F(Temporizador, CrossingTheTableRenewsTheChronometersToolTip) {
    ActivaCronometro(Cronometro::Arranca);
    MueveSobreCronometro(30, 12);
    ActivaCronometro(Cronometro::Para);
    Pic_Trabajo_MouseMove(0, 0, 5, 5);
    MueveSobreCronometro(30, 12);
    EXPECT_EQ(m.Pic_Cronome.toolTipText(), " Activar el cronómetro ");
}

// The draw's states below offer every range between them.
void Moviles21() {
    juego.JuegoActual = kPiezasMoviles;
    juego.GiroPiezas = true;
    progreso.PiezasColocadas = 1;
}
void Deslizantes22() { juego.JuegoActual = kPiezasDeslizantes; }
void Diseno23() {
    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Diseno;
}

// Whatever the draw, in every state of the game, it offers nothing or a hint
// that has words to show; the timer draws again until it gets one.
TEST_F(Temporizador, TheDrawOffersOnlyHintsWithWords) {
    for (auto estado : {Moviles21, Deslizantes22, Diseno23}) {
        estado();
        int ofrecidas = 0;
        for (int u = 0; u < 1200; ++u) {
            const int h = SugerenciaPorSorteo(float(u) / 10.0f);
            if (h == 0) continue;
            ++ofrecidas;
            ASSERT_GE(h, 0);
            ASSERT_LT(std::size_t(h), tablas.Sugerencias.size());
            EXPECT_FALSE(tablas.Sugerencias[std::size_t(h)].Texto.empty()) << h;
        }
        EXPECT_GT(ofrecidas, 0);
    }
}

TEST_F(Temporizador, TheHintsOfATangramDesign) {
    Diseno23();
    juego.BordePiezas = true;
    const auto ofrecidas = [] {
        std::set<int> s;
        for (float r = 0; r < 120; r += 0.25f)
            if (const int n = SugerenciaPorSorteo(r)) s.insert(n);
        return s;
    };
    progreso.PiezasColocadas = 0;
    EXPECT_EQ(ofrecidas(), (std::set<int>{10, 15, 42, 45, 50, 34, 47, 63, 67, 77, 78, 23}));
    progreso.PiezasColocadas = 2;
    juego.BordePiezas = false;
    EXPECT_EQ(ofrecidas(), (std::set<int>{10, 15, 32, 43, 45, 50, 34, 47, 63, 67, 77, 78, 23}));
}

// Every hint the draw offers in the other games and modes, by state of play.
TEST_F(Temporizador, TheHintsEachGameOffers) {
    const auto ofrecidas = [] {
        std::set<int> s;
        for (float r = 0; r < 120; r += 0.25f)
            if (const int n = SugerenciaPorSorteo(r)) s.insert(n);
        return s;
    };
    struct Caso {
        int juego, modo, fondo;
        bool giro, muestra, borde;
        int colocadas;
        bool resuelto;
        std::set<int> hints;
    };
    constexpr int M = kPiezasMoviles, D = kPiezasDeslizantes, T = kTangram;
    const Caso casos[] = {
        // Moving pieces: fixed pieces; turning, some placed, the preview on;
        // solved.
        {M, 1, 1, false, false, true, 0, false, {10, 15, 42, 45, 50, 25, 34, 40, 65, 75, 77, 80, 21}},
        {M, 2, 2, true, true, true, 2, false, {10, 15, 32, 42, 45, 50, 25, 30, 34, 47, 65, 75, 77, 80, 21}},
        {M, 1, 1, true, false, false, 4, true, {10, 15, 32, 43, 25, 40, 65, 75, 77, 80, 21}},
        // Sliding tiles showing the picture, then numbers.
        {D, 2, 1, true, false, true, 0, false, {10, 15, 42, 45, 50, 36, 40, 60, 75, 77, 80, 22}},
        {D, 1, 2, false, false, true, 3, false, {10, 15, 32, 42, 45, 50, 36, 60, 75, 77, 80, 22}},
        // A Tangram model being solved.
        {T, 2, 1, false, false, true, 0, false, {10, 15, 42, 45, 50, 25, 34, 47, 63, 67, 75, 77, 80, 23}},
    };
    for (const Caso& c : casos) {
        juego.JuegoActual = c.juego, juego.ModoTangram = static_cast<ModoTangram>(c.modo), juego.TipoFondo = c.fondo;
        juego.GiroPiezas = c.giro, juego.MostrarMuestra = c.muestra, juego.BordePiezas = c.borde;
        progreso.PiezasColocadas = c.colocadas, progreso.PuzzleResuelto = c.resuelto;
        EXPECT_EQ(ofrecidas(), c.hints) << c.juego << " " << c.modo << " " << c.colocadas;
    }
}

// A draw in a gap or whose hint is not offered is drawn again.
TEST_F(Temporizador, TheDrawRepeatsUntilAHintIsOffered) {
    Moviles21();
    progreso.PuzzleResuelto = true;
    rt::ScopedRandom azar(
        std::make_unique<rt::SequenceRandom>(std::vector<float>{5.4f / 120, 22.0f / 120, 0.5f / 120, 110.0f / 120}));
    EXPECT_EQ(SorteaSugerencia(), kPiezasMoviles);
}

class Tic : public ConPanel {
protected:
    void SetUp() override {
        ConPanel::SetUp();
        Moviles(0, 3);
        ActivaCronometro(Cronometro::Arranca);
        progreso.SegundosJuego = 0;
        sugerencias.SugerenciaActual = 10;
        sugerencias.TiempoSugerencia = 100000;
    }
    rt::ScopedClock reloj_{std::make_unique<rt::FakeClock>(100000)};
    rt::FakeClock& Reloj() { return static_cast<rt::FakeClock&>(reloj_.get()); }
};

TEST_F(Tic, AHintEvery15SecondsOnlyWithTheWindowOn) {
    preferencias.VentanaInfo = false;
    Reloj().advance(20000);
    TicTemporizador();
    EXPECT_EQ(progreso.SegundosJuego, 1);
    EXPECT_EQ(sugerencias.SugerenciaActual, 10);
    preferencias.VentanaInfo = true;
    TicTemporizador();
    EXPECT_EQ(progreso.SegundosJuego, 2);
    EXPECT_EQ(sugerencias.TiempoSugerencia, 120000u);
    EXPECT_TRUE(m.Pic_Sugerencia.visible());
    // Not again before 15 s have passed.
    const int mostrada = sugerencias.SugerenciaActual;
    Reloj().advance(15000);
    TicTemporizador();
    EXPECT_EQ(sugerencias.TiempoSugerencia, 120000u);
    EXPECT_EQ(sugerencias.SugerenciaActual, mostrada);
}

TEST_F(Tic, StaleHintsGiveWayToTheParametersHint) {
    preferencias.VentanaInfo = true;
    MuestraSugerencia(52);
    modos.ModoTutor = true;
    TicTemporizador();
    EXPECT_EQ(sugerencias.SugerenciaActual, 52);
    modos.ModoTutor = false;
    TicTemporizador();
    EXPECT_EQ(sugerencias.SugerenciaActual, 15);
    MuestraSugerencia(40);
    juego.MostrarMuestra = true;
    TicTemporizador();
    EXPECT_EQ(sugerencias.SugerenciaActual, 15);
}

// The first press explains how to reopen the pane; the second closes it.
TEST_F(Tic, TheCloseBoxTakesTwoPresses) {
    preferencias.VentanaInfo = true;
    MuestraSugerencia(21);
    PulsaCerrarSugerencia();
    EXPECT_EQ(sugerencias.SugerenciaActual, 0);
    EXPECT_EQ(sugerencias.TemaSugerencia, 2128);
    EXPECT_TRUE(preferencias.VentanaInfo);
    PulsaCerrarSugerencia();
    EXPECT_FALSE(preferencias.VentanaInfo);
    EXPECT_FALSE(m.Pic_Sugerencia.visible());
}

TEST_F(Tic, MoreHelpOpensTheHintsTopic) {
    preferencias.VentanaInfo = true;
    MuestraSugerencia(45);
    PulsaMasAyuda();
    EXPECT_EQ(media::lastHelpTopic(), 2189);
    EXPECT_TRUE(oido.sonidos.empty());
    media::closeHelpWindow();
    // Over the pane the table's pointer goes back to the default.
    m.Pic_Trabajo.setMousePointer(raster::kPointerHourglass);
    modos.CursorAnterior = 5;
    MueveSobreSugerencia();
    EXPECT_EQ(m.Pic_Trabajo.mousePointer(), raster::kPointerDefault);
    EXPECT_EQ(modos.CursorAnterior, 0);
}

}  // namespace
}  // namespace tanif
