#include "engine/dibujo.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "platform/raster/blit.h"
#include "services/mesa.h"
#include "services/sonido.h"

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#include <cstddef>
#define TANIF_AVX2 1
#endif

namespace tanif {
namespace {

using raster::Rect;
using raster::Surface;

// The pass over all the pieces' boxes that lifting a piece makes, when the
// boxes are alike but for place and turn: piece Q's box lies at
// (X - mx, Y - my), ancho x alto, or alto x ancho when `giran` and its Giro
// is neither 0 nor 2. Counts the boxes of pieces [desde, hasta) but
// `excluida` that share a pixel with `c`.
struct PasadaCajas {
    int mx, my, ancho, alto;
    bool giran;

    int cuenta(const Pieza* piezas, int desde, int hasta, int excluida, const Rect& c) const {
        int solapan = 0, Q = desde;
#ifdef TANIF_AVX2
        static const bool avx2 = __builtin_cpu_supports("avx2");
        if (avx2) solapan = cuentaOcho(piezas, Q, hasta, excluida, c);
#endif
        const int giro = giran ? -1 : 0;
        for (; Q < hasta; ++Q) {
            const Pieza& p = piezas[Q];
            const int x = p.X - mx, y = p.Y - my;
            const int tumbada = giro & -int((p.Giro & ~2) != 0);
            const int w = ancho ^ ((ancho ^ alto) & tumbada), h = alto ^ ((ancho ^ alto) & tumbada);
            solapan += (Q != excluida) & (x < c.right) & (x + w > c.left) & (y < c.bottom) & (y + h > c.top);
        }
        return solapan;
    }

#ifdef TANIF_AVX2
    // The first four fields of piece p[0] and of p[4], in one register.
    __attribute__((target("avx2"))) static __m256i dosPiezas(const Pieza* p) {
        const __m128i bajo = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i alto = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 4));
        return _mm256_inserti128_si256(_mm256_castsi128_si256(bajo), alto, 1);
    }

    // Eight pieces at a time from Q on; Q is left at the first piece not
    // looked at. The first four fields (X, Y, Giro, Volteo) of pieces Q + i
    // and Q + 4 + i share one register, and a transpose within the lanes
    // gives X, Y and Giro of all eight in order, cheaper than gathering.
    __attribute__((target("avx2"))) int cuentaOcho(const Pieza* piezas, int& Q, int hasta, int excluida,
                                                   const Rect& c) const {
        static_assert(sizeof(Pieza) == 8 * sizeof(int) && offsetof(Pieza, X) == 0 &&
                      offsetof(Pieza, Y) == sizeof(int) && offsetof(Pieza, Giro) == 2 * sizeof(int));
        const __m256i carril = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
        const __m256i vmx = _mm256_set1_epi32(mx), vmy = _mm256_set1_epi32(my);
        const __m256i vancho = _mm256_set1_epi32(ancho), valto = _mm256_set1_epi32(alto);
        const __m256i vgiran = _mm256_set1_epi32(giran ? -1 : 0), dos = _mm256_set1_epi32(~2);
        const __m256i izq = _mm256_set1_epi32(c.left), der = _mm256_set1_epi32(c.right);
        const __m256i arr = _mm256_set1_epi32(c.top), aba = _mm256_set1_epi32(c.bottom);
        const __m256i fuera = _mm256_set1_epi32(excluida), cero = _mm256_setzero_si256();
        __m256i solapan = cero;
        for (; Q + 8 <= hasta; Q += 8) {
            const __m256i q = _mm256_add_epi32(_mm256_set1_epi32(Q), carril);
            const __m256i a = dosPiezas(piezas + Q), b = dosPiezas(piezas + Q + 1);
            const __m256i cc = dosPiezas(piezas + Q + 2), d = dosPiezas(piezas + Q + 3);
            const __m256i xy01 = _mm256_unpacklo_epi32(a, b), xy23 = _mm256_unpacklo_epi32(cc, d);
            const __m256i gv01 = _mm256_unpackhi_epi32(a, b), gv23 = _mm256_unpackhi_epi32(cc, d);
            const __m256i x = _mm256_sub_epi32(_mm256_unpacklo_epi64(xy01, xy23), vmx);
            const __m256i y = _mm256_sub_epi32(_mm256_unpackhi_epi64(xy01, xy23), vmy);
            const __m256i giro = _mm256_unpacklo_epi64(gv01, gv23);
            const __m256i tumbada = _mm256_andnot_si256(_mm256_cmpeq_epi32(_mm256_and_si256(giro, dos), cero), vgiran);
            const __m256i w = _mm256_blendv_epi8(vancho, valto, tumbada);
            const __m256i h = _mm256_blendv_epi8(valto, vancho, tumbada);
            __m256i dentro = _mm256_cmpgt_epi32(der, x);
            dentro = _mm256_and_si256(dentro, _mm256_cmpgt_epi32(_mm256_add_epi32(x, w), izq));
            dentro = _mm256_and_si256(dentro, _mm256_cmpgt_epi32(aba, y));
            dentro = _mm256_and_si256(dentro, _mm256_cmpgt_epi32(_mm256_add_epi32(y, h), arr));
            dentro = _mm256_andnot_si256(_mm256_cmpeq_epi32(q, fuera), dentro);
            solapan = _mm256_sub_epi32(solapan, dentro);  // each true lane is -1
        }
        alignas(32) int cuentas[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(cuentas), solapan);
        int total = 0;
        for (int k : cuentas) total += k;
        return total;
    }
#endif
};

