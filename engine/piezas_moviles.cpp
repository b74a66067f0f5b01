#include "engine/piezas_moviles.h"

#include <cmath>

#include "engine/barajar.h"
#include "engine/botonera.h"
#include "engine/cortes.h"
#include "engine/estado.h"
#include "engine/plantillas.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/sugerencias.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"

namespace tanif {
namespace {

using raster::Surface;

// The picture of `origen` becomes the picture of `destino` (anchored at the
// top left, cut where it is larger); no picture empties it.
void TomaImagen(Surface& destino, const Surface& origen) {
    if (origen.hasPicture()) destino.setPicture(*origen.picture());
    else destino.clearPicture();
}

// Range of a bar over the part of the table that does not fit the visible
// width or height: at least 10, its page step a tenth of it; the bar back at
// 0. A bar whose range stays what it was is left untouched on the screen.
void FijaRecorrido(Barra& barra, float mesa, float visible) {
    if (!(mesa > visible)) {
        barra.setMax(0);
        return;
    }
    barra.setValue(0);
    int max = rt::cintInt(std::fabs(mesa - visible));
    if (max < 10) max = 10;
    barra.setMax(max);
    barra.LargeChange = max / 10;
    if (barra.LayoutChanged) barra.LayoutChanged();
}

// The bars along the bottom and the right of the screen, below the button
// panel, with ranges over what does not fit.
void ColocaBarras(const Surface& bitmap) {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    Barra &hor = m.BarraHor, &ver = m.BarraVer;
    hor.move(0, g.AltoPantalla - hor.Height, g.AnchoPantalla - ver.Width, hor.Height);
    ver.move(g.AnchoPantalla - ver.Width, m.Pic_Botonera.height(), ver.Width,
             g.AltoPantalla - hor.Height - m.Pic_Botonera.height());
    m.Pic_Cuadrito.move(ver.Left, hor.Top);
    if (preferencias.VentanaInfo) MuestraSugerencia(sugerencias.SugerenciaActual);
    FijaRecorrido(hor, float(bitmap.width() + kMesaLibre), float(g.AnchoPantalla - ver.Width));
    FijaRecorrido(ver, float(bitmap.height() + kMesaLibre), float(g.AltoPantalla - hor.Height));
    MuestraBarra(hor, true);
    MuestraBarra(ver, true);
    m.Pic_Cuadrito.setVisible(true);
}

// The whole cut picture at half size, in the bottom right corner of the
// visible table.
void PreparaMuestra(const Surface& bitmap) {
    Mesa& m = mesa();
    Surface& muestra = m.Pic_Muestra;
    muestra.setVisible(false);
    m.Refresh();
    // The view takes the picture's size and then half the cut picture's;
    // taking the half size first leaves the same view and background picture
    // without filling a full-size drawing that is cut at once.
    muestra.setAutoSize(false);
    muestra.resize(bitmap.width() / 2.0, bitmap.height() / 2.0);
    TomaImagen(muestra, m.Pic_FonTamModi);
    muestra.setAutoSize(true);
    raster::stretchBlt(muestra, 0, 0, muestra.width(), muestra.height(), bitmap, 0, 0, bitmap.width(), bitmap.height(),
                       raster::SRCCOPY);
    muestra.move(m.Pic_Botonera.left() - muestra.width(), m.BarraHor.Top - muestra.height() + m.BarraVer.Value());
    muestra.setVisible(juego.MostrarMuestra);
    m.Refresh();
}

// The clean table: background colour and the frame one pixel right of and
// below the puzzle area. The corner pixel stays background, as the lines
// leave out their end pixel.
void PreparaMesa(const Surface& bitmap) {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    // The first value only when it is greater: the table is at least as
    // large as the bars' positions (the screen in the fitting layout).
    const float w = float(bitmap.width() + kMesaLibre), h = float(bitmap.height() + kMesaLibre);
    const int ancho = w > float(m.BarraVer.Left) ? int(w) : m.BarraVer.Left;
    const int alto = h > float(m.BarraHor.Top) ? int(h) : m.BarraHor.Top;
    Surface& imagen = m.Pic_Imagen;
    imagen.move(0, 0, ancho, alto);
    imagen.clearPicture(juego.ColorFondo);
    imagen.line(g.AnchoPuzzle, -1, g.AnchoPuzzle, g.AltoPuzzle, juego.ColorContraste);
    imagen.line(-1, g.AltoPuzzle, g.AnchoPuzzle, g.AltoPuzzle, juego.ColorContraste);
    FijaMesaLimpia(ancho, alto);
}

// The piece box: the cell plus margins for the tabbed shapes; the horizontal
// margin follows the cell's height, the vertical one its width, as a tab
// grows with the side it sits on.
void FijaCajaPieza() {
    Geometria& g = geometria;
    g.AnchoPieza = g.AnchoCasilla;
    g.AltoPieza = g.AltoCasilla;
    g.MargenX = g.MargenY = 0;
    const float factor = Forma().MargenLengueta;
    if (factor != 0.0f) {
        g.MargenX = rt::cintInt(double(factor * float(g.AltoCasilla)));
        g.MargenY = rt::cintInt(double(factor * float(g.AnchoCasilla)));
        g.AltoPieza = g.AltoCasilla + 2 * g.MargenY;
        g.AnchoPieza = g.AnchoCasilla + 2 * g.MargenX;
        DibujaPlantillasPiezas();
    }
    g.LadoMayorPieza = g.AnchoPieza > g.AltoPieza ? g.AnchoPieza : g.AltoPieza;
}

// Every piece of a cell shares the cell's place; which part of the cell it is
// follows from its number.
void CreaPiezas() {
    const Geometria& g = geometria;
    const int n = juego.PiezasPorLado, porCelda = Forma().PiezasPorCelda;
    puzzle.Piezas.assign(std::size_t(std::max(g.NumPiezas, 0)) + 1, Pieza{});
    puzzle.OrdenPiezas.assign(puzzle.Piezas.size(), 0);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < n; ++c)
            for (int k = 1; k <= porCelda; ++k) {
                const int p = (r * n + c) * porCelda + k;
                if (p >= int(puzzle.Piezas.size())) continue;
                puzzle.Piezas[p].XFinal = c * g.AnchoCasilla;
                puzzle.Piezas[p].YFinal = r * g.AltoCasilla;
                puzzle.OrdenPiezas[p] = p;
            }
}

}  // namespace

void PreparaPiezasMoviles(bool Nuevo) {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    Surface& bitmap = m.Pic_Bitmap;
    bitmap.move(0, 0, g.AnchoPuzzle, g.AltoPuzzle);
    TomaImagen(bitmap, m.Pic_FonTamModi);
    bitmap.setForeColor(juego.ColorContraste);

    const bool cabe = float(bitmap.width()) < kParteAjuste * float(g.AnchoPantalla) &&
                      float(bitmap.height()) < kParteAjuste * float(g.AltoPantalla);
    if (cabe) RetiraBarras();
    else ColocaBarras(bitmap);

    PreparaMuestra(bitmap);
    PreparaMesa(bitmap);
    FijaCajaPieza();

    ColocaBotonera();
    DibujaCortesPiezas(bitmap);
    if (!juego.BordePiezas) bitmap.cls();

    if (!Nuevo) return;
    CreaPiezas();
    BarajaPiezas();
}

}  // namespace tanif
