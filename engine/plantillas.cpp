#include "plantillas.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/estado.h"
#include "engine/reglas.h"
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
        ArcoGrados(s, f32(x0 + a.dx), f32(y0 + a.dy), f32(a.radio), a.desde, a.hasta, double(float(a.aspecto)));
}

void rellenaDesdeCentro(raster::Surface& s, double x0, double y0, int W, int H) {
    raster::extFloodFill(s, int(rt::cint(x0 + W / 2.0)), int(rt::cint(y0 + H / 2.0)), 0);
}

// "Curvados": every side one half ellipse from corner to corner. The arcs
// end exactly on their corner pixels, where the next side begins, so the
// outline closes without running past a corner: an arc carried on beyond it
// (by 11 degrees, say) would leave a thread of outline outside the piece,
// over ten pixels long on these flat ellipses.
void plantillaCurvada(raster::Surface& s, double x0, double y0, bool primera) {
    const Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla;
    const double rW = (W - 1) / 2.0, rH = (H - 1) / 2.0;
    const double aH = g.AspectoHorizontal, aV = g.AspectoVertical;
    if (primera)
        trazaArcos(s, x0, y0,
                   {{rW, 0, rW, aH, 180, 0},
                    {W - 1.0, rH, rH, aV, 270, 90},
                    {rW, H - 1.0, rW, aH, 0, 180},
                    {0, rH, rH, aV, 90, 270}});
    else
        trazaArcos(s, x0, y0,
                   {{rW, 0, rW, aH, 0, 180},
                    {W - 1.0, rH, rH, aV, 90, 270},
                    {rW, H - 1.0, rW, aH, 180, 0},
                    {0, rH, rH, aV, 270, 90}});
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
// row (or column) of both templates.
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

// The pixels a template covers, cell-relative placement aside: a grid of the
// template's box, true where it is black.
struct Silueta {
    int ancho, alto;
    std::vector<uint8_t> negro;
    bool en(int x, int y) const { return x >= 0 && y >= 0 && x < ancho && y < alto && negro[size_t(y) * ancho + x]; }
    void pon(int x, int y, bool v) { negro[size_t(y) * ancho + x] = v; }
};

Silueta leeSilueta(const raster::Picture& img, int x0, int ancho, int alto) {
    Silueta s{ancho, alto, std::vector<uint8_t>(size_t(ancho) * alto)};
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) s.pon(x, y, img.pixel(x0 + x, y) == 0);
    return s;
}

void escribeSilueta(raster::Picture& img, int x0, const Silueta& s) {
    for (int y = 0; y < s.alto; ++y)
        for (int x = 0; x < s.ancho; ++x) img.setPixel(x0 + x, y, s.en(x, y) ? 0 : 0xFFFFFF);
}

// The pixels of an ancho x alto grid that a fill from the seeds reaches,
// spreading to the four direct neighbours through the free pixels.
template <typename Libre>
std::vector<uint8_t> inunda(int ancho, int alto, Libre libre, const std::vector<std::pair<int, int>>& semillas) {
    std::vector<uint8_t> alcanzado(size_t(ancho) * alto, 0);
    auto visita = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= ancho || y >= alto || !libre(x, y)) return false;
        uint8_t& a = alcanzado[size_t(y) * ancho + x];
        return a ? false : (a = 1, true);
    };
    std::vector<std::pair<int, int>> pendientes;
    for (auto [x, y] : semillas)
        if (visita(x, y)) pendientes.push_back({x, y});
    while (!pendientes.empty()) {
        const auto [x, y] = pendientes.back();
        pendientes.pop_back();
        for (auto [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}})
            if (visita(nx, ny)) pendientes.push_back({nx, ny});
    }
    return alcanzado;
}

// Crossing arcs can close tiny white pockets inside the first template's
// outline that its fill does not reach and no neighbour could claim: they
// become part of the template.
void rellenaBolsas(Silueta& par) {
    std::vector<std::pair<int, int>> borde;
    for (int x = 0; x < par.ancho; ++x) borde.push_back({x, 0}), borde.push_back({x, par.alto - 1});
    for (int y = 0; y < par.alto; ++y) borde.push_back({0, y}), borde.push_back({par.ancho - 1, y});
    const auto fuera = inunda(
        par.ancho, par.alto, [&](int x, int y) { return !par.en(x, y); }, borde);
    for (size_t i = 0; i < fuera.size(); ++i)
        if (!fuera[i]) par.negro[i] = 1;
}

// Two cells of the first template that touch at a corner may both hold the
// corner pixel (its outline runs one pixel wider and higher than the cell):
// the cell further right keeps it.
void repartePixelesDeEsquina(Silueta& par, int W, int H) {
    const Silueta antes = par;
    for (int y = 0; y < par.alto; ++y)
        for (int x = 0; x < par.ancho; ++x)
            if (antes.en(x, y) && (antes.en(x - W, y - H) || antes.en(x - W, y + H))) par.pon(x, y, false);
}