// Pieces' boxes on the table in their current orientation. Erasing tests
// every piece's box, so in the games whose pieces share one box size (turned
// or not), the sizes are read once instead of asked for each piece.
class Cajas {
public:
    explicit Cajas(const ReglasJuego* r = BuscaReglas(juego.JuegoActual))
        : fijas_(r && !r->CajaDePieza),
          giran_(r && r->GiraEnCuartos),
          mx_(geometria.MargenX),
          my_(geometria.MargenY),
          ancho_(geometria.AnchoPieza),
          alto_(geometria.AltoPieza),
          piezas_(puzzle.Piezas.data()) {}

    Rect operator()(int P) const {
        const Pieza& p = piezas_[P];
        const int x = p.X - mx_, y = p.Y - my_;
        if (!fijas_)
            return {x, y, x + CalculaAnchoPieza(P, p.Giro, p.Volteo), y + CalculaAltoPieza(P, p.Giro, p.Volteo)};
        const bool tumbada = giran_ && p.Giro != 0 && p.Giro != 2;
        return {x, y, x + (tumbada ? alto_ : ancho_), y + (tumbada ? ancho_ : alto_)};
    }

    // Whether piece P's box shares a pixel with `c` (boxes that only touch
    // do not: right and bottom edges are exclusive); most pieces are told
    // apart by their left edge or their right one.
    bool solapa(int P, const Rect& c) const {
        if (!fijas_) return !(*this)(P).intersected(c).empty();
        if (ancho_ <= 0 || alto_ <= 0 || c.empty()) return false;
        // Without branches: on a crowded table which side a box lies on is
        // a coin toss the processor cannot foresee.
        const Pieza& p = piezas_[P];
        const int x = p.X - mx_, y = p.Y - my_;
        const bool tumbada = giran_ & (p.Giro != 0) & (p.Giro != 2);
        const int w = tumbada ? alto_ : ancho_, h = tumbada ? ancho_ : alto_;
        return (x < c.right) & (x + w > c.left) & (y < c.bottom) & (y + h > c.top);
    }

    // Whether the box of any piece 1 .. piezas - 1 but `excluida` shares a
    // pixel with `c`: one pass over the pieces, without a branch per piece.
    bool algunaSolapa(const Rect& c, int excluida, int piezas) const {
        if (!fijas_) {
            for (int Q = 1; Q < piezas; ++Q)
                if (Q != excluida && solapa(Q, c)) return true;
            return false;
        }
        if (ancho_ <= 0 || alto_ <= 0 || c.empty()) return false;
        return PasadaCajas{mx_, my_, ancho_, alto_, giran_}.cuenta(piezas_, 1, piezas, excluida, c) > 0;
    }

private:
    bool fijas_, giran_;
    int mx_, my_, ancho_, alto_;
    const Pieza* piezas_;
};

Rect cajaDe(int P) { return Cajas()(P); }

// Where the prepared piece P is composed: its box at the mask's size.
Rect cajaPreparada(int P) {
    const Pieza& p = puzzle.Piezas[P];
    const Surface& m = mesa().Pic_PiezaMascara;
    const int x = p.X - geometria.MargenX, y = p.Y - geometria.MargenY;
    return {x, y, x + m.scaleWidth(), y + m.scaleHeight()};
}

