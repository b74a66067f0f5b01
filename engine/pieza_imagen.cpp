#include "pieza_imagen.h"

#include <algorithm>
#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "engine/cortes.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "engine/tangram.h"
#include "platform/raster/blit.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"

namespace tanif {
namespace {

using raster::Surface;

int r(double v) { return int(rt::cint(v)); }

void rellena(Surface& s, int x, int y) { raster::extFloodFill(s, x, y, 0); }

// Resizes a piece surface and empties its picture: all back colour (white).
void preparaSuperficie(Surface& s, int ancho, int alto) {
    s.resize(ancho, alto);
    s.clearPicture();
}

// Shape 1 on the puzzle's outer sides: the side drawn straight along the cell
// and its indentation (room for a neighbour's tab) filled.
void enderezaLadosCurvados(Surface& m, int L, int R, int T, int B) {
    const Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla, MX = g.MargenX, MY = g.MargenY;
    auto cierraLado = [&](int x1, int y1, int x2, int y2, int sx, int sy) {
        m.line(x1, y1, x2, y2, 0);
        rellena(m, sx, sy);
    };
    if (L) cierraLado(MX, MY, MX, MY + H, MX + 1, r(0.5 * H + MY));
    if (R) cierraLado(MX + W - 1, MY, MX + W - 1, MY + H, MX + W - 2, r(0.5 * H + MY));
    if (T) cierraLado(MX, MY, MX + W, MY, r(0.5 * W + MX), MY + 1);
    if (B) cierraLado(MX, MY + H - 1, MX + W, MY + H - 1, r(0.5 * W + MX), MY + H - 2);
}

// Shape 2 on the puzzle's outer sides: the piece also takes whatever part of
// its cell would belong to a neighbour outside the puzzle, copied from that
// neighbour's template. As the templates tile the plane, the pieces then tile
// the puzzle, and every outer side comes out straight.
void tomaPartesDeVecinosAusentes(Surface& m, int columna, int fila) {
    const Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla, MX = g.MargenX, MY = g.MargenY;
    const int n = juego.PiezasPorLado;
    auto fuera = [n](int v) { return v < 0 || v >= n; };
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            if (!fuera(columna + dx) && !fuera(fila + dy)) continue;
            // The neighbour's box, in this mask's coordinates, cut to this cell.
            const int x1 = std::max(MX, dx * W), x2 = std::min(MX + W, dx * W + g.AnchoPieza);
            const int y1 = std::max(MY, dy * H), y2 = std::min(MY + H, dy * H + g.AltoPieza);
            if (x1 >= x2 || y1 >= y2) continue;
            const int P = (columna + fila + dx + dy) & 1 ? g.AnchoPieza : 0;
            raster::bitBlt(m, x1, y1, x2 - x1, y2 - y1, mesa().Pic_Temporal, P + x1 - dx * W, y1 - dy * H,
                           raster::SRCAND);
        }
}

}  // namespace

void MascaraDePlantilla(Surface& m, int XFinal, int YFinal) {
    const Geometria& g = geometria;
    const int W = g.AnchoCasilla, H = g.AltoCasilla, MX = g.MargenX, MY = g.MargenY;
    const int columna = W ? XFinal / W : 0, fila = H ? YFinal / H : 0;
    const int P = columna % 2 != fila % 2 ? g.AnchoPieza : 0;
    // On the puzzle's outer sides the margin strip is left out.
    const int L = XFinal == 0 ? MX : 0;
    const int R = XFinal + W == g.AnchoPuzzle ? MX : 0;
    const int T = YFinal == 0 ? MY : 0;
    const int B = YFinal + H == g.AltoPuzzle ? MY : 0;
    raster::bitBlt(m, L, T, g.AnchoPieza - L - R, g.AltoPieza - T - B, mesa().Pic_Temporal, P + L, T, raster::SRCCOPY);
    if (Forma().EnderezaExterior) enderezaLadosCurvados(m, L, R, T, B);
    else tomaPartesDeVecinosAusentes(m, columna, fila);
}

namespace {

// A closed outline in black. Each edge is drawn from its leftmost (then
// topmost) end, with both end points: a line's pixels then depend only on the
// edge, not on the way round, so the edges that two neighbouring triangles
// draw one pixel apart stay exactly one pixel apart and leave no gap.
void contornoCerrado(Surface& m, std::initializer_list<std::pair<double, double>> vertices) {
    const std::vector<std::pair<double, double>> v(vertices);
    for (size_t i = 0; i < v.size(); ++i) {
        auto a = v[i], b = v[(i + 1) % v.size()];
        if (b < a) std::swap(a, b);
        m.line(a.first, a.second, b.first, b.second, 0);
        m.pset(b.first, b.second, 0);
    }
}

}  // namespace

