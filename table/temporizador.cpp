/*
 * Handlers run by the one-second timer and the hint pane. The chronometer button remembers in
 * modos.CursorCronometro whether the pointer is on its hot spot, and changes pointer and tooltip
 * only when that changes. A press acts only while that value says the pointer is on the button.
 * Each tick updates the chronometer, replaces hints that no longer apply, and, once the period has
 * passed, shows a hint drawn at random from kRangos.
 */
#include "table/temporizador.h"

#include <string>

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/reglas.h"
#include "engine/sugerencias.h"
#include "platform/media/help.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/random.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "table/comandos.h"
#include "table/soltar.h"

namespace tanif {
namespace {

// The value CursorCronometro holds while the pointer is on the button; it is 0 elsewhere.
constexpr int kEnBoton = 23;
// A hint stays at least this long before the timer draws another one.
constexpr std::uint32_t kPeriodoSugerencia = 15000;
// The hint that warns about closing the pane, by its help topic.
constexpr int kSugerenciaCerrar = 0;
// PulsaCerrarSugerencia compares the shown topic with this one to tell a second press from the
// first.
constexpr int kTemaCerrar = 2128;
// A tick replaces the sample hint with the customising one once the sample is already shown, and
// also the tutor hint once tutor mode is off.
constexpr int kSugerenciaMuestra = 40, kSugerenciaPersonalizar = 15;

// The draw table: closed ranges of R with whole-number ends, the hint each
// offers and when. Ranges 1-10, 86-90 and 100-120 are always offered, so
// the draw always ends.
struct Rango {
    // Compared as floats with both ends included, so a draw such as 5.5 falls between ranges and
    // offers nothing.
    int desde, hasta;
    int (*sugerencia)();
};

// Ranges do not overlap, so at most one matches. For example, R = 17.3 falls in 16-20 and offers
// 42 with BordePiezas set, 43 without.
const Rango kRangos[] = {
    {1, 5, [] { return 10; }},
    {6, 10, [] { return 15; }},
    {11, 15, [] { return progreso.PiezasColocadas > 0 ? 32 : 0; }},
    {16, 20, [] { return juego.BordePiezas ? 42 : 43; }},
    {21, 25, [] { return !progreso.PuzzleResuelto ? 45 : 0; }},
    {26, 30, [] { return !progreso.PuzzleResuelto && !modos.ModoTutor ? 50 : 0; }},
    {31, 35, [] { return SeAtraenASuSitio() ? 25 : 0; }},
    {36, 40,
     [] { return Reglas().PiezasSeOcultan && progreso.PiezasColocadas > 0 && !progreso.PuzzleResuelto ? 30 : 0; }},
    {41, 45, [] { return !Reglas().OrdenaAMano && !progreso.PuzzleResuelto ? 34 : 0; }},
    {46, 50, [] { return Reglas().OrdenaAMano && !progreso.PuzzleResuelto ? 36 : 0; }},
    {51, 55, [] { return OfreceMuestra() && !juego.MostrarMuestra ? 40 : 0; }},
    {56, 60,
     [] {
         const ReglasJuego& r = Reglas();
         return r.PiezasGiran && (juego.GiroPiezas || !r.GiroOpcional) && !progreso.PuzzleResuelto ? 47 : 0;
     }},
    {61, 65, [] { return Reglas().FondoElegible ? 60 : 0; }},
    {66, 70, [] { return Reglas().TieneModelos ? 63 : 0; }},
    {71, 75, [] { return Reglas().UsaFormas ? 65 : 0; }},
    {76, 80, [] { return Reglas().SePeganEntreSi ? 67 : 0; }},
    {81, 85, [] { return !EnModoDiseno() ? 75 : 0; }},
    {86, 90, [] { return 77; }},
    {91, 95, [] { return EnModoDiseno() ? 78 : 0; }},
    {96, 99, [] { return !EnModoDiseno() ? 80 : 0; }},
    {100, 120, [] { return Reglas().SugerenciaReglas; }},
};

}  // namespace

// --- chronometer button ---------------------------------------------------------

bool EnBotonCronometro(float X, float Y) { return X >= 10 && X <= 48 && Y >= 4 && Y <= 16; }

void MueveSobreCronometro(float X, float Y) {
    modos.CursorCronometro = EnBotonCronometro(X, Y) ? kEnBoton : 0;
    // Leaves early when nothing changed, so pointer and tooltip are set once per crossing, not on
    // every move.
    if (modos.CursorCronometro == modos.CursorCronometroAnterior) return;
    raster::Surface& boton = mesa().Pic_Cronome;
    if (modos.CursorCronometro == kEnBoton) CambiaCursor(boton, "ManoIndice");
    else boton.setMousePointer(raster::kPointerDefault);
    modos.CursorCronometroAnterior = modos.CursorCronometro;
    std::string texto;
    if (modos.CursorCronometro == kEnBoton)
        texto = progreso.CronometroActivo ? " Parar el cronómetro " : " Activar el cronómetro ";
    // Off the button the text stays empty, which clears the tooltip; the comparison skips setting
    // the same text again.
    if (boton.toolTipText() != texto) boton.setToolTipText(texto);
}

void PulsaCronometro() {
    // A press counts only if the last move left the pointer on the hot spot.
    if (modos.CursorCronometro != kEnBoton) return;
    const bool enMarcha = progreso.CronometroActivo;
    // The sound is chosen from the state before the toggle: releasing a running chronometer,
    // pressing a stopped one.
    Sonido(ModoSonido::HastaElFinal, enMarcha ? Son::Suelta : Son::Pulsa);
    ActivaCronometro(enMarcha ? Cronometro::Para : Cronometro::Arranca);
}

// --- the timer ---------------------------------------------------------------------

int SugerenciaPorSorteo(float R) {
    // Returns the first range that holds R; a draw below 1 or in a gap returns 0.
    for (const Rango& r : kRangos)
        if (R >= float(r.desde) && R <= float(r.hasta)) return r.sugerencia();
    return 0;
}

int SorteaSugerencia() {
    int n = 0;
    while (n == 0) n = SugerenciaPorSorteo(rt::rnd() * 120.0f);
    return n;
}

void TicTemporizador() {
    ActualizaCronometro();
    EstadoSugerencias& s = sugerencias;
    if (s.SugerenciaActual == kSugerenciaTutor && !modos.ModoTutor) MuestraSugerencia(kSugerenciaPersonalizar);
    if (s.SugerenciaActual == kSugerenciaMuestra && juego.MostrarMuestra) MuestraSugerencia(kSugerenciaPersonalizar);
    // Only while the hint pane is enabled in the preferences.
    if (rt::elapsedMs(s.TiempoSugerencia, rt::timeGetTime()) > kPeriodoSugerencia && preferencias.VentanaInfo)
        MuestraSugerencia(SorteaSugerencia());
}

// --- the hint pane ----------------------------------------------------------------

void PulsaCerrarSugerencia() {
    // The first press shows the hint about closing; a press while that hint's topic is shown hides
    // the pane and turns it off in the preferences.
    if (sugerencias.TemaSugerencia == kTemaCerrar) {
        preferencias.VentanaInfo = false;
        mesa().Pic_Sugerencia.setVisible(false);
    } else {
        MuestraSugerencia(kSugerenciaCerrar);
    }
}

void PulsaMasAyuda() { media::showHelpTopic(sugerencias.TemaSugerencia); }

void MueveSobreSugerencia() {
    mesa().Pic_Trabajo.setMousePointer(raster::kPointerDefault);
    // Clears the remembered table cursor along with the pointer, so the two stay in step.
    modos.CursorAnterior = 0;
}

}  // namespace tanif
