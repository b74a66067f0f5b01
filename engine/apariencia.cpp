#include "engine/apariencia.h"

#include <algorithm>
#include <string>

#include "engine/estado.h"
#include "platform/raster/blit.h"
#include "platform/raster/surface.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"

namespace tanif {

namespace {

// Fixed colours of the look (&H00BBGGRR).
constexpr Color kRellenoMarco = 0xA0C3A0;
constexpr Color kBiselMarco[3] = {0x506450, 0x6E876E, 0x8CAA8C};  // outermost first
constexpr Color kSombraTexto = 0x759575;
constexpr Color kTextoMarco = 0x323C32;
constexpr Color kBlanco = 0xFFFFFF;
constexpr Color kGris = 0x808080;
constexpr Color kAzul = 0xFF0000;
constexpr Color kFondoSeccion = 0xC0C0C0;

// The skin bars of the text button in Pic_BmpVario.
constexpr int kColumnaBarra = 102, kAnchoBarra = 131, kAltoBarra = 23;
constexpr int kFilaSuelto = 30, kFilaPulsado = 54;
constexpr int kColumnaEstirada = 229, kColumnaFinal = 231;

// One channel moved by `delta`, kept within 0..255.
int Canal(int valor, int delta) { return std::clamp(valor + delta, 0, 255); }

Color Matiz(Color c, int delta) {
    return raster::rgb(Canal(raster::redOf(c), delta), Canal(raster::greenOf(c), delta),
                       Canal(raster::blueOf(c), delta));
}

// Perceived brightness 0..255; green weighs most.
long long Brillo(Color c) {
    return rt::cint((0.8 * raster::redOf(c) + 2 * raster::greenOf(c) + 0.2 * raster::blueOf(c)) / 3);
}

// Floor of a / 2 also for negative a (a text wider than its surface).
int MitadAbajo(int a) { return a >= 0 ? a / 2 : -((1 - a) / 2); }

void ImprimeEn(raster::Surface& s, int x, int y, const std::string& texto) {
    s.setCurrentX(x);
    s.setCurrentY(y);
    s.print(texto);
}

}  // namespace

void CalculaColoresDerivados() {
    const Color fondo = juego.ColorFondo & raster::kColorBits;
    const Color piezas = juego.ColorPiezas & raster::kColorBits;
    juego.ColorContraste = Brillo(fondo) > 128 ? 0 : kBlanco;
    // A black and white pair would lose the outlines either way: grey shows on both.
    if ((fondo == 0 && piezas == kBlanco) || (fondo == kBlanco && piezas == 0)) juego.ColorContraste = kFondoSeccion;
    juego.ColorFondoClaro = Matiz(fondo, 40);
    juego.ColorFondoOscuro = Matiz(fondo, -40);
    juego.ColorPiezasClaro = Matiz(piezas, 40);
    juego.ColorPiezasOscuro = Matiz(piezas, -40);
}

void DibujaMarco3D(raster::Surface& Destino, int Estilo) {
    Color claro = 0, oscuro = 0;
    if (Estilo == 1) claro = 0x6688EE, oscuro = 0x121A77;
    if (Estilo == 2) claro = kBlanco, oscuro = kGris;
    const int w = Destino.width(), h = Destino.height();
    aspecto.AnchoMarco = w;
    aspecto.AltoMarco = h;
    Destino.setFillColor(kRellenoMarco);
    // Light outline (filled on the solid read-outs), then dark top and left:
    // the light colour stays on the bottom row and right column only.
    Destino.box(0, 0, w - 1, h - 1, claro);
    Destino.line(0, 0, w, 0, oscuro);
    Destino.line(0, 0, 0, h, oscuro);
    // Inner bevel on the top and left edges, each line one pixel further in.
    for (int i = 1; i <= 3; ++i) {
        Destino.line(i, i, w - 1, i, kBiselMarco[i - 1]);
        Destino.line(i, i, i, h - 1, kBiselMarco[i - 1]);
    }
}

void EscribeTextoEnmarcado(raster::Surface& Destino, std::string_view Texto, int Estilo) {
    DibujaMarco3D(Destino, Estilo);
    const std::string recortado(rt::trim(Texto));
    const int x = MitadAbajo(Destino.width() - Destino.textWidth(recortado)) + 1;
    const int y = MitadAbajo(Destino.height() - Destino.textHeight(std::string(Texto))) + 2;
    Destino.setForeColor(kSombraTexto);
    ImprimeEn(Destino, x, y, recortado);
    Destino.setForeColor(kTextoMarco);
    ImprimeEn(Destino, x - 1, y - 1, recortado);
}

void ImprimeTextoRelieve(raster::Surface& Destino, int X, int Y, std::string_view Texto, bool Transparente) {
    const std::string texto(Texto);
    Destino.setForeColor(kBlanco);
    Destino.setFillStyle(raster::FillStyle::Transparent);
    Destino.setFontTransparent(Transparente);
    ImprimeEn(Destino, X, Y, texto);
    Destino.setForeColor(kAzul);
    Destino.setFontTransparent(true);
    ImprimeEn(Destino, X + 1, Y + 1, texto);
}

void DibujaTituloPanel(raster::Surface& Destino, std::string& Texto) {
    const int w = Destino.width(), h = Destino.height();
    Destino.setBackColor(kFondoSeccion);
    Destino.box(0, 7, w - 2, h - 2, kBlanco);
    Destino.box(1, 8, w - 1, h - 1, kGris);
    // The blanks widen the gap the opaque title cuts into the etched edge.
    Texto = " " + std::string(rt::trim(Texto)) + "  ";
    ImprimeTextoRelieve(Destino, MitadAbajo(w - Destino.textWidth(Texto)), 0, Texto, false);
}

void DibujaBoton(raster::Surface& Boton, bool Pulsado) {
    const raster::Surface& hoja = mesa().Pic_BmpVario;
    const int w = Boton.width();
    const int fila = Pulsado ? kFilaPulsado : kFilaSuelto;
    aspecto.AnchoMarco = w;
    auto copia = [&](int x, int columnas, int columnaHoja) {
        raster::bitBlt(Boton, x, 0, columnas, kAltoBarra, hoja, columnaHoja, fila, raster::SRCCOPY);
    };
    if (w > kAnchoBarra) {
        // The face is uniform across, so one of its columns stretches the bar.
        copia(0, kAnchoBarra - 2, kColumnaBarra);
        for (int x = kAnchoBarra - 2; x <= w - 3; ++x) copia(x, 1, kColumnaEstirada);
    } else {
        copia(0, kAnchoBarra, kColumnaBarra);
    }
    copia(w - 2, 2, kColumnaFinal);
    Boton.refresh();
}

}  // namespace tanif
