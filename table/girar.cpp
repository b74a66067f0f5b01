#include "table/girar.h"

#include <algorithm>
#include <cstdlib>

#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/movimiento.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tarea.h"
#include "platform/runtime/numeric.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "table/gesto.h"
#include "table/soltar.h"

namespace tanif {
namespace {

constexpr int kBotonDerecho = 2;

// The pause after each step of the right-button loop, before game speed.
constexpr int kPausaGiro = 160;

// The press being turned: when it began (its time stamp), the steps owed to
// earlier presses of the same gesture, the steps made, and the release once
// it has been seen.
struct PulsacionGiro {
    int pieza = 0;
    std::uint32_t pulsada = 0, soltada = 0;
    int previos = 0, pasos = 0;
    bool suelta = false;
};
PulsacionGiro giro;

// The steps the gesture has earned once its release is known: one at each
// press and one more for every full pause it was held. With no pause at all
// (the fastest speed) the release ends it where it is. -1 while the button
// is still held.
int PasosDebidos() {
    if (!giro.suelta) return -1;
    const double pausa = (FactorRetardo(preferencias.VelocidadJuego) * (long long)kPausaGiro).toDouble();
    if (pausa <= 0) return giro.pasos;
    const double sostenida = rt::elapsedMs(giro.pulsada, giro.soltada);
    return giro.previos + 1 + int(sostenida / pausa);
}

// A triangle cut four to a cell keeps the middle of its cell.
DesplazamientoGiro DesplazamientoCelda(int pieza, int) {
    constexpr double fx[5] = {0, -0.25, 0.25, 0.25, -0.25}, fy[5] = {0, -0.25, -0.25, 0.25, 0.25};
    const ParteDeCelda parte = ParteDeLaCelda(pieza);
    const int T = parte.triangulo;
    const int S = T == 1 || T == 3 ? parte.alto : parte.ancho;
    return {rt::cintInt(S * fx[T]), rt::cintInt(S * fy[T])};
}

// Any other piece keeps the middle of its box.
DesplazamientoGiro DesplazamientoCaja(int pieza, int) {
    CortaPieza(pieza);
    const Pieza& p = puzzle.Piezas[std::size_t(pieza)];
    const int w = CalculaAnchoPieza(pieza, p.Giro, p.Volteo), h = CalculaAltoPieza(pieza, p.Giro, p.Volteo);
    const int dx = rt::cintInt((w - h) / 2.0);
    return {dx, -dx};
}

}  // namespace

DesplazamientoGiro CalculaDesplazamientoGiro(int pieza, int GiroNuevo) {
    if (!EsPieza(pieza)) return {};
    if (const auto ancla = Reglas().AnclaGiro) return ancla(pieza, GiroNuevo);
    using Pivote = ReglasJuego::Pivote;
    Pivote pivote = Reglas().PivoteGiro;
    if (pivote == Pivote::DeLaForma) pivote = Forma().PivoteGiro;
    switch (pivote) {
    case Pivote::Celda: return DesplazamientoCelda(pieza, GiroNuevo);
    case Pivote::Caja:
    case Pivote::DeLaForma: break;
    }
    return DesplazamientoCaja(pieza, GiroNuevo);
}

void GiraPieza() {
    const int s = gesto.PiezaSeleccionada;
    if (!EsPieza(s)) return;
    Mesa& m = mesa();
    SubePiezaAlFrente(BuscaPosicionOrden(s));
    QuitaPiezaDeImagen(s);
    gesto.Arrastrando = false;  // a lifted piece turns where it lies
    const Pieza& p = puzzle.Piezas[std::size_t(s)];
    const int maximo = Reglas().PasosPorVuelta - 1;
    const int g = p.Giro < maximo ? p.Giro + 1 : 0;
    const DesplazamientoGiro d = CalculaDesplazamientoGiro(s, g);
    // The middle stays, except at the table's top and left edges: a place
    // above or left of the table cannot be kept in the game's file. The
    // whole gesture is recorded as one move when it ends.
    Movimiento paso = MovimientoHasta(s, std::max(p.X + d.dx, 0), std::max(p.Y + d.dy, 0));
    const bool resolviendo = TareaActual() == Tarea::Resolucion;
    paso.GiroDespues = resolviendo ? p.GiroFinal : g;
    AplicaMovimiento(paso);
    CortaPieza(s);
    DibujaPieza(m.Pic_Imagen, s);
    m.Pic_Trabajo_Paint();
    ApartaPieza(s);
    CuentaPiezasColocadas();
    // The player's turn starts the clock; the solver's own turns never do.
    if (!resolviendo) ActivaCronometro(Cronometro::Arranca);
}

void GiraMientrasPulsado() {
    const int s = gesto.PiezaSeleccionada;
    // A press that arrives while the loop turns a piece (the loop lets
    // events run) starts no second loop inside the first: on the same piece
    // it keeps the first one turning, so that quick clicks turn it once each
    // and the whole gesture stays one move.
    if (TareaActual() == Tarea::Giro) {
        if (s == giro.pieza) {
            modos.GirandoPieza = true;
            giro.previos = std::max(giro.pasos, PasosDebidos());
            giro.pulsada = mesa().MomentoEvento();
            giro.suelta = false;
        }
        return;
    }
    if (!EsPieza(s)) return;
    Mesa& m = mesa();
    modos.GirandoPieza = true;
    const EnTarea tarea(Tarea::Giro);
    // The solver's turn goes straight to the solution's rotation in one step.
    const bool resolviendo = TareaActual() == Tarea::Resolucion;
    // A piece turned while the player holds it records one move from where
    // it was picked; any other turn starts where the piece lies now.
    if (!gesto.Arrastrando || puzzle.OrdenPiezas.size() < 2 || puzzle.OrdenPiezas[1] != s) {
        gesto.XInicial = puzzle.Piezas[std::size_t(s)].X;
        gesto.YInicial = puzzle.Piezas[std::size_t(s)].Y;
    }
    const int giroAntes = puzzle.Piezas[std::size_t(s)].Giro;
    giro = {.pieza = s};
    giro.pulsada = m.MomentoEvento();
    while (modos.GirandoPieza && !TareaDetenida() && gesto.PiezaSeleccionada != 0) {
        GiraPieza();
        ++giro.pasos;
        Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
        Retardar(kPausaGiro);
        if (resolviendo) modos.GirandoPieza = false;
        m.DejaCorrerEventos();
        if (resolviendo) continue;
        // Once the release is known, its time stamp says how many steps the
        // press has earned: a busy machine that sees it late neither adds a
        // step nor loses one. Until then the click after the release ends the
        // loop, and so does the button found up (a release off the table).
        const int debidos = PasosDebidos();
        if (debidos >= 0) modos.GirandoPieza = giro.pasos < debidos;
        else if ((m.BotonesPulsados() & kBotonDerecho) == 0) modos.GirandoPieza = false;
    }
    giro.pieza = 0;
    if (!EsPieza(s)) return;  // the game was replaced meanwhile
    const Pieza& p = puzzle.Piezas[std::size_t(s)];
    GrabaMovimiento({.NumPieza = s,
                     .XAntes = gesto.XInicial,
                     .YAntes = gesto.YInicial,
                     .GiroAntes = giroAntes,
                     .VolteoAntes = p.Volteo,
                     .XDespues = p.X,
                     .YDespues = p.Y,
                     .GiroDespues = p.Giro,
                     .VolteoDespues = p.Volteo});
}

void SueltaBotonDerecho(std::uint32_t momento) {
    giro.soltada = momento;
    giro.suelta = true;
}

void VolteaParalelogramo() {
    if (!EsPieza(Reglas().PiezaVolteable)) return;
    if (grabadora.GrabadoraEncendida || gesto.Arrastrando || gesto.SoltandoPieza || JuegoOcupado()) return;
    if (progreso.PuzzleResuelto) {
        AvisaPuzzleResuelto();
        return;
    }
    EspejaParalelogramo();
    CompletaSiTerminado();
}

void EspejaParalelogramo() {
    const ReglasJuego& reglas = Reglas();
    const int v = reglas.PiezaVolteable;
    if (!EsPieza(v) || !reglas.GiroVolteado) return;
    Mesa& m = mesa();
    gesto.PiezaSeleccionada = v;
    SubePiezaAlFrente(BuscaPosicionOrden(v));
    const Pieza& p = puzzle.Piezas[std::size_t(v)];
    gesto.XInicial = p.X;
    gesto.YInicial = p.Y;
    const int giroAntes = p.Giro, volteoAntes = p.Volteo;
    QuitaPiezaDeImagen(v);
    Movimiento espejo = MovimientoHasta(v, p.X, p.Y);
    espejo.VolteoDespues = 1 - std::abs(p.Volteo);
    espejo.GiroDespues = reglas.GiroVolteado(p.Giro);
    AplicaMovimiento(espejo);
    CortaPieza(v);
    DibujaPieza(m.Pic_Imagen, v);
    m.Pic_Trabajo_Paint();
    ApartaPieza(v);
    Sonido(ModoSonido::HastaElFinal, EstaPiezaBien(v) ? Son::EnSuSitio : Son::FueraDeSitio);
    CuentaPiezasColocadas();
    GrabaMovimiento({.NumPieza = v,
                     .XAntes = gesto.XInicial,
                     .YAntes = gesto.YInicial,
                     .GiroAntes = giroAntes,
                     .VolteoAntes = volteoAntes,
                     .XDespues = p.X,
                     .YDespues = p.Y,
                     .GiroDespues = p.Giro,
                     .VolteoDespues = p.Volteo});
}

}  // namespace tanif
