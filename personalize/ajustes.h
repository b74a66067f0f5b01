// The arithmetic of the personalization window, kept apart from its widgets:
// fitting a chosen picture into the moving-pieces limits by its zoom, the
// shapes a picture's proportion allows, the grid sizes the count list offers
// and their item texts, the colour palette, the steps of the attraction test
// and the texts of the picture messages.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/reglas.h"
#include "platform/raster/picture.h"

namespace tanif {

constexpr int kZoomMinimo = 5, kZoomMaximo = 995;

// What the file choice makes of a picture of W x H real pixels (game 21):
// the enlargement and reduction factors computed (0 when not computed), the
// zoom that fits it and whether the play size W x H x zoom / 100 then lies
// within the limits. `motivo` says why a picture is rejected.
struct AjusteZoom {
    int zw = 0, zh = 0;
    bool ampliada = false, reducida = false;
    int zoom = 100;
    bool aceptada = false;
    double anchoJuego = 0, altoJuego = 0;  // exact play size
    std::string motivo;
};
AjusteZoom AjustaZoom(int ancho, int alto);
// Whether the file choice refuses a picture of W x H real pixels because no
// zoom brings it down enough: its reduction falls below kZoomMinimo.
bool ImagenDemasiadoGrande(int ancho, int alto);

// The zoom spin box's test: with single-precision arithmetic and Int, whether
// a zoom of `zoom` percent takes the picture outside the play-size limits.
bool ZoomFueraDeLimites(int ancho, int alto, int zoom);

// Which of the shapes a picture of width / height `proporcion` suits.
std::array<bool, kNumFormas> FormasPermitidas(float proporcion);

// The count list: its item texts, the cells per side of each, and the side
// the list settles on (`mejor`, 3 when nothing is offered) with the index of
// its item (`sel`, -1 when nothing is offered).
struct ListaPiezas {
    std::vector<std::string> elementos;
    std::vector<int> lados;
    int mejor = 3;
    int sel = -1;
};
// For game `juego` (a game with a fixed set of pieces offers nothing), shape
// `forma` with `piezasPorCelda`, a play-size picture of ancho x alto pixels
// and the current `piezasPorLado`.
ListaPiezas CalculaListaPiezas(int juego, int forma, int piezasPorCelda, int ancho, int alto, int piezasPorLado);
// One item: " 5 x  5 ->  25", " 5 x  5 x 4 -> 100", "12 x 12 x 2 -> 288".
std::string TextoElementoPiezas(int lado, int piezas, int piezasPorCelda);
// The cells per side an item's first two characters name (0 for none).
int LadoDeElemento(const std::string& texto);

// The colour of the palette at (x, y) of its 180 x 30 inside: six blocks of
// 6 x 6 cells of 5 x 5 pixels, blue by block, green by row, red by column,
// each from 255 down to 0 in steps of 51.
raster::Color ColorPaleta(int x, int y);

// The attraction test for a factor F: the slow steps and where they end,
// then the quick ones and where they end (the end of the slow ones when
// there is none).
struct PasosAtraccion {
    int lentos = 0, xLento = 0, yLento = 0;
    int rapidos = 0, xRapido = 0, yRapido = 0;
};
constexpr int kXInicioPrueba = 53, kYInicioPrueba = 45;
PasosAtraccion CalculaPasosAtraccion(int factor);
// The position of slow step i (1-based) and of quick step i (A + 1 .. 26).
inline int XPasoLento(int i) { return kXInicioPrueba + i; }
inline int YPasoLento(int i) { return kYInicioPrueba - i; }
inline int XPasoRapido(int i) { return 68 + i; }
inline int YPasoRapido(int i) { return 30 - i; }
// Slow steps are A + 15 with A = Int((100 - F) x 26 / 100); the quick ones
// run from A + 1 to 26.
int PasosLentosAtraccion(int factor);

// Whether the clipboard button takes a bitmap of ancho x alto pixels: its
// file is written a row at a time and read back at the size it is shown
// at, so any bitmap within a picture's largest side. The button is offered
// for those of 33..20480 x 25..15360 pixels (`ofrecido`).
bool PortapapelesCabe(int ancho, int alto);
bool PortapapelesOfrecido(int ancho, int alto);

// The picture messages (lines separated by CR LF).
std::string TextoEleccionNoValida(int ancho, int alto);
std::string TextoEleccionFueraDeLimites(int ancho, int alto);
std::string TextoZoomFueraDeLimites();
// A file that could not be read as a picture (or an empty or oversized
// one): what the player is told instead of a blank picture.
std::string TextoImagenIlegible(const std::string& archivo, const std::string& motivo);
// The exit pressed with no usable picture in the folder list's `carpeta`:
// the puzzle on the table keeps its own picture (`conserva`), or the player
// is told how to go on.
std::string TextoSinImagenParaSalir(const std::string& carpeta, bool conserva);

}  // namespace tanif
