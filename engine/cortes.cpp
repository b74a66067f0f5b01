#include "engine/cortes.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/estado.h"
#include "engine/pieza_imagen.h"
#include "engine/plantillas.h"
#include "engine/reglas.h"
#include "platform/runtime/numeric.h"

namespace tanif {
namespace {

using raster::Surface;

struct Celda {
    int i, j;    // column and row
    int x0, y0;  // top-left pixel
    bool par() const { return (i + j) % 2 == 0; }
};

// Visits every cell, rows outer and columns inner.
template <typename F>
void paraCadaCelda(F&& dibuja) {
    const int n = juego.PiezasPorLado, W = geometria.AnchoCasilla, H = geometria.AltoCasilla;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) dibuja(Celda{i, j, i * W, j * H});
}

void caja(Surface& d, const Celda& c) {
    d.box(c.x0, c.y0, c.x0 + geometria.AnchoCasilla - 1, c.y0 + geometria.AltoCasilla - 1);
}

void marcoPuzzle(Surface& d) { d.box(0, 0, geometria.AnchoPuzzle - 1, geometria.AltoPuzzle - 1); }

// Shapes 4 and 6: the box, then the figure's outline at radius R and R + 1.
void cortesFigura(Surface& d, double aspecto) {
    const int W = geometria.AnchoCasilla, H = geometria.AltoCasilla, R = geometria.RadioHorizontal;
    paraCadaCelda([&](const Celda& c) {
        caja(d, c);
        for (int r : {R, R + 1}) d.circle(c.x0 + W / 2.0, c.y0 + H / 2.0, r, std::nullopt, {}, {}, aspecto);
    });
}

}  // namespace

const ReglasForma* FormaEnJuego() {
    const int forma = juego.FormaPiezas;
    return forma >= 0 && forma < kNumFormas ? &FormaDe(forma) : nullptr;
}

// Shape 0: the box of every cell.
void CortesCuadrados(Surface& d) {
    paraCadaCelda([&](const Celda& c) { caja(d, c); });
}

// Shape 1: each inner side one half ellipse, drawn by both cells one pixel
// apart; an even cell bulges out left and right, in at top and bottom.
void CortesCurvados(Surface& d) {
    Geometria& g = geometria;
    const int n = juego.PiezasPorLado, W = g.AnchoCasilla, H = g.AltoCasilla;
    marcoPuzzle(d);
    FijaAspectosCurvados();
    const double rW = (W - 1) / 2.0, rH = (H - 1) / 2.0;
    const double aH = g.AspectoHorizontal, aV = g.AspectoVertical;
    paraCadaCelda([&](const Celda& c) {
        const bool par = c.par();
        if (c.j > 0) ArcoGrados(d, c.x0 + rW, c.y0, rW, par ? 180 : 0, par ? 0 : 180, aH);
        if (c.i < n - 1) ArcoGrados(d, c.x0 + W - 1, c.y0 + rH, rH, par ? 270 : 90, par ? 90 : 270, aV);
        if (c.j < n - 1) ArcoGrados(d, c.x0 + rW, c.y0 + H - 1, rW, par ? 0 : 180, par ? 180 : 0, aH);
        if (c.i > 0) ArcoGrados(d, c.x0, c.y0 + rH, rH, par ? 90 : 270, par ? 270 : 90, aV);
    });
}

// Shape 2: the cuts follow the pieces' masks exactly. Every pixel that lies
// beside a pixel of another piece is drawn, which gives two pixels between
// pieces, one on each side, and the frame gives one around the puzzle.
void CortesIrregulares(Surface& d) {
    const Geometria& g = geometria;
    const int ancho = g.AnchoPuzzle, alto = g.AltoPuzzle;
    marcoPuzzle(d);
    std::vector<int> pieza(size_t(std::max(0, ancho)) * std::max(0, alto), -1);
    auto de = [&](int x, int y) -> int& { return pieza[size_t(y) * ancho + x]; };
    Surface mascara(g.AnchoPieza, g.AltoPieza);
    paraCadaCelda([&](const Celda& c) {
        mascara.clearPicture();
        MascaraDePlantilla(mascara, c.x0, c.y0);
        const raster::Picture& m = mascara.image();
        const int x0 = c.x0 - g.MargenX, y0 = c.y0 - g.MargenY;
        const int numero = c.j * juego.PiezasPorLado + c.i;
        for (int y = std::max(0, -y0); y < m.height() && y0 + y < alto; ++y) {
            const std::uint32_t* fila = m.scanLine(y);
            int* destino = &de(0, y0 + y);
            // Black is the piece; a select rather than a branch, as the
            // mask's edge is crossed at random.
            for (int x = std::max(0, -x0); x < m.width() && x0 + x < ancho; ++x)
                destino[x0 + x] = (fila[x] & raster::kColorBits) == 0 ? numero : destino[x0 + x];
        }
    });
    // A run of such pixels in a row is one box of one pixel's height when
    // the pen is one pixel wide: the same pixels as a point at each. Each
    // row's border pixels are marked first, in a plain pass over the row.
    // With a plain pen on an unclipped picture the runs are written straight
    // into it, as those boxes would leave them.
    const bool enTramos = d.drawWidth() == 1;
    const bool directo = enTramos && !d.clipRegion() && d.drawMode() == raster::DrawMode::CopyPen;
    raster::Picture* pixeles = directo ? &d.pixels() : nullptr;
    const std::uint32_t tinta = raster::pixelFromColor(d.foreColor());
    std::vector<uint8_t> borde(size_t(std::max(0, ancho)) + 1, 0);
    for (int y = 0; y < alto; ++y) {
        const int* fila = &de(0, y);
        const int* arriba = y > 0 ? fila - ancho : fila;
        const int* abajo = y + 1 < alto ? fila + ancho : fila;
        for (int x = 1; x + 1 < ancho; ++x)
            borde[size_t(x)] =
                (fila[x - 1] != fila[x]) | (fila[x + 1] != fila[x]) | (arriba[x] != fila[x]) | (abajo[x] != fila[x]);
        for (int x : {0, ancho - 1}) {
            if (x < 0) continue;
            const int k = fila[x];
            borde[size_t(x)] =
                (x > 0 && fila[x - 1] != k) || (x + 1 < ancho && fila[x + 1] != k) || arriba[x] != k || abajo[x] != k;
        }
        for (int x = 0; x < ancho; ++x) {
            if (!borde[size_t(x)]) continue;
            if (!enTramos) {
                d.pset(x, y);
                continue;
            }
            int fin = x;
            while (fin + 1 < ancho && borde[size_t(fin) + 1]) ++fin;
            if (!pixeles) d.filledBox(x, y, fin, y);
            else if (y < pixeles->height() && x < pixeles->width())
                std::fill(pixeles->scanLine(y) + x, pixeles->scanLine(y) + std::min(fin + 1, pixeles->width()), tinta);
            x = fin;
        }
    }
    if (pixeles) d.changed({0, 0, ancho, alto});
}

