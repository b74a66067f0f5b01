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

// The smallest rectangle holding every pixel in which two pictures of one
// size differ; empty when they are the same.
raster::Rect Diferencia(const raster::Picture& a, const raster::Picture& b) {
    raster::Rect r;
    for (int y = 0; y < a.height(); ++y) {
        const std::uint32_t* fa = a.scanLine(y);
        const std::uint32_t* fb = b.scanLine(y);
        int x0 = 0, x1 = a.width();
        while (x0 < x1 && fa[x0] == fb[x0]) ++x0;
        if (x0 == x1) continue;
        while (fa[x1 - 1] == fb[x1 - 1]) --x1;
        r = r.united({x0, y, x1, y + 1});
    }
    return r;
}

// Draws with `dibuja` what it would draw on `destino`, but on a copy of it,
// and lays on `destino` only the rectangle where the copy came out
// different, as one change: a read-out redrawn whole every second shows on
// the screen as the digits that changed. `destino` is left with the drawing
// settings the drawing leaves.
template <typename Dibujo>
void DibujaSoloLoQueCambia(raster::Surface& destino, Dibujo dibuja) {
    static raster::Surface copia;
    copia.setBackColor(destino.backColor());
    copia.setBorderStyle(destino.borderStyle());
    copia.setImage(destino.image());
    copia.setForeColor(destino.foreColor());
    copia.setFillColor(destino.fillColor());
    copia.setFillStyle(destino.fillStyle());
    copia.setDrawWidth(destino.drawWidth());
    copia.setDrawMode(destino.drawMode());
    copia.setFont(destino.font());
    copia.setFontTransparent(destino.fontTransparent());
    copia.setCurrentX(destino.currentX());
    copia.setCurrentY(destino.currentY());
    copia.selectClip(destino.clipRegion() ? &*destino.clipRegion() : nullptr);
    dibuja(copia);
    const raster::Rect r = Diferencia(copia.image(), destino.image());
    if (!r.empty())
        raster::bitBlt(destino, r.left, r.top, r.width(), r.height(), copia.image(), r.left, r.top, raster::SRCCOPY);
    destino.setForeColor(copia.foreColor());
    destino.setFillColor(copia.fillColor());
    destino.setFillStyle(copia.fillStyle());
    destino.setFontTransparent(copia.fontTransparent());
    destino.setCurrentX(copia.currentX());
    destino.setCurrentY(copia.currentY());
    copia.setImage(raster::Picture());  // the shown pixels are not kept shared
}

}  // namespace

bool EnModoDiseno() { return Reglas().TieneModelos && juego.ModoTangram == ModoTangram::Diseno; }

void DecideCronometro(Cronometro Estado) {
    // A solved puzzle counts no more time, whoever asks for the start.
    progreso.CronometroActivo = Estado == Cronometro::Arranca && !progreso.PuzzleResuelto;
}

void ActivaCronometro(Cronometro Estado) {
    DecideCronometro(Estado);
    PintaInterruptorCronometro();
}

void PintaInterruptorCronometro() {
    raster::Surface& cronome = mesa().Pic_Cronome;
    const int columna = progreso.CronometroActivo ? kColumnaEnMarcha : kColumnaParado;
    raster::bitBlt(cronome, 10, 4, kAnchoInterruptor, kAltoInterruptor, mesa().Pic_BmpVario, columna, kFilaInterruptor,
                   raster::SRCCOPY);
    EnmarcaCronometro(cronome);
    cronome.refresh();
}

std::string TextoCronometro(std::int32_t SegundosJuego) { return rt::format(static_cast<double>(SegundosJuego), "c"); }

void MuestraCronometro() {
    const std::string texto = TextoCronometro(progreso.SegundosJuego);
    DibujaSoloLoQueCambia(mesa().Pic_CroTime, [&](raster::Surface& s) { EscribeTextoEnmarcado(s, texto, 2); });
}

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
