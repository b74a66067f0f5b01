#include "table/girar.h"

#include <algorithm>
#include <cstdlib>

#include "engine/cronometro.h"
#include "engine/desolape.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tangram.h"
#include "engine/tarea.h"
#include "platform/runtime/numeric.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "table/gesto.h"
#include "table/soltar.h"

namespace tanif {
namespace {

constexpr int kParalelogramo = 7;
constexpr int kBotonDerecho = 2;

// Anchor shifts of the Tangram triangles by their new rotation, in parts of
// the base box width.
constexpr double kFx[8] = {-0.4, 0, 0.4, -0.4, 0, 0.4, -0.1, 0.1};
constexpr double kFy[8] = {-0.1, 0.1, -0.4, 0, 0.4, -0.4, 0, 0.4};

// The pause after each step of the right-button loop, before game speed.
constexpr int kPausaGiro = 160;

// The press being turned: when it began (its time stamp), the steps owed to
// earlier presses of the same gesture, the steps made, and the release once
// it has been seen.
struct PulsacionGiro {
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

// Which triangle of its cell a "Triángulos" piece is, from its mask: 1 top,
// 2 right, 3 bottom, 4 left; a later probe overrides an earlier one.
int TrianguloDeLaCelda() {
    const raster::Surface& mascara = mesa().Pic_PiezaMascara;
    const int W = mascara.scaleWidth(), H = mascara.scaleHeight();
    auto negro = [&](double x, double y) { return mascara.point(rt::cintInt(x), rt::cintInt(y)) == 0; };
    int T = 1;
    if (negro(0.75 * W, 0.5 * H)) T = 2;
    if (negro(0.5 * W, 0.75 * H)) T = 3;
    if (negro(0.25 * W, 0.5 * H)) T = 4;
    return T;
}

// The anchors of the seven Tangram pieces: the square and the parallelogram
// keep the middle of their box, the triangles move by the table above.
DesplazamientoGiro DesplazamientoTangram(int pieza, int GiroNuevo) {
    const Pieza& p = puzzle.Piezas[std::size_t(pieza)];
    if (pieza >= 6) {
        CalculaCajaPiezaTangram(pieza, p.Giro, p.Volteo);
        const int anchoAntes = geometria.AnchoPieza, altoAntes = geometria.AltoPieza;
        CalculaCajaPiezaTangram(pieza, GiroNuevo, p.Volteo);
        return {rt::cintInt((anchoAntes - geometria.AnchoPieza) / 2.0),
                rt::cintInt((altoAntes - geometria.AltoPieza) / 2.0)};
    }
    if (GiroNuevo < 0 || GiroNuevo > 7) return {};
    const int L = geometria.AnchoTangram[pieza];
    return {rt::cintInt(L * kFx[GiroNuevo]), rt::cintInt(L * kFy[GiroNuevo])};
}

// A triangle cut four to a cell keeps the middle of its cell.
DesplazamientoGiro DesplazamientoCelda(int pieza, int) {
    CortaPieza(pieza);
    constexpr double fx[5] = {0, -0.25, 0.25, 0.25, -0.25}, fy[5] = {0, -0.25, -0.25, 0.25, 0.25};
    const int T = TrianguloDeLaCelda();
    const raster::Surface& mascara = mesa().Pic_PiezaMascara;
    const int S = T == 1 || T == 3 ? mascara.scaleHeight() : mascara.scaleWidth();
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
    using Pivote = ReglasJuego::Pivote;
    Pivote pivote = Reglas().PivoteGiro;
    if (pivote == Pivote::DeLaForma) pivote = Forma().PivoteGiro;
    switch (pivote) {
    case Pivote::Octavos: return DesplazamientoTangram(pieza, GiroNuevo);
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
    Pieza& p = puzzle.Piezas[std::size_t(s)];
    const int maximo = Reglas().PasosPorVuelta - 1;
    const int g = p.Giro < maximo ? p.Giro + 1 : 0;
    const DesplazamientoGiro d = CalculaDesplazamientoGiro(s, g);
    // The middle stays, except at the table's top and left edges: a place
    // above or left of the table cannot be kept in the game's file.
    p.X = std::max(p.X + d.dx, 0);
    p.Y = std::max(p.Y + d.dy, 0);
    p.Giro = modos.Resolviendo ? p.GiroFinal : g;
    CortaPieza(s);
    DibujaPieza(m.Pic_Imagen, s);
    m.Pic_Trabajo_Paint();
    if (Reglas().NoSeSolapan) TDesolapaPieza(s);
    CuentaPiezasColocadas();
    // The player's turn starts the clock; the solver's own turns never do.
    if (!modos.Resolviendo && !modos.ResolucionEnCurso) ActivaCronometro(Cronometro::Arranca);
}

void GiraMientrasPulsado() {
    const int s = gesto.PiezaSeleccionada;
    // A press that arrives while the loop turns a piece (the loop lets
    // events run) starts no second loop inside the first: on the same piece
    // it keeps the first one turning, so that quick clicks turn it once each
    // and the whole gesture stays one move.
    if (gesto.PiezaEnGiro != 0) {
        if (s == gesto.PiezaEnGiro && !modos.Resolviendo) {
            modos.GirandoPieza = true;
            giro.previos = std::max(giro.pasos, PasosDebidos());
            giro.pulsada = mesa().MomentoEvento();
            giro.suelta = false;
        }
        return;
    }
    if (!EsPieza(s) || modos.GirandoPieza) return;
    Mesa& m = mesa();
    modos.GirandoPieza = true;
    gesto.PiezaEnGiro = s;
    const EnTarea tarea(Tarea::Giro);
    // A piece turned while the player holds it records one move from where
    // it was picked; any other turn starts where the piece lies now.
    if (!gesto.Arrastrando || puzzle.OrdenPiezas.size() < 2 || puzzle.OrdenPiezas[1] != s) {
        gesto.XInicial = puzzle.Piezas[std::size_t(s)].X;
        gesto.YInicial = puzzle.Piezas[std::size_t(s)].Y;
    }
    const int giroAntes = puzzle.Piezas[std::size_t(s)].Giro;
    giro = {};
    giro.pulsada = m.MomentoEvento();
    while (modos.GirandoPieza && gesto.PiezaSeleccionada != 0) {
        GiraPieza();
        ++giro.pasos;
        Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
        Retardar(kPausaGiro);
        if (modos.Resolviendo) modos.GirandoPieza = false;
        m.DejaCorrerEventos();
        if (modos.Resolviendo) continue;
        // Once the release is known, its time stamp says how many steps the
        // press has earned: a busy machine that sees it late neither adds a
        // step nor loses one. Until then the click after the release ends the
        // loop, and so does the button found up (a release off the table).
        const int debidos = PasosDebidos();
        if (debidos >= 0) modos.GirandoPieza = giro.pasos < debidos;
        else if ((m.BotonesPulsados() & kBotonDerecho) == 0) modos.GirandoPieza = false;
    }
    gesto.PiezaEnGiro = 0;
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
    if (Reglas().PiezaVolteable != kParalelogramo || !EsPieza(kParalelogramo)) return;
    if (grabadora.GrabadoraEncendida || gesto.Arrastrando || gesto.SoltandoPieza || modos.GirandoPieza ||
        JuegoOcupado() || progreso.PuzzleResuelto)
        return;
    EspejaParalelogramo();
    CompletaSiTerminado();
}

void EspejaParalelogramo() {
    if (Reglas().PiezaVolteable != kParalelogramo || !EsPieza(kParalelogramo)) return;
    Mesa& m = mesa();
    gesto.PiezaSeleccionada = kParalelogramo;
    SubePiezaAlFrente(BuscaPosicionOrden(kParalelogramo));
    Pieza& p = puzzle.Piezas[kParalelogramo];
    gesto.XInicial = p.X;
    gesto.YInicial = p.Y;
    const int giroAntes = p.Giro, volteoAntes = p.Volteo;
    QuitaPiezaDeImagen(kParalelogramo);
    p.Volteo = 1 - std::abs(p.Volteo);
    if (p.Giro == 1 || p.Giro == 5) p.Giro = 3;
    else if (p.Giro == 3 || p.Giro == 7) p.Giro = 1;
    CortaPieza(kParalelogramo);
    DibujaPieza(m.Pic_Imagen, kParalelogramo);
    m.Pic_Trabajo_Paint();
    TDesolapaPieza(kParalelogramo);
    Sonido(ModoSonido::HastaElFinal, EstaPiezaBien(kParalelogramo) ? Son::EnSuSitio : Son::FueraDeSitio);
    CuentaPiezasColocadas();
    GrabaMovimiento({.NumPieza = kParalelogramo,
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
