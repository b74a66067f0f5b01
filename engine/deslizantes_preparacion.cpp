#include "engine/deslizantes_preparacion.h"

#include <algorithm>
#include <numeric>
#include <vector>

#include "engine/botonera.h"
#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "engine/preparacion.h"
#include "engine/tablas.h"
#include "platform/raster/blit.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"

namespace tanif {
namespace {

using raster::Surface;

constexpr int kMenorTamanoLetra = 8, kMayorTamanoLetra = 50;

bool CarasDeTexto() { return juego.TipoFondo == kCarasNumeros || juego.TipoFondo == kCarasLetras; }

// The picture stretched onto the puzzle square, whatever its proportions.
void PintaImagen(Surface& bitmap) {
    const Geometria& g = geometria;
    const Surface& modi = mesa().Pic_FonTamModi;
    raster::stretchBlt(bitmap, g.OrigenX, g.OrigenY, g.AnchoPuzzle, g.AltoPuzzle, modi, g.OrigenX, g.OrigenY,
                       modi.width() - g.OrigenX, modi.height() - g.OrigenY, raster::SRCCOPY);
}

// The first size at which "99" takes more than 80 % of a cell, 50 at most.
void EligeTamanoLetra(Surface& bitmap) {
    const float limite = 0.8f * float(geometria.AnchoCasilla);
    for (int tamano = kMenorTamanoLetra; tamano <= kMayorTamanoLetra; ++tamano) {
        bitmap.setFontSize(tamano);
        if (float(bitmap.textWidth("99")) > limite) return;
    }
}

// The model view: the faces at half size in the bottom right corner.
void PreparaMuestra(const Surface& bitmap) {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    Surface& muestra = m.Pic_Muestra;
    if (m.Pic_FonTamModi.hasPicture()) muestra.setPicture(*m.Pic_FonTamModi.picture());
    muestra.resize(g.AnchoPuzzle / 2.0, g.AltoPuzzle / 2.0);
    raster::stretchBlt(muestra, 0, 0, muestra.width(), muestra.height(), bitmap, g.OrigenX, g.OrigenY, g.AnchoPuzzle,
                       g.AltoPuzzle, raster::SRCCOPY);
    muestra.move(g.AnchoPantalla - muestra.width() - 15, g.AltoPantalla - muestra.height() - 15);
    muestra.setVisible(juego.MostrarMuestra);
    m.Refresh();
}

// The sunken tray: a light 3-pixel frame whose inside, the floor the hole
// shows, is the dark shade of the table, then dark top and left edges.
void PreparaBandeja() {
    const Geometria& g = geometria;
    Surface& imagen = mesa().Pic_Imagen;
    imagen.move(0, 0, g.AnchoPantalla, g.AltoPantalla);
    imagen.setBackColor(juego.ColorFondo);
    imagen.clearPicture();
    imagen.setFillColor(juego.ColorFondoOscuro);
    imagen.setDrawWidth(3);
    const int x = g.OrigenX - 2, y = g.OrigenY - 2;
    imagen.boxBy(x, y, g.AnchoPuzzle + 3, g.AltoPuzzle + 3, juego.ColorFondoClaro);
    imagen.boxBy(x, y, g.AnchoPuzzle + 3, 0, juego.ColorFondoOscuro);
    imagen.boxBy(x, y, 0, g.AltoPuzzle + 3, juego.ColorFondoOscuro);
    imagen.setDrawWidth(1);
}

// Tiles 1..n on cells 1..n row by row, the hole on the last cell.
void CreaFichas() {
    std::vector<int> celdas(std::size_t(std::max(geometria.NumPiezas, 0)) + 1, 0);
    std::iota(celdas.begin(), celdas.end() - 1, 1);
    ColocaTableroDeslizantes(juego.PiezasPorLado, celdas);
}

std::string TextoCara(int n) { return juego.TipoFondo == kCarasLetras ? Letra(n) : rt::format(n, "#0"); }

void Imprime(Surface& bitmap, int x, int y, const std::string& texto, raster::Color color) {
    bitmap.setCurrentX(x);
    bitmap.setCurrentY(y);
    bitmap.setForeColor(color);
    bitmap.print(texto);
}

// Each face centred in its home cell, light over a dark shadow one pixel up
// and to the left.
void EscribeCaras(Surface& bitmap) {
    const Geometria& g = geometria;
    for (int n = 1; n <= g.NumPiezas && n < int(puzzle.Piezas.size()); ++n) {
        const std::string t = TextoCara(n);
        const Pieza& p = puzzle.Piezas[std::size_t(n)];
        const int x = rt::cintInt(p.XFinal + (g.AnchoCasilla - bitmap.textWidth(t)) / 2.0);
        const int y = rt::cintInt(p.YFinal + (g.AltoCasilla - bitmap.textHeight(t)) / 2.0);
        Imprime(bitmap, x - 1, y - 1, t, juego.ColorPiezasOscuro);
        Imprime(bitmap, x, y, t, juego.ColorPiezasClaro);
    }
}

}  // namespace

void PreparaDeslizantes(bool Nuevo) {
    Mesa& m = mesa();
    Geometria& g = geometria;
    Surface& bitmap = m.Pic_Bitmap;
    bitmap.move(0, 0, g.OrigenX + g.AnchoPuzzle, g.OrigenY + g.AltoPuzzle);
    bitmap.clearPicture();
    bitmap.setBackColor(juego.ColorPiezas);
    if (juego.TipoFondo == kCarasImagen) PintaImagen(bitmap);
    if (CarasDeTexto()) EligeTamanoLetra(bitmap);

    RetiraBarras();
    m.Pic_Muestra.setVisible(false);
    m.Refresh();
    if (juego.TipoFondo == kCarasImagen) PreparaMuestra(bitmap);

    PreparaBandeja();
    FijaMesaLimpia(g.AnchoPantalla, g.AltoPantalla);
    m.Pic_PiezaImagen.setForeColor(juego.ColorContraste);
    g.AnchoPieza = g.AnchoCasilla;
    g.AltoPieza = g.AltoCasilla;
    g.MargenX = g.MargenY = 0;
    g.LadoMayorPieza = g.AnchoCasilla;
    ColocaBotonera();

    if (Nuevo) {
        CreaFichas();
        DesordenaDeslizantes();
    }
    if (CarasDeTexto()) EscribeCaras(bitmap);
}

}  // namespace tanif
