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
    const Geometria& g = geometria;
    CalculaCajaPiezaTangram(i, p.GiroFinal, p.VolteoFinal);
    CalculaVerticesTangram(i, p.GiroFinal, p.VolteoFinal);
    const int n = i <= 5 ? 3 : 4;
    const int x0 = p.XFinal, y0 = p.YFinal;
    destino.pset(x0 + g.VerticeX[i][1], y0 + g.VerticeY[i][1]);
    for (int k = 1; k <= n; ++k) {
        const int s = k == n ? 1 : k + 1;
        destino.line(x0 + g.VerticeX[i][k], y0 + g.VerticeY[i][k], x0 + g.VerticeX[i][s], y0 + g.VerticeY[i][s]);
    }
    CalculaSemillaTangram(i, p.GiroFinal, p.VolteoFinal);
    raster::extFloodFill(destino, x0 + g.SemillaX, y0 + g.SemillaY, color);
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
