#include "engine/cronometro.h"

#include "engine/apariencia.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "platform/raster/blit.h"
#include "platform/runtime/format.h"
#include "services/mesa.h"

namespace tanif {

namespace {

// The chronometer switch in Pic_BmpVario: stopped and running cells.
constexpr int kColumnaParado = 6, kColumnaEnMarcha = 57, kFilaInterruptor = 6;
constexpr int kAnchoInterruptor = 39, kAltoInterruptor = 13;

// Raised grey panel with a black border around the chronometer.
void EnmarcaCronometro(raster::Surface& s) {
    const int w = s.width(), h = s.height();
    s.box(0, 0, w - 1, h - 1, 0x000000);
    s.box(1, 1, w - 2, h - 2, 0x808080);
    s.line(1, 1, w - 1, 1, 0xE0E0E0);
    s.line(1, 1, 1, h - 2, 0xE0E0E0);
}

}  // namespace

bool EnModoDiseno() { return Reglas().TieneModelos && juego.ModoTangram == 1; }

void ActivaCronometro(Cronometro Estado) {
    // A solved puzzle counts no more time, whoever asks for the start.
    progreso.CronometroActivo = Estado == Cronometro::Arranca && !progreso.PuzzleResuelto;
    raster::Surface& cronome = mesa().Pic_Cronome;
    const int columna = progreso.CronometroActivo ? kColumnaEnMarcha : kColumnaParado;
    raster::bitBlt(cronome, 10, 4, kAnchoInterruptor, kAltoInterruptor, mesa().Pic_BmpVario, columna, kFilaInterruptor,
                   raster::SRCCOPY);
    EnmarcaCronometro(cronome);
    cronome.refresh();
}

std::string TextoCronometro(std::int32_t SegundosJuego) { return rt::format(static_cast<double>(SegundosJuego), "c"); }

void MuestraCronometro() { EscribeTextoEnmarcado(mesa().Pic_CroTime, TextoCronometro(progreso.SegundosJuego), 2); }

void ActualizaCronometro() {
    if (!progreso.CronometroActivo) return;
    // Ticks are counted, not measured: a tick the timer never delivers is lost.
    ++progreso.SegundosJuego;
    MuestraCronometro();
}

void CuentaPiezasColocadas() {
    const int colocadas = CuentaPiezasBien();
    progreso.PiezasColocadas = colocadas;
    if (EnModoDiseno()) return;  // the panel hides the counter in design mode
    const std::string texto = rt::format(colocadas, "##0") + " / " + rt::format(geometria.NumPiezas, "##0");
    EscribeTextoEnmarcado(mesa().Pic_InfoColo, texto, 1);
}

}  // namespace tanif
