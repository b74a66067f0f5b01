/*
 * Works out the numbers and texts behind the personalization window: the zoom that fits a picture
 * into the play-size limits, which shapes a proportion allows, and the grid sizes in the count
 * list with their item texts. It also gives the palette colour at a point and the attraction-test
 * steps. AjustaZoom carries the main decision; ImagenDemasiadoGrande reads its result, and
 * ZoomFueraDeLimites repeats the play-size test in float for a zoom the player typed. The message
 * builders join Spanish text with CR LF and the limit lines below. No state is kept between calls.
 */
#include "personalize/ajustes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/reglas.h"
#include "platform/raster/decoding.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numeric.h"
#include "shell/carga.h"

namespace tanif {
namespace {

// Line break for the messages, as CR LF.
const std::string kFin = "\r\n";
const std::string kLimiteAncho = "                 Entre  320  y  1.024  pixels de ancho";
const std::string kLimiteAlto = "                 Entre  240  y  768  pixels de alto";

// The largest cell, in pixels at play size, that the count list offers.
constexpr int kCeldaMaxima = 140;

// Str(n): the number with a blank where its sign would go.
std::string Str(long long n) { return n < 0 ? std::to_string(n) : " " + std::to_string(n); }

// Pads on the left with blanks up to `ancho`; a longer text is returned unchanged, so "7" at 2
// gives " 7".
std::string AlineaDerecha(const std::string& texto, std::size_t ancho) {
    return texto.size() >= ancho ? texto : std::string(ancho - texto.size(), ' ') + texto;
}

}  // namespace

AjusteZoom AjustaZoom(int ancho, int alto) {
    AjusteZoom a;
    // A zero or negative side is refused at once, with zoom left at 100 and nothing accepted.
    if (ancho <= 0 || alto <= 0) {
        a.motivo = "the picture is empty";
        return a;
    }
    const double W = ancho, H = alto;
    int zw = 0, zh = 0;
    // Enlarging to reach the minimum: the larger factor, then up to the next
    // multiple of 5 (a multiple already goes up by 5).
    if (ancho < kAnchoImagenMinimo) zw = int(rt::cint(32000.0 / W + 1));
    // 32000 / W is the percentage that takes W to 320 pixels. For W = 200, cint(160 + 1) = 161,
    // which goes up to 165, a play width of 330.
    if (alto < kAltoImagenMinimo) zh = int(rt::cint(24000.0 / H + 1));
    if (zw || zh) {
        a.ampliada = true;
        a.zoom = std::max(zw, zh);
        // 100 is left as it is; any other value, even a multiple, goes up: 160 becomes 165.
        if (a.zoom != 100) a.zoom = a.zoom + 5 - a.zoom % 5;
    }
    // Reducing to keep within the maximum: the smaller of the factors
    // computed here, down to a multiple of 5; it replaces an enlargement.
    int rw = 0, rh = 0;
    // For W = 2048, cint(50 - 1) = 49, which goes down to 45, a play width of 921.6.
    if (ancho > kAnchoImagenMaximo) rw = int(rt::cint(102400.0 / W - 1));
    if (alto > kAltoImagenMaximo) rh = int(rt::cint(76800.0 / H - 1));
    if (rw || rh) {
        a.reducida = true;
        // When both sides need reducing, the smaller factor wins, so both sides fit.
        a.zoom = rw && rh ? std::min(rw, rh) : (rw ? rw : rh);
        if (a.zoom != 100) a.zoom -= a.zoom % 5;
        // From here on zw and zh report the reduction factors, not the enlargement ones.
        zw = rw, zh = rh;
    }
    a.zw = zw, a.zh = zh;
    a.anchoJuego = W * a.zoom / 100;
    a.altoJuego = H * a.zoom / 100;
    // The zoom range is tested first; the exact (double) play size is tested only for a zoom
    // within 5..995, and aceptada is set only when both tests pass.
    if (a.zoom < kZoomMinimo || a.zoom > kZoomMaximo) {
        a.motivo = "needs zoom " + std::to_string(a.zoom) + " (outside 5..995)";
    } else if (a.anchoJuego > kAnchoImagenMaximo || a.altoJuego > kAltoImagenMaximo ||
               a.anchoJuego < kAnchoImagenMinimo || a.altoJuego < kAltoImagenMinimo) {
        a.motivo = "play size " + std::to_string(int(a.anchoJuego)) + " x " + std::to_string(int(a.altoJuego)) +
                   " at zoom " + std::to_string(a.zoom) + " is outside 320..1024 x 240..768";
    } else {
        a.aceptada = true;
    }
    return a;
}

bool ImagenDemasiadoGrande(int ancho, int alto) {
    const AjusteZoom a = AjustaZoom(ancho, alto);
    // True only when a reduction was computed and, rounded down to a multiple of 5, it still falls
    // below 5.
    return !a.aceptada && a.reducida && a.zoom < kZoomMinimo;
}

bool ZoomFueraDeLimites(int ancho, int alto, int zoom) {
    // The play size is truncated in float before it is compared, unlike the exact size in
    // AjustaZoom, so a width of 319.9 counts as 319.
    const float w = std::floor(float(ancho) * float(zoom) / 100.0f);
    const float h = std::floor(float(alto) * float(zoom) / 100.0f);
    return w > kAnchoImagenMaximo || h > kAltoImagenMaximo || w < kAnchoImagenMinimo || h < kAltoImagenMinimo;
}

std::array<bool, kNumFormas> FormasPermitidas(float p) {
    std::array<bool, kNumFormas> f;
    for (int i = 0; i < kNumFormas; ++i) {
        const ReglasForma& forma = FormaDe(i);
        // Both ends of the shape's proportion range are allowed.
        f[std::size_t(i)] = !(p < forma.ProporcionMinima || p > forma.ProporcionMaxima);
    }
    return f;
}

std::string TextoElementoPiezas(int lado, int piezas, int piezasPorCelda) {
    // Each side is formatted, then padded to two characters, and the piece count to three; the
    // cells-per-piece factor appears only above 1.
    std::string t = AlineaDerecha(rt::format(lado, "#0"), 2) + " x " + AlineaDerecha(rt::format(lado, "#0"), 2);
    if (piezasPorCelda > 1) t += " x " + rt::format(piezasPorCelda, "0");
    return t + " -> " + AlineaDerecha(rt::format(piezas, "##0"), 3);
}

int LadoDeElemento(const std::string& texto) {
    // strtol skips the leading blank, so " 5 x  5 ->  25" gives 5; a text without a number, or an
    // empty one, gives 0.
    const std::string dos = texto.substr(0, 2);
    return int(std::strtol(dos.c_str(), nullptr, 10));
}

ListaPiezas CalculaListaPiezas(int juego, int forma, int piezasPorCelda, int ancho, int alto, int piezasPorLado) {
    ListaPiezas l;
    const ReglasJuego* reglas = BuscaReglas(juego);
    // An unknown game or one with fixed pieces gets an empty list, so mejor is 3 and sel is -1.
    if (!reglas || reglas->PiezasFijas) return l;
    const ReglasJuego& r = *reglas;
    const ReglasForma& f = FormaDe(forma);
    const int hasta = r.UsaFormas ? std::min(r.LadoMaximo, f.LadoMaximo) : r.LadoMaximo;
    // Only games that use shapes multiply by the pieces per cell.
    const int porCelda = r.UsaFormas ? piezasPorCelda : 1;
    // 99 starts as the side to beat, so the first offered side wins unless piezasPorLado is nearer
    // to 99 than to it.
    int mejor = 99;
    for (int c = r.LadoMinimo; c <= hasta; ++c) {
        // A picture played at its own size offers only the grids whose cells
        // lie within the cell limits (the shape's smallest, the largest).
        if (r.ImagenAEscala) {
            const int w = ancho / c, h = alto / c;
            if (w < f.CeldaMinima || w > kCeldaMaxima || h < f.CeldaMinima || h > kCeldaMaxima) continue;
        }
        // For example, side 5 with 4 pieces per cell and no empty cells gives 100 pieces.
        const int piezas = c * c * porCelda - r.CeldasVacias;
        l.elementos.push_back(TextoElementoPiezas(c, piezas, porCelda));
        l.lados.push_back(c);
        // The nearest wins; of two as near, the later.
        if (std::abs(c - piezasPorLado) <= std::abs(mejor - piezasPorLado)) {
            mejor = c;
            l.sel = int(l.elementos.size()) - 1;
        }
    }
    l.mejor = l.elementos.empty() ? 3 : mejor;
    return l;
}

raster::Color ColorPaleta(int x, int y) {
    // Coordinates are clamped to 0..179 and 0..29. At (37, 12): block 1, column 1 and row 2 give
    // rgb(204, 153, 204).
    const int bloque = std::clamp(x, 0, 179) / 30;
    const int columna = std::clamp(x, 0, 179) % 30 / 5;
    const int fila = std::clamp(y, 0, 29) / 5;
    return raster::rgb(255 - 51 * columna, 255 - 51 * fila, 255 - 51 * bloque);
}

// Factor 100 gives 15 slow steps, factor 0 gives 41, and factor 50 gives Int(13) + 15 = 28.
int PasosLentosAtraccion(int factor) { return int(rt::intFloor((100 - factor) * 26 / 100.0)) + 15; }

PasosAtraccion CalculaPasosAtraccion(int factor) {
    PasosAtraccion p;
    const int a = PasosLentosAtraccion(factor) - 15;
    p.lentos = a + 15;
    p.xLento = XPasoLento(p.lentos);
    p.yLento = YPasoLento(p.lentos);
    // Factor 50: A = 13, so 28 slow steps end at (81, 17) and 13 quick steps end at (94, 4).
    // Factor 0 makes A = 26, with no quick steps.
    p.rapidos = std::max(0, 26 - a);
    p.xRapido = p.rapidos ? XPasoRapido(26) : p.xLento;
    p.yRapido = p.rapidos ? YPasoRapido(26) : p.yLento;
    return p;
}

std::string TextoEleccionNoValida(int ancho, int alto) {
    // Str puts a blank before a non-negative number, so 640 x 480 reads "( 640 x 480 pixels)".
    return "La  imagen  que  acaba  de  seleccionar  (" + Str(ancho) + " x" + Str(alto) + " pixels)" + kFin +
           "no puede ser utilizada en Tanif33.  Aunque se le aplique el máximo   valor   del   "
           "Zoom   no  entra  dentro  de  los  límites permitidos:" +
           kFin + kFin + kLimiteAncho + "." + kFin + kLimiteAlto + "." + kFin + kFin +
           "Seleccione otra imagen que sirva de fondo para el puzzle.";
}

std::string TextoEleccionFueraDeLimites(int ancho, int alto) {
    return "El   tamaño   de   la   imagen   que   acaba  de   seleccionar" + kFin + "(" + Str(ancho) + " x" +
           Str(alto) + " pixels ) no está dentro de los límites permitidos:" + kFin + kFin + kLimiteAncho + "." + kFin +
           kLimiteAlto + "." + kFin + kFin + "Se ha modificado el Zoom para adaptar la imagen a dichos límites.";
}

std::string TextoZoomFueraDeLimites() {
    return "Si  se  aplica este zoom  a  la  imagen  que  ha  seleccionado" + kFin +
           "se superan los límites permitidos:" + kFin + kFin + kLimiteAncho + kFin + kLimiteAlto + kFin;
}

bool PortapapelesCabe(int ancho, int alto) {
    return ancho > 0 && alto > 0 && ancho <= raster::kMaxPictureSide && alto <= raster::kMaxPictureSide;
}

bool PortapapelesOfrecido(int ancho, int alto) {
    // The offered range is narrower than what PortapapelesCabe accepts, and that test must still
    // pass as well.
    return ancho >= 33 && ancho <= 20480 && alto >= 25 && alto <= 15360 && PortapapelesCabe(ancho, alto);
}

std::string TextoImagenIlegible(const std::string& archivo, const std::string& motivo) {
    return "No se puede utilizar la imagen que acaba de seleccionar:" + kFin + archivo + kFin + "(" + motivo + ")" +
           kFin + kFin + "Seleccione otra imagen que sirva de fondo para el puzzle.";
}

std::string TextoSinImagenParaSalir(const std::string& carpeta, bool conserva) {
    const std::string inicio =
        "No se ha elegido ninguna imagen que se pueda utilizar en la carpeta:" + kFin + carpeta + kFin + kFin;
    if (conserva)
        return inicio + "Se conserva el puzzle actual con su imagen, sin cambiar ningún parámetro del puzzle.";
    return inicio + "Elija una carpeta con imágenes (bmp, rle, wmf, emf o jpg) o cambie de juego.";
}

}  // namespace tanif
