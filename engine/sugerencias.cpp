#include "engine/sugerencias.h"

#include "engine/estado.h"
#include "engine/tablas.h"
#include "platform/raster/blit.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/text1252.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "services/sonido.h"

namespace tanif {

namespace {

constexpr int kLadoCerrar = 19;
constexpr int kColumnaCerrar = 234, kFilaCerrar = 30;  // cell in Pic_BmpVario

void PintaEnlace(raster::Surface& enlace) {
    enlace.cls();
    enlace.move(5, 3, 55, 19);
    CambiaCursor(enlace, "ManoIndice");
    enlace.setFontUnderline(true);
    enlace.setCurrentX(0);
    enlace.setCurrentY(0);
    enlace.print("más ayuda");
}

void PintaCerrar(raster::Surface& cerrar, const raster::Surface& panel) {
    cerrar.resize(kLadoCerrar, kLadoCerrar);
    cerrar.move(panel.width() - cerrar.width() - 6, 2);
    raster::bitBlt(cerrar, 0, 0, kLadoCerrar, kLadoCerrar, mesa().Pic_BmpVario, kColumnaCerrar, kFilaCerrar,
                   raster::SRCCOPY);
    CambiaCursor(cerrar, "ManoIndice");
}

// The three lines of a hint; the blanks at characters 60 and 120 separate
// them and are never printed.
void PintaTexto(raster::Surface& panel, const std::string& texto) {
    panel.setForeColor(0xFF0000);
    panel.setFontUnderline(false);
    for (int linea = 1; linea <= 3; ++linea) {
        panel.setCurrentX(3);
        panel.setCurrentY(11 * linea + 13);
        panel.print(rt::midChars(texto, std::size_t(60 * linea - 59), kCaracteresLinea));
    }
}

}  // namespace

void MuestraSugerencia(int Numero) {
    if (!preferencias.VentanaInfo) return;
    Mesa& m = mesa();
    raster::Surface& panel = m.Pic_Sugerencia;
    panel.resize(kAnchoSugerencia, kAltoSugerencia);
    // Bottom edge on the horizontal scroll bar, i.e. at the bottom of the
    // visible part of the table, whatever the vertical scroll.
    panel.move(0, m.BarraHor.Top - panel.height() + m.BarraVer.Value());
    panel.cls();
    panel.setMousePointer(raster::kPointerDefault);
    PintaEnlace(m.Pic_SugeMasAyuda);
    PintaCerrar(m.Pic_SugeBotCerrar, panel);
    const bool existe = Numero >= 0 && Numero < kNumSugerencias;
    const Sugerencia vacia;
    const Sugerencia& s = existe ? tablas.Sugerencias[std::size_t(Numero)] : vacia;
    PintaTexto(panel, s.Texto);
    sugerencias.TemaSugerencia = s.TemaAyuda;
    sugerencias.SugerenciaActual = Numero;
    sugerencias.TiempoSugerencia = rt::timeGetTime();
    panel.setVisible(true);
    m.Refresh();
}

}  // namespace tanif