// The pixels of `a` outside `b`: at most four rectangles (above, below, left
// and right of their overlap), at most two of them non-empty when both have
// the same size.
std::array<Rect, 4> diferencia(const Rect& a, const Rect& b) {
    const Rect i = a.intersected(b);
    if (i.empty()) return {a, Rect{}, Rect{}, Rect{}};
    return {Rect{a.left, a.top, a.right, i.top}, Rect{a.left, i.bottom, a.right, a.bottom},
            Rect{a.left, i.top, i.left, i.bottom}, Rect{i.right, i.top, a.right, i.bottom}};
}

// Erases P from the back buffer; answers how many other pieces it prepared
// and redrew.
int quitaPieza(int P) {
    if (!EnPiezas(P)) return 0;
    Mesa& w = mesa();
    const Rect c = cajaDe(P);
    raster::bitBlt(w.Pic_Imagen, c.left, c.top, c.width(), c.height(), w.Pic_Fondo, c.left, c.top, raster::SRCCOPY);
    regiones.RegionActual.setRect(c.left, c.top, c.right, c.bottom);
    const Cajas cajas;
    const int* orden = puzzle.OrdenPiezas.data();
    const int piezas = int(puzzle.Piezas.size());
    // Mostly no other piece lies under the box: a plain pass over the pieces
    // tells, and only then is the stacking order walked.
    if (!cajas.algunaSolapa(c, P, piezas)) return 0;
    w.Pic_Imagen.selectClip(&regiones.RegionActual);
    int redibujadas = 0;
    const int ultima = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    for (int k = ultima; k >= 1; --k) {
        const int Q = orden[k];
        if (Q == P || Q < 1 || Q >= piezas || !cajas.solapa(Q, c)) continue;
        CortaPieza(Q);
        DibujaPieza(w.Pic_Imagen, Q);
        ++redibujadas;
    }
    w.Pic_Imagen.selectClip(nullptr);
    return redibujadas;
}

// A frame of a screen refreshed 60 times a second.
constexpr std::chrono::milliseconds kIntervaloCuadro{16};

int signo(int v) { return (v > 0) - (v < 0); }

// One axis of a glide: 14 pixels towards the target, landing on it exactly.
int avanza(int desde, int hasta, int paso) {
    if (desde == hasta) return desde;
    const int siguiente = desde - paso;
    return paso > 0 ? (siguiente <= hasta ? hasta : siguiente) : (siguiente >= hasta ? hasta : siguiente);
}

}  // namespace

// The composition is one pass over the box: what the back buffer holds under
// the piece, ANDed with the mask and XORed with the image, straight onto the
// destination.
void DibujaPieza(Surface& destino, int P) {
    if (!EnPiezas(P)) return;
    Mesa& w = mesa();
    const Pieza& p = puzzle.Piezas[P];
    raster::maskedBlt(destino, p.X - geometria.MargenX, p.Y - geometria.MargenY, w.Pic_Imagen.image(),
                      w.Pic_PiezaMascara.image(), w.Pic_PiezaImagen.image());
}

void QuitaPiezaDeImagen(int P) { quitaPieza(P); }

void CogePieza(int P) {
    CortaPieza(P);
    DibujaPieza(mesa().Pic_Trabajo, P);
    // Erasing prepared the pieces it redrew: the drag needs the lifted piece
    // prepared again then.
    if (quitaPieza(P) > 0) CortaPieza(P);
}

void ArrastraPieza(int XAnterior, int YAnterior, int X, int Y, int P) {
    if (!EnPiezas(P)) return;
    Mesa& w = mesa();
    Pieza& p = puzzle.Piezas[P];
    const Rect antes = cajaDe(P);
    p.X += X - XAnterior;
    p.Y += Y - YAnterior;
    const Rect ahora = cajaDe(P);
    // The piece at its new place and the strip of the old box that it
    // leaves uncovered reach the screen as one change: one repaint a step.
    raster::Surface::ChangeBatch lote(w.Pic_Trabajo);
    DibujaPieza(w.Pic_Trabajo, P);
    // Only that strip is repaired from the back buffer, in at most two plain
    // copies.
    const Rect reparada{antes.left, antes.top, antes.left + ahora.width(), antes.top + ahora.height()};
    for (const Rect& franja : diferencia(antes, ahora)) {
        const Rect r = franja.intersected(reparada);
        if (!r.empty())
            raster::bitBlt(w.Pic_Trabajo, r.left, r.top, r.width(), r.height(), w.Pic_Imagen, r.left, r.top,
                           raster::SRCCOPY);
    }
}