void MascaraCuadrada(Surface& m, const Pieza&, int) {
    m.filledBox(0, 0, geometria.AnchoCasilla - 1, geometria.AltoCasilla - 1, 0);
}

void MascaraConPlantilla(Surface& m, const Pieza& p, int) { MascaraDePlantilla(m, p.XFinal, p.YFinal); }

// Shape 3: the four triangles of a cell, right, bottom, left and top for the
// first to the fourth piece; each base runs along one side of the cell and
// the apexes meet near its centre.
void MascaraTriangulo(Surface& m, const Pieza&, int k) {
    const int W = geometria.AnchoCasilla, H = geometria.AltoCasilla;
    const double ax = (W - 1) / 2.0, ay = H / 2.0;
    switch (k % 4) {
    case 0:
        contornoCerrado(m, {{1, 0}, {W - 2, 0}, {ax, ay - 2}});
        rellena(m, r(0.5 * W), 1);
        break;
    case 1:
        contornoCerrado(m, {{W - 1, 0}, {W - 1, H - 2}, {ax, ay - 1}});
        rellena(m, W - 2, r(0.5 * H));
        break;
    case 2:
        contornoCerrado(m, {{0, H - 1}, {W - 1, H - 1}, {ax, ay}});
        rellena(m, r(0.5 * W), H - 2);
        break;
    default:
        contornoCerrado(m, {{0, 0}, {0, H - 2}, {ax, ay - 1}});
        rellena(m, 1, r(0.5 * H));
        break;
    }
}

void MascaraCirculo(Surface& m, const Pieza&, int) {
    const Geometria& g = geometria;
    m.circle(g.AnchoCasilla / 2.0, g.AltoCasilla / 2.0, g.RadioHorizontal, 0);
}

void MascaraRectangulo(Surface& m, const Pieza&, int) {
    const Geometria& g = geometria;
    m.filledBox(g.MargenFiguraX, g.MargenFiguraY, g.AnchoCasilla - g.MargenFiguraX - 1,
                g.AltoCasilla - g.MargenFiguraY - 1, 0);
}

void MascaraElipse(Surface& m, const Pieza&, int) {
    const Geometria& g = geometria;
    m.circle(g.AnchoCasilla / 2.0, g.AltoCasilla / 2.0, g.RadioHorizontal, 0, {}, {}, g.AspectoHorizontal);
}

// Shape 7: the wide ellipse and the tall one.
void MascaraEstrella(Surface& m, const Pieza&, int) {
    const Geometria& g = geometria;
    const double cx = g.AnchoCasilla / 2.0, cy = g.AltoCasilla / 2.0;
    m.circle(cx, cy, g.RadioHorizontal, 0, {}, {}, g.AspectoHorizontal);
    m.circle(cx, cy, g.RadioVertical, 0, {}, {}, g.AspectoVertical);
}

namespace {

// Shapes 0 and 3 to 7 draw the same mask in every cell for pieces of the
// same part of a cell: a key of everything the drawing depends on, or none
// for the shapes whose masks are copied from the templates (they follow the
// cell's place on the puzzle) or that cut nothing.
std::optional<std::array<double, 19>> claveMascara(const Surface& m, int k) {
    const Geometria& g = geometria;
    const ReglasForma* forma = FormaEnJuego();
    if (!forma || forma->Plantillas || m.clipRegion()) return std::nullopt;
    const int parte = k % forma->PiezasPorCelda;
    return std::array<double, 19>{double(juego.FormaPiezas),  double(parte),           double(g.AnchoPieza),
                                  double(g.AltoPieza),        double(g.AnchoCasilla),  double(g.AltoCasilla),
                                  double(g.RadioHorizontal),  double(g.RadioVertical), g.AspectoHorizontal,
                                  g.AspectoVertical,          double(g.MargenFiguraX), double(g.MargenFiguraY),
                                  double(m.backColor()),      double(m.foreColor()),   double(m.fillColor()),
                                  double(int(m.fillStyle())), double(m.drawWidth()),   double(int(m.drawMode())),
                                  double(m.borderWidth())};
}

void dibujaMascaraPiezaMovil(Surface& m, const Pieza& p, int k) {
    preparaSuperficie(m, geometria.AnchoPieza, geometria.AltoPieza);
    const ReglasForma* forma = FormaEnJuego();
    if (!forma) return;
    forma->Mascara(m, p, k);
    // Figure and frame: the even piece of a cell is the complement of the odd.
    if (forma->FiguraYMarco && k % 2 == 0)
        raster::bitBlt(m, 0, 0, m.scaleWidth(), m.scaleHeight(), m, 0, 0, raster::NOTSRCCOPY);
}

}  // namespace