// Shape 3: the box and both diagonals, each doubled.
void CortesTriangulos(Surface& d) {
    const int W = geometria.AnchoCasilla, H = geometria.AltoCasilla;
    paraCadaCelda([&](const Celda& c) {
        caja(d, c);
        d.line(c.x0, c.y0, c.x0 + W - 1, c.y0 + H - 1);
        d.line(c.x0 + 1, c.y0, c.x0 + W, c.y0 + H - 1);
        d.line(c.x0 + W - 1, c.y0, c.x0, c.y0 + H - 1);
        d.line(c.x0 + W - 2, c.y0, c.x0, c.y0 + H - 2);
    });
}

// Shape 4: circles, their radius from the shorter side of the cell.
void CortesCirculos(Surface& d) {
    Geometria& g = geometria;
    g.RadioHorizontal = int(rt::intFloor(0.35 * std::min(g.AnchoCasilla, g.AltoCasilla)));
    cortesFigura(d, 1.0);
}

// Shape 5: a rectangle inside the box, its margins a fifth of the cell.
void CortesRectangulos(Surface& d) {
    Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla;
    g.MargenFiguraY = int(rt::cint(0.2 * H));
    g.MargenFiguraX = int(rt::cint(0.2 * W));
    const int mx = g.MargenFiguraX, my = g.MargenFiguraY;
    paraCadaCelda([&](const Celda& c) {
        caja(d, c);
        d.box(c.x0 + mx, c.y0 + my, c.x0 + W - mx - 1, c.y0 + H - my - 1);
        d.box(c.x0 + mx - 1, c.y0 + my - 1, c.x0 + W - mx, c.y0 + H - my);
    });
}

// Shape 6: ellipses along the longer side of the cell.
void CortesElipses(Surface& d) {
    Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla;
    g.RadioHorizontal = int(rt::cint(0.35 * std::max(W, H)));
    g.AspectoHorizontal = W < H ? float(g.RadioHorizontal / (0.35 * W)) : float((0.35 * H) / g.RadioHorizontal);
    cortesFigura(d, g.AspectoHorizontal);
}

// Shape 7: two crossed ellipses, tall and wide, of which only the caps
// outside the other are drawn, at both radii.
void CortesEstrellas(Surface& d) {
    Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla;
    g.RadioHorizontal = int(rt::cint(0.35 * H));
    g.RadioVertical = int(rt::cint(0.35 * W));
    g.AspectoHorizontal = float(g.RadioHorizontal / (0.5 * g.RadioVertical));
    g.AspectoVertical = float((0.5 * g.RadioHorizontal) / g.RadioVertical);
    const int rH = g.RadioHorizontal, rV = g.RadioVertical;
    const double aH = g.AspectoHorizontal, aV = g.AspectoVertical;
    paraCadaCelda([&](const Celda& c) {
        caja(d, c);
        const double cx = c.x0 + W / 2.0, cy = c.y0 + H / 2.0;
        for (int mas : {0, 1}) {
            ArcoGrados(d, cx, cy, rH + mas, 30, 150, aH);
            ArcoGrados(d, cx, cy, rH + mas, 210, 330, aH);
            ArcoGrados(d, cx, cy, rV + mas, 120, 240, aV);
            ArcoGrados(d, cx, cy, rV + mas, 300, 60, aV);
        }
    });
}

void DibujaCortesPiezas(Surface& Destino) {
    if (const ReglasForma* forma = FormaEnJuego()) forma->Cortes(Destino);
}

}  // namespace tanif
