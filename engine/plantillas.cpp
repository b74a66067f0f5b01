#include "plantillas.h"

#include "engine/estado.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"

namespace tanif {
namespace {

// Centres and radii of the templates are single-precision numbers.
double f32(double v) { return double(float(v)); }

// One element of a template: centre relative to the cell origin (x0, y0),
// radius, aspect (1 = circle) and the arc's angles in degrees.
struct Arco {
    double dx, dy, radio, aspecto, desde, hasta;
};

void trazaArcos(raster::Surface& s, double x0, double y0, std::initializer_list<Arco> arcos) {
    for (const Arco& a : arcos)
        ArcoGrados(s, f32(x0 + a.dx), f32(y0 + a.dy), f32(a.radio), a.desde, a.hasta,
                   double(float(a.aspecto)));
}

void rellenaDesdeCentro(raster::Surface& s, double x0, double y0, int W, int H) {
    raster::extFloodFill(s, int(rt::cint(x0 + W / 2.0)), int(rt::cint(y0 + H / 2.0)), 0);
}

// "Curvados": every side one half ellipse from corner to corner. Two arcs run
// 11 degrees past their corner (191, 79) so that the outline closes there.
void plantillaCurvada(raster::Surface& s, double x0, double y0, bool primera) {
    const Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla;
    const double rW = (W - 1) / 2.0, rH = (H - 1) / 2.0;
    const double aH = g.AspectoHorizontal, aV = g.AspectoVertical;
    if (primera)
        trazaArcos(s, x0, y0,
                   {{rW, 0, rW, aH, 180, 0}, {W - 1.0, rH, rH, aV, 270, 90},
                    {rW, H - 1.0, rW, aH, 0, 191}, {0, rH, rH, aV, 90, 270}});
    else
        trazaArcos(s, x0, y0,
                   {{rW, 0, rW, aH, 0, 180}, {W - 1.0, rH, rH, aV, 79, 270},
                    {rW, H - 1.0, rW, aH, 180, 0}, {0, rH, rH, aV, 270, 90}});
    rellenaDesdeCentro(s, x0, y0, W, H);
}

// "Irregulares": on every side a knob or a socket between two shoulders; the
// outline runs one pixel wider and higher than the cell.
void plantillaIrregular(raster::Surface& s, double x0, double y0, bool primera) {
    const int W = geometria.AnchoCasilla, H = geometria.AltoCasilla;
    const double P = juego.PiezasPorLado;
    for (auto [dx, dy] : {std::pair{0, 0}, {W, 0}, {0, H}, {W, H}}) s.pset(x0 + dx, y0 + dy);
    if (primera)
        trazaArcos(s, x0, y0,
                   {{0.22 * W, 0, 0.22 * W, 0.35, 180, 15},
                    {0.5 * W, -0.09 * W, 0.115 * W, 1, 290, 250},
                    {0.78 * W, 0, 0.22 * W, 0.35, 165, 0},
                    {0, 0.22 * H, 0.22 * H, 2.85, 90, 350},
                    {0.09 * H, 0.5 * H, 0.115 * H, 1, 230, 130},
                    {0, 0.78 * H, 0.22 * H, 2.85, 10, 270},
                    {W + 0.0, 0.22 * H, 0.22 * H, 2.85, 190, 90},
                    {W - 0.09 * H, 0.5 * H, 0.115 * H, 1, 50, 310},
                    {W + 0.0, 0.78 * H, 0.22 * H, 2.85, 270, 170},
                    {0.22 * W, H + 0.0, 0.22 * W, 0.35, 345, 180},
                    {0.5 * W, H + 0.09 * W, 0.115 * W, 1, 110, 70},
                    {0.78 * W, H + 0.0, 0.22 * W, 0.35, 0, 195}});
    else
        trazaArcos(s, x0, y0,
                   {{0.22 * W, 0, 0.22 * W, 0.35, 0, 180},
                    {0.5 * W, 0.09 * W, 0.12 * W, 1, 120 - P, 65 + P},
                    {0.78 * W, 0, 0.22 * W, 0.35, 0, 180},
                    {0, 0.22 * H, 0.22 * H, 2.85, 250, 90},
                    {-0.09 * H, 0.5 * H, 0.115 * H, 1, 10, 350},
                    {0, 0.78 * H, 0.22 * H, 2.85, 270, 110},
                    {W + 0.0, 0.22 * H, 0.22 * H, 2.85, 90, 290},
                    {W + 0.09 * H, 0.5 * H, 0.115 * H, 1, 190, 170},
                    {W + 0.0, 0.78 * H, 0.22 * H, 2.85, 70, 270},
                    {0.22 * W, H + 0.0, 0.22 * W, 0.35, 180, 0},
                    {0.5 * W, H - 0.09 * W, 0.12 * W, 1, 300 - P, 245 + P},
                    {0.78 * W, H + 0.0, 0.22 * W, 0.35, 180, 0}});
    rellenaDesdeCentro(s, x0, y0, W, H);
}

// A knob that leaks out of its box is pulled back in by dropping the middle
// row (or column) of both templates; the cut outlines follow the correction.
void corrigeDerrames(raster::Surface& s) {
    Geometria& g = geometria;
    const int AP = g.AnchoPieza, HP = g.AltoPieza;
    const int ancho = s.scaleWidth(), alto = s.scaleHeight();
    g.CorreccionX = 0;
    g.CorreccionY = 0;
    if (s.point(AP / 2, HP) == 0) {
        raster::bitBlt(s, 0, HP / 2, ancho, HP / 2 + 2, s, 0, HP / 2 + 1, raster::SRCCOPY);
        g.CorreccionY = 1;
    }
    if (s.point(2 * AP, HP / 2) == 0) {
        const int x15 = int(rt::intFloor(1.5 * AP)), x05 = int(rt::intFloor(0.5 * AP));
        raster::bitBlt(s, x15, 0, AP / 2 + 2, alto, s, x15 + 1, 0, raster::SRCCOPY);
        raster::bitBlt(s, x05, 0, AP / 2 - 1, alto, s, x05 + 1, 0, raster::SRCCOPY);
        g.CorreccionX = 1;
    }
}

}  // namespace

void ArcoGrados(raster::Surface& s, double cx, double cy, double radio, double desde,
                double hasta, double aspecto) {
    s.circle(cx, cy, radio, std::nullopt, raster::radiansFromDegrees(desde),
             raster::radiansFromDegrees(hasta), aspecto);
}

void DibujaPlantillasPiezas() {
    Geometria& g = geometria;
    const int forma = juego.FormaPiezas;
    if (forma != 1 && forma != 2) return;
    raster::Surface& t = mesa().Pic_Temporal;
    g.MargenPlantillaX = g.MargenX;
    g.MargenPlantillaY = g.MargenY;
    t.move(0, 0, 2.1 * g.AnchoPieza, 1.1 * g.AltoPieza);
    t.cls();
    if (forma == 1) {
        g.AspectoHorizontal = 0.3f;
        g.AspectoVertical = 3.0f;
    }
    for (bool primera : {true, false}) {
        if (!primera) g.MargenPlantillaX = g.AnchoPieza + g.MargenX;
        const double x0 = g.MargenPlantillaX, y0 = g.MargenPlantillaY;
        if (forma == 1) plantillaCurvada(t, x0, y0, primera);
        else plantillaIrregular(t, x0, y0, primera);
    }
    if (forma == 2) corrigeDerrames(t);
}

}  // namespace tanif