void MascaraPiezaMovil(Surface& m, const Pieza& p, int k) {
    const auto clave = claveMascara(m, k);
    if (!clave) return dibujaMascaraPiezaMovil(m, p, k);
    auto& guardadas = puzzle.Mascaras;
    for (const MascaraGuardada& g : guardadas)
        if (g.Clave == *clave) {
            m.setImage(g.Mascara);
            m.setCurrentX(g.XActual);
            m.setCurrentY(g.YActual);
            return;
        }
    dibujaMascaraPiezaMovil(m, p, k);
    if (guardadas.size() >= 8) guardadas.clear();  // another cell size: the old ones are done with
    guardadas.push_back({*clave, m.image(), m.currentX(), m.currentY()});
}

// A sliding tile: a square, or with borders an octagon whose corners are cut
// by S \ 30 pixels.
void MascaraFicha(Surface& m, const Pieza&, int) {
    const Geometria& g = geometria;
    preparaSuperficie(m, g.AnchoPieza, g.AltoPieza);
    const int S = g.AnchoPieza, c = S / 30;
    if (!juego.BordePiezas) {
        m.filledBox(0, 0, S - 1, g.AltoPieza - 1, 0);
    } else {
        m.line(c, S - 1, 0, S - c - 1, 0);
        for (auto [x, y] :
             {std::pair{0, c}, {c, 0}, {S - c - 1, 0}, {S - 1, c}, {S - 1, S - c - 1}, {S - c - 1, S - 1}, {c, S - 1}})
            m.lineTo(x, y, 0);
    }
    rellena(m, r(g.AnchoPieza / 2.0), r(g.AltoPieza / 2.0));
}

void MascaraTangram(Surface& m, const Pieza& p, int k) {
    const CajaPieza caja = CajaPiezaTangram(k, p.Giro, p.Volteo);
    preparaSuperficie(m, caja.ancho, caja.alto);
    const PoligonoTangram poligono = CalculaVerticesTangram(k, p.Giro, p.Volteo);
    const auto v = poligono.vertices();
    for (std::size_t i = 0; i < v.size(); ++i) {
        const PuntoTangram a = v[i], b = v[(i + 1) % v.size()];
        m.line(a.x, a.y, b.x, b.y, 0);
    }
    const PuntoTangram semilla = CalculaSemillaTangram(k, p.Giro, p.Volteo);
    rellena(m, semilla.x, semilla.y);
}

// The outline of the piece being cut (PiezaAux), over its face.
void BordeTangram(Surface& img, int k) {
    const Pieza& p = puzzle.PiezaAux;
    const PoligonoTangram poligono = CalculaVerticesTangram(k, p.Giro, p.Volteo);
    const auto v = poligono.vertices();
    img.setDrawWidth(1);
    for (std::size_t i = 0; i < v.size(); ++i) {
        const PuntoTangram a = v[i], b = v[(i + 1) % v.size()];
        if (i == 0) img.pset(a.x, a.y);
        img.line(a.x, a.y, b.x, b.y);
    }
}

// The two-tone bevel of a tile along its octagon: light upper left, dark
// lower right.
void BordeFicha(Surface& img, int) {
    const int S = geometria.AnchoPieza, c = S / 30;
    img.setDrawWidth(2);
    img.setForeColor(juego.ColorPiezasClaro);
    img.line(c + 2, S - 1, 1, S - c - 2);
    for (auto [x, y] : {std::pair{1, c + 1}, {c + 1, 1}, {S - c - 1, 1}, {S - 1, c + 1}}) img.lineTo(x, y);
    img.setForeColor(juego.ColorPiezasOscuro);
    img.line(S - 1, c + 2, S - 1, S - c - 2);
    img.lineTo(S - c - 2, S - 1);
    img.lineTo(c + 2, S - 1);
    img.setDrawWidth(1);
    img.pset(S - 1, c, juego.ColorPiezasOscuro);
    img.pset(c, S - 1, juego.ColorPiezasOscuro);
}