// The second template as the exact complement of the first: what the four
// neighbouring cells of the first kind leave free around a cell, the part of
// it that hangs together with the cell's centre (the corner dots keep it apart
// from the diagonal cells' parts). A knob of the second template is then its
// neighbour's socket, pixel for pixel, and the pieces of a puzzle cover it
// without gap or overlap. A knob stays within the box: it is the inside of a
// socket whose rim, at most the margin deep, belongs to the first template.
Silueta complementoDe(const Silueta& par, int W, int H, int MX, int MY) {
    const int AP = par.ancho, HP = par.alto;
    const int ancho = AP + 2 * W, alto = HP + 2 * H;  // the cell's box at (W, H)
    std::vector<uint8_t> vecinos(size_t(ancho) * alto, 0);
    for (auto [ox, oy] : {std::pair{0, H}, {2 * W, H}, {W, 0}, {W, 2 * H}})
        for (int y = 0; y < HP; ++y)
            for (int x = 0; x < AP; ++x)
                if (par.en(x, y)) vecinos[size_t(oy + y) * ancho + ox + x] = 1;
    const auto propio = inunda(ancho, alto, [&](int x, int y) { return !vecinos[size_t(y) * ancho + x]; },
                               {{W + int(rt::cint(MX + W / 2.0)), H + int(rt::cint(MY + H / 2.0))}});
    Silueta impar{AP, HP, std::vector<uint8_t>(size_t(AP) * HP)};
    for (int y = 0; y < HP; ++y)
        for (int x = 0; x < AP; ++x) impar.pon(x, y, propio[size_t(H + y) * ancho + W + x]);
    return impar;
}

void complementaPlantillas(raster::Surface& t) {
    const Geometria& g = geometria;
    raster::Picture img = t.image();
    Silueta par = leeSilueta(img, 0, g.AnchoPieza, g.AltoPieza);
    rellenaBolsas(par);
    repartePixelesDeEsquina(par, g.AnchoCasilla, g.AltoCasilla);
    const Silueta impar = complementoDe(par, g.AnchoCasilla, g.AltoCasilla, g.MargenX, g.MargenY);
    escribeSilueta(img, 0, par);
    escribeSilueta(img, g.AnchoPieza, impar);
    raster::bitBlt(t, 0, 0, 2 * g.AnchoPieza, g.AltoPieza, img, 0, 0, raster::SRCCOPY);
}

// The least gap, in pixels, left between the middles of two opposite sides
// that curve into a piece, so that its fill still passes between them.
constexpr double kHolguraCurvas = 3;

// The first template at the margins' corner of Pic_Temporal, the second one
// piece box to its right.
template <typename F>
void ambasPlantillas(raster::Surface& t, F&& dibuja) {
    Geometria& g = geometria;
    for (bool primera : {true, false}) {
        if (!primera) g.MargenPlantillaX = g.AnchoPieza + g.MargenX;
        dibuja(t, double(g.MargenPlantillaX), double(g.MargenPlantillaY), primera);
    }
}

}  // namespace

void FijaAspectosCurvados() {
    Geometria& g = geometria;
    const double anchoUtil = g.AnchoCasilla - 1.0, altoUtil = g.AltoCasilla - 1.0;
    // Top and bottom dip aspecto x anchoUtil / 2 each, left and right reach
    // altoUtil / (2 x aspecto) each; on a cell too small for any curve the
    // sides come out (almost) straight.
    const double horizontal = std::min(0.3, std::max(0.0, altoUtil - kHolguraCurvas) / std::max(1.0, anchoUtil));
    const double vertical = std::max(3.0, altoUtil / std::max(1.0, anchoUtil - kHolguraCurvas));
    g.AspectoHorizontal = float(horizontal);
    g.AspectoVertical = float(vertical);
}

void ArcoGrados(raster::Surface& s, double cx, double cy, double radio, double desde, double hasta, double aspecto) {
    s.circle(cx, cy, radio, std::nullopt, raster::radiansFromDegrees(desde), raster::radiansFromDegrees(hasta),
             aspecto);
}

void PlantillasCurvadas(raster::Surface& t) {
    FijaAspectosCurvados();
    ambasPlantillas(t, plantillaCurvada);
}

// Both templates are drawn and corrected as they are, so that the spill test
// sees the second one's knobs; then the second is replaced by the exact
// complement of the first.
void PlantillasIrregulares(raster::Surface& t) {
    ambasPlantillas(t, plantillaIrregular);
    corrigeDerrames(t);
    complementaPlantillas(t);
}

void DibujaPlantillasPiezas() {
    Geometria& g = geometria;
    const ReglasForma& forma = Forma();
    if (!forma.Plantillas) return;
    raster::Surface& t = mesa().Pic_Temporal;
    g.MargenPlantillaX = g.MargenX;
    g.MargenPlantillaY = g.MargenY;
    t.move(0, 0, 2.1 * g.AnchoPieza, 1.1 * g.AltoPieza);
    t.cls();
    forma.Plantillas(t);
}

}  // namespace tanif
