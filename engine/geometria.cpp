/*
 * Computes the model of the current puzzle for whichever game JuegoActual names, working on the
 * shared globals geometria, juego and puzzle. CalculaGeometriaPuzzle, the box functions and the
 * turn test look up the game's ReglasJuego record with BuscaReglas and call the hooks it gives;
 * without a record they do nothing or answer empty or false. Size computations go through asigna,
 * so a failing one leaves the old value in place. The stacking-order helpers and the placement
 * tests read Piezas and OrdenPiezas by piece number, from 1.
 */
#include "engine/geometria.h"

#include <cmath>
#include <optional>

#include "engine/estado.h"
#include "engine/reglas.h"
#include "engine/tangram.h"
#include "platform/runtime/numeric.h"
#include "services/mesa.h"

namespace tanif {
namespace {

// A computation that fails (no value, or beyond 16 bits) assigns nothing.
void asigna(int& destino, std::optional<long long> valor) {
    if (!valor) return;
    if (auto v16 = rt::toInt16(*valor)) destino = *v16;
}

std::optional<long long> producto(int a, int b) { return (long long)a * b; }

// Int(real x zoom / 100) \ per side: the product a 32-bit integer, the
// division by 100 in floating point.
std::optional<long long> ladoCasilla(std::int32_t ladoReal, int zoom, int porLado) {
    // Example: 800 real pixels at zoom 150 with 5 per side gives 120000, then 1200.0, then 240 per
    // cell.
    auto producto32 = rt::toInt32((long long)ladoReal * zoom);
    if (!producto32) return {};
    return rt::intDiv(double(rt::intFloor(*producto32 / 100.0)), porLado);
}

// A side of the wrong parity for its shape loses a pixel.
void ajustaParidad(ReglasForma::Paridad paridad, int& lado) {
    // Example: an odd-wanting side of 240 becomes 239, and an even-wanting side of 239 becomes
    // 238.
    if (paridad == ReglasForma::Paridad::Impar && lado % 2 == 0) lado -= 1;
    if (paridad == ReglasForma::Paridad::Par && lado % 2 != 0) lado -= 1;
}

void ajustaParidad(int forma, int& ancho, int& alto) {
    ajustaParidad(FormaDe(forma).ParidadAncho, ancho);
    ajustaParidad(FormaDe(forma).ParidadAlto, alto);
}

// The Tangram's lengths: the large triangle's leg L and hypotenuse H, their
// halves plus one, and the parallelogram's height.
void tablasTangram() {
    constexpr int L = 125, H = 177;
    constexpr int mitadL = L / 2 + 1, mitadH = H / 2 + 1;  // 63, 89
    const int h = int(rt::cint(std::sqrt(0.5) * L / 2));   // 44
    struct Medidas {
        int ancho, alto, lado;
    };
    // Rows are indexed by piece number (row 0 is blank); pieces 1 and 2 share an L x L box, 3 uses
    // the half hypotenuse, 4 to 6 the half leg, and 7 is 3h wide and h high.
    const Medidas medidas[8] = {{0, 0, 0},
                                {L, L, H},
                                {L, L, H},
                                {mitadH, mitadH, L},
                                {mitadL, mitadL, mitadH},
                                {mitadL, mitadL, mitadH},
                                {mitadL, mitadL, mitadH},
                                {3 * h, h, mitadL}};
    for (int p = 1; p <= 7; ++p) {
        geometria.AnchoTangram[p] = medidas[p].ancho;
        geometria.AltoTangram[p] = medidas[p].alto;
        geometria.LadoTangram[p] = medidas[p].lado;
    }
}

CajaPieza cajaSinGirar(const ReglasJuego& r, int pieza, int giro, int volteo) {
    // Only a game whose record gives CajaDePieza has a box per piece; the others share the one in
    // geometria.
    if (r.CajaDePieza) return r.CajaDePieza(pieza, giro, volteo);
    return {geometria.AnchoPieza, geometria.AltoPieza};
}

}  // namespace

void CalculaGeometriaPiezasMoviles() {
    Geometria& g = geometria;
    const int n = juego.PiezasPorLado;
    // Example: 5 per side with 2 pieces per cell gives 50 pieces.
    asigna(g.NumPiezas, (long long)n * n * Forma().PiezasPorCelda);
    asigna(g.AnchoCasilla, ladoCasilla(g.AnchoImagenReal, juego.ZoomImagen, n));
    asigna(g.AltoCasilla, ladoCasilla(g.AltoImagenReal, juego.ZoomImagen, n));
    // Parity is fixed before the puzzle size is taken, so the puzzle is always a whole number of
    // cells.
    ajustaParidad(juego.FormaPiezas, g.AnchoCasilla, g.AltoCasilla);
    asigna(g.AnchoPuzzle, producto(g.AnchoCasilla, n));
    asigna(g.AltoPuzzle, producto(g.AltoCasilla, n));
    g.OrigenY = 0;
    g.OrigenX = 0;
}

void CalculaGeometriaDeslizantes() {
    Geometria& g = geometria;
    const int n = juego.PiezasPorLado;
    asigna(g.NumPiezas, (long long)n * n - 1);
    // Example: a screen 765 high and 4 per side gives 700 / 6 = 116.67, rounded to 117, so the
    // puzzle is 468 high.
    if (n + 2 != 0) asigna(g.AltoCasilla, rt::cint(double(g.AltoPantalla - 65) / (n + 2)));
    g.AnchoCasilla = g.AltoCasilla;
    asigna(g.AltoPuzzle, producto(g.AltoCasilla, n));
    g.AnchoPuzzle = g.AltoPuzzle;
    // Centres the board vertically in the 65-pixel-shorter screen and horizontally in the space
    // left of the button panel.
    asigna(g.OrigenY, rt::intDiv(g.AltoPantalla - 65 - g.AltoPuzzle, 2));
    asigna(g.OrigenX, rt::intDiv(mesa().Pic_Botonera.left() - g.AnchoPuzzle, 2));
}

void CalculaGeometriaTangram() {
    Geometria& g = geometria;
    g.NumPiezas = 7;
    tablasTangram();
    if (juego.ModoTangram != ModoTangram::Diseno) {
        CalculaLimitesFigura(2);
        // Solving fits the puzzle to the model figure's bounds; designing uses the whole screen.
        asigna(g.AnchoPuzzle, (long long)g.FiguraMaxX - g.FiguraMinX - 1);
        asigna(g.AltoPuzzle, (long long)g.FiguraMaxY - g.FiguraMinY - 1);
    } else {
        g.AnchoPuzzle = g.AnchoPantalla;
        g.AltoPuzzle = g.AltoPantalla;
    }
    // Example: a screen 800 wide puts both origins at 20.
    g.OrigenY = g.AnchoPantalla / 40;
    g.OrigenX = g.OrigenY;
}

std::optional<CasillaMoviles> CalculaCasillaMoviles(std::int32_t anchoReal, std::int32_t altoReal, int zoom,
                                                    int porLado, int forma) {
    const auto ancho = ladoCasilla(anchoReal, zoom, porLado), alto = ladoCasilla(altoReal, zoom, porLado);
    // Rejects the same cases in which asigna would leave the running geometry unchanged.
    if (!ancho || !alto || !rt::toInt16(*ancho) || !rt::toInt16(*alto)) return std::nullopt;
    CasillaMoviles c{int(*ancho), int(*alto)};
    ajustaParidad(forma, c.ancho, c.alto);
    return c;
}

void CalculaGeometriaPuzzle() {
    if (const ReglasJuego* r = BuscaReglas(juego.JuegoActual)) r->CalculaGeometria();
}

CajaPieza CalculaCajaPieza(int pieza, int giro, int volteo) {
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (!r) return {};
    const CajaPieza caja = cajaSinGirar(*r, pieza, giro, volteo);
    // Any turn other than 0 or 2 swaps the sides: a 60 x 40 box at giro 1 becomes 40 x 60.
    const bool tumbada = r->GiraEnCuartos && giro != 0 && giro != 2;
    return tumbada ? CajaPieza{caja.alto, caja.ancho} : caja;
}

int CalculaAnchoPieza(int pieza, int giro, int volteo) { return CalculaCajaPieza(pieza, giro, volteo).ancho; }

int CalculaAltoPieza(int pieza, int giro, int volteo) { return CalculaCajaPieza(pieza, giro, volteo).alto; }

CajaPieza CajaDelCorte(int pieza, int giro, int volteo) {
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    // Unlike CalculaCajaPieza, the sides are never swapped here.
    return r ? cajaSinGirar(*r, pieza, giro, volteo) : CajaPieza{};
}

int BuscaPosicionOrden(int pieza) {
    const auto& orden = puzzle.OrdenPiezas;
    // Bounded by both the piece count and the vector size, so a short OrdenPiezas is never
    // overrun.
    for (int k = 1; k <= geometria.NumPiezas && k < int(orden.size()); ++k)
        if (orden[k] == pieza) return k;
    return 0;
}

void SubePiezaAlFrente(int Posicion) {
    auto& orden = puzzle.OrdenPiezas;
    if (Posicion < 1 || Posicion >= int(orden.size())) return;
    const int p = orden[Posicion];
    // Example: order a, b, c, d with Posicion 3 becomes c, a, b, d. A Posicion of 0, as
    // BuscaPosicionOrden gives for an absent piece, is ignored.
    for (int k = Posicion; k >= 2; --k) orden[k] = orden[k - 1];
    orden[1] = p;
}

bool GiroExacto(int, const Pieza& p) { return p.Giro == p.GiroFinal; }

// The square looks the same every quarter turn, the parallelogram every half
// turn but not mirrored; the triangles only in their own turn.
bool GiroDeTangram(int pieza, const Pieza& p) {
    // Pieces 1 to 5 need their exact turn, piece 6 the same parity, and piece 7 the same turn
    // modulo 4 and the same mirror.
    if (pieza <= 5) return p.Giro == p.GiroFinal;
    if (pieza == 6) return p.Giro % 2 == p.GiroFinal % 2;
    if (pieza == 7) return p.Giro % 4 == p.GiroFinal % 4 && p.Volteo == p.VolteoFinal;
    return false;
}

bool EstaBienGirada(int pieza) { return EsPieza(pieza) && EstaBienGirada(pieza, puzzle.Piezas[pieza]); }

bool EstaBienGirada(int pieza, const Pieza& p) {
    if (!EsPieza(pieza)) return false;
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (!r) return false;
    // A game record without BienGirada accepts any turn.
    return !r->BienGirada || r->BienGirada(pieza, p);
}

bool EstaPiezaBien(int pieza) {
    if (!EsPieza(pieza)) return false;
    const Pieza& p = puzzle.Piezas[pieza];
    // The place must match exactly, with no tolerance.
    return p.X == p.XFinal && p.Y == p.YFinal && EstaBienGirada(pieza);
}

int CuentaPiezasBien() {
    int colocadas = 0;
    for (int i = 1; i <= geometria.NumPiezas; ++i)
        if (EstaPiezaBien(i)) ++colocadas;
    return colocadas;
}

bool EnPiezas(int pieza) { return pieza >= 1 && pieza < int(puzzle.Piezas.size()); }

// EnPiezas only guards the vector; EsPieza also caps at the current game's count.
bool EsPieza(int pieza) { return EnPiezas(pieza) && pieza <= geometria.NumPiezas; }

}  // namespace tanif