namespace {

// The face at the solution place, the piece's box in size, blackened
// outside the mask.
void imagen(Surface& img, const Surface& m, const Pieza& p, CajaPieza caja) {
    const Geometria& g = geometria;
    const Surface& fuente = modos.MostrandoColocadas ? mesa().Pic_PiezaColor : mesa().Pic_Bitmap;
    const int W = caja.ancho, H = caja.alto;
    // A face that lies wholly on the picture covers the whole image: the
    // image need not be emptied first.
    const raster::Rect cara{p.XFinal - g.MargenX, p.YFinal - g.MargenY, p.XFinal - g.MargenX + W,
                            p.YFinal - g.MargenY + H};
    if (!img.hasPicture() && !img.clipRegion() && cara.intersected(fuente.image().rect()) == cara) img.resize(W, H);
    else preparaSuperficie(img, W, H);
    raster::cutOutBlt(img, 0, 0, W, H, fuente.image(), p.XFinal - g.MargenX, p.YFinal - g.MargenY, m.image());
}

std::array<std::uint64_t, 2> revision(const Surface& s) {
    const Surface::Revision r = s.revision();
    return {r.surface, r.count};
}

EstadoSuperficieCorte estadoDe(const Surface& s) {
    return {revision(s),       s.backColor(),        s.foreColor(),
            s.fillColor(),     int(s.fillStyle()),   s.drawWidth(),
            int(s.drawMode()), int(s.borderStyle()), s.clipRegion().has_value(),
            s.currentX(),      s.currentY()};
}

// What cutting moving piece k reads now, and the state of the piece
// surfaces (after a cut: what it left).
CorteGuardado corteDe(const Mesa& w, int k) {
    Pieza datos = puzzle.Piezas[k];
    datos.X = datos.Y = 0;
    const Surface& fuente = modos.MostrandoColocadas ? w.Pic_PiezaColor : w.Pic_Bitmap;
    return {&w,
            k,
            datos,
            geometria,
            juego.JuegoActual,
            juego.FormaPiezas,
            juego.PiezasPorLado,
            int(puzzle.Mascaras.size()),
            juego.BordePiezas,
            modos.MostrandoColocadas,
            &fuente,
            revision(fuente),
            revision(w.Pic_Temporal),
            estadoDe(w.Pic_PiezaMascara),
            estadoDe(w.Pic_PiezaImagen)};
}

}  // namespace

void CortaPieza(int k) {
    if (k < 1 || k >= int(puzzle.Piezas.size())) return;
    Mesa& w = mesa();
    Surface& m = w.Pic_PiezaMascara;
    Surface& img = w.Pic_PiezaImagen;
    puzzle.PiezaAux = puzzle.Piezas[k];
    const Pieza& p = puzzle.PiezaAux;
    // Lifting a piece cuts it, and mostly it is the piece cut last: while
    // nothing the cut reads has changed, nor the piece surfaces since, they
    // still hold exactly what cutting it again would leave.
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    const bool recuerda = r && r->RecuerdaCorte;
    if (recuerda && puzzle.UltimoCorte && *puzzle.UltimoCorte == corteDe(w, k)) return;
    puzzle.UltimoCorte.reset();
    if (!r) return;
    r->Mascara(m, p, k);
    imagen(img, m, p, CajaDelCorte(k, p.Giro, p.Volteo));
    if (juego.BordePiezas && r->Borde) r->Borde(img, k);
    if (r->GiraEnCuartos && p.Giro != 0) {
        GiraImagen(m, p.Giro);
        GiraImagen(img, p.Giro);
    }
    // A clip is kept out: only whether there is one would be compared.
    if (recuerda && !m.clipRegion() && !img.clipRegion()) puzzle.UltimoCorte = corteDe(w, k);
}

bool EnCajaPieza(int p, int X, int Y) {
    if (!EsPieza(p)) return false;
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    const int w = CalculaAnchoPieza(p, pieza.Giro, pieza.Volteo), h = CalculaAltoPieza(p, pieza.Giro, pieza.Volteo);
    const int x0 = pieza.X - geometria.MargenX, y0 = pieza.Y - geometria.MargenY;
    return X >= x0 && X <= x0 + w - 1 && Y >= y0 && Y <= y0 + h - 1;
}

bool PuntoEnPieza(int p, int X, int Y) {
    if (!EnCajaPieza(p, X, Y)) return false;
    // Tiles never overlap: the box decides.
    if (Reglas().MueveEnRejilla) return true;
    CortaPieza(p);
    const Pieza& pieza = puzzle.Piezas[std::size_t(p)];
    return mesa().Pic_PiezaMascara.point(X - (pieza.X - geometria.MargenX), Y - (pieza.Y - geometria.MargenY)) == 0;
}

int PiezaEnPunto(int X, int Y) {
    const int n = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    for (int k = 1; k <= n; ++k) {
        const int p = puzzle.OrdenPiezas[std::size_t(k)];
        if (PuntoEnPieza(p, X, Y)) return p;
    }
    return 0;
}

ParteDeCelda ParteDeLaCelda(int k) {
    CortaPieza(k);
    const Surface& mascara = mesa().Pic_PiezaMascara;
    const int W = mascara.scaleWidth(), H = mascara.scaleHeight();
    auto negro = [&](double x, double y) { return mascara.point(rt::cintInt(x), rt::cintInt(y)) == 0; };
    ParteDeCelda parte{.ancho = W, .alto = H};
    if (negro(0.75 * W, 0.5 * H)) parte.triangulo = 2;
    if (negro(0.5 * W, 0.75 * H)) parte.triangulo = 3;
    if (negro(0.25 * W, 0.5 * H)) parte.triangulo = 4;
    return parte;
}

void GiraImagen(Surface& Superficie, int Giros) { raster::rotateQuarterTurns(Superficie, Giros); }

}  // namespace tanif