std::vector<std::pair<int, int>> PasosDesplazamiento(int X0, int Y0, int X1, int Y1) {
    std::vector<std::pair<int, int>> pasos;
    int pasoX = 14 * signo(X0 - X1), pasoY = 14 * signo(Y0 - Y1);
    while (X0 != X1 || Y0 != Y1) {
        if (X0 == X1) pasoX = 0;
        if (Y0 == Y1) pasoY = 0;
        X0 = avanza(X0, X1, pasoX);
        Y0 = avanza(Y0, Y1, pasoY);
        pasos.emplace_back(X0, Y0);
    }
    return pasos;
}

void DesplazaPiezaAnimada(int X0, int Y0, int X1, int Y1, int P) {
    if (!EnPiezas(P)) return;
    CogePieza(P);
    // The glide is its own pointer: each step starts where the piece lies.
    int x0 = X0, y0 = Y0;
    for (auto [x, y] : PasosDesplazamiento(X0, Y0, X1, Y1)) {
        ArrastraPieza(x0, y0, x, y, P);
        x0 = puzzle.Piezas[P].X;
        y0 = puzzle.Piezas[P].Y;
        Retardar(6);
    }
    DibujaPieza(mesa().Pic_Imagen, P);
}

void DibujaTodasPiezas(int Modo) {
    Mesa& w = mesa();
    w.Pic_Imagen.cls();
    // Both ends of the stacking order are read, so both must lie in it.
    const int n = std::min(geometria.NumPiezas, int(puzzle.OrdenPiezas.size()) - 1);
    const bool deArribaAbajo = Reglas().DibujaDesdeArriba;
    // The table is shown after every piece, but the screen gets at most one
    // frame of them a refresh (the last piece always): the player sees the
    // same deal without a repaint for each of hundreds of pieces.
    std::optional<raster::Surface::ChangePacing> ritmo;
    if (Modo == 0) ritmo.emplace(w.Pic_Trabajo, kIntervaloCuadro);
    for (int i = 1; i <= n; ++i) {
        const int P = puzzle.OrdenPiezas[deArribaAbajo ? i : n + 1 - i];
        CortaPieza(P);
        DibujaPieza(w.Pic_Imagen, P);
        if (Modo != 0) continue;
        // The table is shown after every piece. After the first show only
        // the box of the piece just drawn differs from what is shown; a
        // new game's table already shows the clean table, and then so does
        // the first.
        const Rect c = cajaPreparada(P);
        if (i == 1 && c.united(raster::differingBounds(w.Pic_Trabajo.image(), w.Pic_Imagen.image())) != c)
            w.Pic_Trabajo_Paint();
        else w.Pic_Trabajo_PaintCaja(c.left, c.top, c.width(), c.height());
    }
    ritmo.reset();
    if (Modo == 1) w.Pic_Trabajo_Paint();
    CuentaPiezasColocadas();
}

void MuestraPuzzleResuelto() {
    Mesa& w = mesa();
    progreso.PuzzleResuelto = true;
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (r && r->ResueltoMuestraImagen) {
        raster::bitBlt(w.Pic_Imagen, 0, 0, geometria.AnchoPuzzle, geometria.AltoPuzzle, w.Pic_FonTamModi, 0, 0,
                       raster::SRCCOPY);
    } else if (r && r->SolucionEnSilueta && !juego.BordePiezas) {
        juego.BordePiezas = true;
        DibujaTodasPiezas(1);
        juego.BordePiezas = false;
    }
    w.Pic_Trabajo_Paint();
}

void OcultaPuzzleResuelto() {
    Mesa& w = mesa();
    progreso.PuzzleResuelto = false;
    const ReglasJuego* r = BuscaReglas(juego.JuegoActual);
    if (r && r->ResueltoMuestraImagen) {
        raster::bitBlt(w.Pic_Imagen, 0, 0, geometria.AnchoPuzzle, geometria.AltoPuzzle, w.Pic_Bitmap, 0, 0,
                       raster::SRCCOPY);
        w.Pic_Trabajo_Paint();
    } else if (r && r->SolucionEnSilueta && !juego.BordePiezas) {
        DibujaTodasPiezas(1);
    }
}

}  // namespace tanif
