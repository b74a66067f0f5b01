#include "engine/grabadora.h"

#include <algorithm>

#include "engine/estado.h"
#include "engine/geometria.h"

namespace tanif {
namespace {

// The table replays work on: the connected one, or the model-only default.
MesaGrabadora& Mesa() {
    static MesaGrabadora sinDibujo;
    return grabadora.Mesa ? *grabadora.Mesa : sinDibujo;
}

// The recorder's start and stop of the chronometer: the one decision, then
// the table's switch.
void CambiaCronometro(Cronometro Estado) {
    DecideCronometro(Estado);
    Mesa().PintaInterruptorCronometro();
}

int LimiteGrabacion() { return int(grabadora.Grabacion.size()) - 1; }

// A full recording lets its oldest move go, so that undoing still starts
// from the board on the table.
void OlvidaMovimientoMasAntiguo() {
    auto& g = grabadora.Grabacion;
    std::move(g.begin() + 2, g.begin() + grabadora.PosGrabacion + 1, g.begin() + 1);
    --grabadora.PosGrabacion;
}

// A move that only displaced the piece glides it and raises it to the top.
void ReproduceDesplazamiento(const Movimiento& m, Sentido sentido) {
    const bool adelante = sentido == Sentido::Adelante;
    SubePiezaAlFrente(BuscaPosicionOrden(m.NumPieza));
    const int x0 = adelante ? m.XAntes : m.XDespues, y0 = adelante ? m.YAntes : m.YDespues;
    const int x1 = adelante ? m.XDespues : m.XAntes, y1 = adelante ? m.YDespues : m.YAntes;
    Mesa().DibujaDesplazamiento(x0, y0, x1, y1, m.NumPieza);
    AplicaMovimiento(m, sentido);
}

// A move that turned or mirrored the piece jumps to its other state and keeps
// its place in the stacking order.
void ReproduceGiro(const Movimiento& m, Sentido sentido) {
    Mesa().QuitaPiezaDeImagen(m.NumPieza);
    AplicaMovimiento(m, sentido);
    Mesa().DibujaPiezaEnImagen(m.NumPieza);
}

}  // namespace

void MesaGrabadora::MuestraPuzzleResuelto() { progreso.PuzzleResuelto = true; }

void MesaGrabadora::OcultaPuzzleResuelto() { progreso.PuzzleResuelto = false; }

void MesaGrabadora::CuentaPiezasColocadas() { progreso.PiezasColocadas = CuentaPiezasBien(); }

void ConectaMesaGrabadora(MesaGrabadora* mesa) { grabadora.Mesa = mesa; }

void ReiniciaPartida() {
    progreso.PasaraHistorico = true;
    progreso.PuzzleResuelto = false;
    progreso.SegundosJuego = 0;
    grabadora.PosGrabacion = 0;
    grabadora.Grabacion.assign(kCrecimientoGrabacion + 1, Movimiento{});
    CambiaCronometro(Cronometro::Arranca);
    // The new game's time shows at once, not at the chronometer's next tick:
    // a chronometer stopped before the deal would show the last game's.
    Mesa().MuestraCronometro();
}

void GrabaMovimiento(const Movimiento& movimiento) {
    if (grabadora.PosGrabacion >= kMaxMovimientosGrabados) OlvidaMovimientoMasAntiguo();
    grabadora.PosGrabacion = std::max(grabadora.PosGrabacion, 0) + 1;
    // Always one element beyond the last move: the 100th move grows 0..100 to 0..200.
    while (grabadora.PosGrabacion >= LimiteGrabacion())
        grabadora.Grabacion.resize(std::max(LimiteGrabacion(), 0) + kCrecimientoGrabacion + 1);
    grabadora.Grabacion[grabadora.PosGrabacion] = movimiento;
}

bool ReproduceMovimiento(Sentido sentido) {
    const bool adelante = sentido == Sentido::Adelante;
    const int numero = adelante ? grabadora.PosGrabacion + 1 : grabadora.PosGrabacion;
    // Moves past PosFinGrabacion are left over from before a restore.
    const int ultimo = adelante ? grabadora.PosFinGrabacion : LimiteGrabacion();
    if (numero < 1 || numero > std::min(ultimo, LimiteGrabacion()) || !EsPieza(grabadora.Grabacion[numero].NumPieza))
        return false;
    const Movimiento m = grabadora.Grabacion[numero];

    if (progreso.PuzzleResuelto) Mesa().OcultaPuzzleResuelto();
    if (adelante) grabadora.PosGrabacion = numero;
    if (m.GiroAntes == m.GiroDespues && m.VolteoAntes == m.VolteoDespues) ReproduceDesplazamiento(m, sentido);
    else ReproduceGiro(m, sentido);
    Mesa().Pic_Trabajo_Paint();
    Mesa().CuentaPiezasColocadas();
    if (progreso.PiezasColocadas == geometria.NumPiezas) {
        Mesa().MuestraPuzzleResuelto();
        // The chronometer may have been started while the remote was on: the
        // clock's one rule decides again, now for a solved puzzle.
        CambiaCronometro(progreso.CronometroActivo ? Cronometro::Arranca : Cronometro::Para);
    }
    if (!adelante) grabadora.PosGrabacion = numero - 1;
    return true;
}

void EnciendeGrabadora() {
    Mesa().PintaInterruptor(true, true);
    grabadora.GrabadoraEncendida = true;
    progreso.CronoGuardado = progreso.CronometroActivo;
    CambiaCronometro(Cronometro::Para);
    grabadora.PosFinGrabacion = grabadora.PosGrabacion;
    Mesa().Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
}

void ApagaGrabadora() {
    grabadora.GrabadoraEncendida = false;
    CambiaCronometro(progreso.CronoGuardado ? Cronometro::Arranca : Cronometro::Para);
    Mesa().PintaInterruptor(false, false);
    Mesa().Sonido(ModoSonido::HastaElFinal, Son::Suelta);
    Mesa().Retardar(10);
    Mesa().CuentaPiezasColocadas();
    Mesa().PunteroNormal();
}

}  // namespace tanif
