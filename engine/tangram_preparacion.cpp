#include "engine/tangram_preparacion.h"

#include "engine/barajar.h"
#include "engine/botonera.h"
#include "engine/estado.h"
#include "engine/preparacion.h"
#include "engine/tangram.h"
#include "platform/raster/blit.h"
#include "services/mesa.h"

namespace tanif {
namespace {

using raster::Color;
using raster::Surface;

bool esPiezaTangram(int p) { return p >= 1 && p <= 7 && p < int(puzzle.Piezas.size()); }

// One piece's polygon at its solution place and orientation: the outline
// (its first vertex set as well, as the lines leave out their end pixel) and
// the inside filled up to the first pixel of `color`, which is the
// surface's fore and fill colour.
void DibujaPoligono(Surface& destino, int i, Color color) {
    if (!esPiezaTangram(i)) return;
    const Pieza& p = puzzle.Piezas[std::size_t(i)];
    const PoligonoTangram poligono = CalculaVerticesTangram(i, p.GiroFinal, p.VolteoFinal);
    const auto v = poligono.vertices();
    const int x0 = p.XFinal, y0 = p.YFinal;
    if (!v.empty()) destino.pset(x0 + v[0].x, y0 + v[0].y);
    for (std::size_t k = 0; k < v.size(); ++k) {
        const PuntoTangram a = v[k], b = v[(k + 1) % v.size()];
        destino.line(x0 + a.x, y0 + a.y, x0 + b.x, y0 + b.y);
    }
    const PuntoTangram semilla = CalculaSemillaTangram(i, p.GiroFinal, p.VolteoFinal);
    raster::extFloodFill(destino, x0 + semilla.x, y0 + semilla.y, color);
}

}  // namespace

void DibujaModeloTangram(Surface& Destino, std::optional<int> pieza) {
    if (!pieza) Destino.setBackColor(juego.ColorFondo);
    Destino.setForeColor(juego.ColorContraste);
    Destino.setFillColor(juego.ColorContraste);
    if (pieza) {
        DibujaPoligono(Destino, *pieza, juego.ColorContraste);
        return;
    }
    for (int i = 1; i <= 7; ++i) DibujaPoligono(Destino, i, juego.ColorContraste);
}

void DibujaSiluetaTangram(int pieza) {
    Surface& imagen = mesa().Pic_Imagen;
    imagen.setForeColor(juego.ColorFondo);
    imagen.setFillColor(juego.ColorFondo);
    DibujaPoligono(imagen, pieza, juego.ColorFondo);
}

void PreparaTangram(bool Nuevo) {
    Mesa& m = mesa();
    Geometria& g = geometria;
    m.Pic_Bitmap.move(0, 0, g.AnchoPantalla, g.AltoPantalla);
    m.Pic_Bitmap.clearPicture();
    m.Pic_Bitmap.setBackColor(juego.ColorPiezas);

    RetiraBarras();
    m.Pic_Muestra.setVisible(false);
    m.Refresh();

    Surface& imagen = m.Pic_Imagen;
    imagen.move(0, 0, g.AnchoPantalla, g.AltoPantalla);
    imagen.setBackColor(juego.ColorFondo);
    imagen.clearPicture();
    if (juego.ModoTangram == ModoTangram::Resolucion) DibujaModeloTangram(imagen);
    FijaMesaLimpia(g.AnchoPantalla, g.AltoPantalla);

    m.Pic_PiezaImagen.setForeColor(juego.ColorContraste);
    g.MargenX = g.MargenY = 0;
    g.LadoMayorPieza = g.AnchoTangram[1];
    ColocaBotonera();
    if (!Nuevo) return;

    if (juego.ModoTangram == ModoTangram::Diseno) {
        // Design mode: the pieces have no solution places.
        puzzle.Piezas.assign(std::size_t(g.NumPiezas) + 1, Pieza{});
        puzzle.OrdenPiezas.assign(puzzle.Piezas.size(), 0);
    }
    BarajaPiezas();
}

}  // namespace tanif
