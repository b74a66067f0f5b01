// The drawing takes shortcuts (one-pass composition, rectangle tests, plain
// strip copies, the deal showing only each piece's box): for every shape the
// table and the back buffer must stay pixel for pixel what the plain way of
// drawing gives. That way is kept here as the reference.
#include <gtest/gtest.h>

#include <random>

#include "engine/barajar.h"
#include "engine/dibujo.h"
#include "engine/geometria.h"
#include "engine/pieza_imagen.h"
#include "engine/tablas.h"
#include "engine/tests/mesa_prueba.h"
#include "engine/tests/montaje.h"
#include "platform/raster/region.h"
#include "platform/runtime/random.h"

namespace tanif {
namespace {

using raster::Surface;

// An off-screen window that checks at every show that the visible table is
// the back buffer, as a show of the whole table would leave it.
class MesaQueCompara : public MesaFueraDePantalla {
public:
    int distintas = 0;
    void Pic_Trabajo_Paint() override {
        MesaFueraDePantalla::Pic_Trabajo_Paint();
        compara();
    }
    void Pic_Trabajo_PaintCaja(int X, int Y, int Ancho, int Alto) override {
        MesaFueraDePantalla::Pic_Trabajo_PaintCaja(X, Y, Ancho, Alto);
        compara();
    }

private:
    void compara() { distintas += Pic_Trabajo.image() != Pic_Imagen.image(); }
};

// --- the reference: four copies through the scratch surface, regions, and
// the whole table shown after every piece ---------------------------------------

// Every piece prepared from scratch, without the masks CortaPieza keeps.
void CortaPiezaRef(int P) {
    puzzle.Mascaras.clear();
    CortaPieza(P);
}

void ponCaja(raster::Region& r, int P) {
    const Pieza& p = puzzle.Piezas[P];
    const int x = p.X - geometria.MargenX, y = p.Y - geometria.MargenY;
    r.setRect(x, y, x + CalculaAnchoPieza(P, p.Giro, p.Volteo), y + CalculaAltoPieza(P, p.Giro, p.Volteo));
}

void DibujaPiezaRef(Surface& destino, int P) {
    Mesa& w = mesa();
    const int W = w.Pic_PiezaMascara.scaleWidth(), H = w.Pic_PiezaMascara.scaleHeight();
    Surface compuesta;
    compuesta.resize(W, H);
    const Pieza& p = puzzle.Piezas[P];
    const int x0 = p.X - geometria.MargenX, y0 = p.Y - geometria.MargenY;
    raster::bitBlt(compuesta, 0, 0, W, H, w.Pic_Imagen, x0, y0, raster::SRCCOPY);
    raster::bitBlt(compuesta, 0, 0, W, H, w.Pic_PiezaMascara, 0, 0, raster::SRCAND);
    raster::bitBlt(compuesta, 0, 0, W, H, w.Pic_PiezaImagen, 0, 0, raster::SRCINVERT);
    raster::bitBlt(destino, x0, y0, W, H, compuesta, 0, 0, raster::SRCCOPY);
}

void QuitaPiezaRef(int P) {
    Mesa& w = mesa();
    raster::Region caja, otra, comun;
    ponCaja(caja, P);
    const raster::Rect c = caja.bounds();
    raster::bitBlt(w.Pic_Imagen, c.left, c.top, c.width(), c.height(), w.Pic_Fondo, c.left, c.top, raster::SRCCOPY);
    w.Pic_Imagen.selectClip(&caja);
    for (int k = geometria.NumPiezas; k >= 1; --k) {
        const int Q = puzzle.OrdenPiezas[k];
        if (Q == P) continue;
        ponCaja(otra, Q);
        if (raster::combineRgn(comun, caja, otra, raster::RGN_AND) == raster::NULLREGION) continue;
        CortaPiezaRef(Q);
        DibujaPiezaRef(w.Pic_Imagen, Q);
    }
    w.Pic_Imagen.selectClip(nullptr);
}

void CogePiezaRef(int P) {
    CortaPiezaRef(P);
    DibujaPiezaRef(mesa().Pic_Trabajo, P);
    QuitaPiezaRef(P);
    CortaPiezaRef(P);
}

void ArrastraPiezaRef(int XAnterior, int YAnterior, int X, int Y, int P) {
    Mesa& w = mesa();
    Pieza& p = puzzle.Piezas[P];
    raster::Region antes, ahora, franja;
    ponCaja(antes, P);
    p.X += X - XAnterior;
    p.Y += Y - YAnterior;
    ponCaja(ahora, P);
    DibujaPiezaRef(w.Pic_Trabajo, P);
    raster::combineRgn(franja, antes, ahora, raster::RGN_DIFF);
    w.Pic_Trabajo.selectClip(&franja);
    const raster::Rect a = antes.bounds(), n = ahora.bounds();
    raster::bitBlt(w.Pic_Trabajo, a.left, a.top, n.width(), n.height(), w.Pic_Imagen, a.left, a.top, raster::SRCCOPY);
    w.Pic_Trabajo.selectClip(nullptr);
}

void DibujaTodasPiezasRef() {
    Mesa& w = mesa();
    w.Pic_Imagen.cls();
    for (int i = geometria.NumPiezas; i >= 1; --i) {
        const int P = puzzle.OrdenPiezas[i];
        CortaPiezaRef(P);
        DibujaPiezaRef(w.Pic_Imagen, P);
        w.Pic_Trabajo_Paint();
    }
}

// --- the test ---------------------------------------------------------------------

std::string Diferencia(const raster::Picture& a, const raster::Picture& b) {
    if (a.rect() != b.rect()) return "sizes differ";
    return prueba::DiferenciaEnArea(a, b, a.width(), a.height());
}

struct Fotos {
    std::vector<raster::Picture> mesa, imagen;
    void toma(const Mesa& m) {
        mesa.push_back(m.Pic_Trabajo.image());
        imagen.push_back(m.Pic_Imagen.image());
    }
};

// The game's generator from a fixed seed, which the shuffle's reseeding from
// the clock leaves alone: a new game that comes out the same every time.
class AzarSembrado : public rt::Random {
public:
    explicit AzarSembrado(unsigned semilla) : lcg_(semilla) {}
    float next() override { return lcg_.next(); }
    void randomize(double) override {}

private:
    rt::LcgRandom lcg_;
};

// A new game of shape `forma` from `semilla`, pieces turned, by the game's
// shuffle: by the product's drawing when `rapido`, else dealt again by the
// reference over the same pieces.
void JuegoNuevo(Mesa& m, int forma, unsigned semilla, bool rapido) {
    ReiniciaEstado();
    prueba::MontaPiezasMoviles(m, prueba::ImagenDePrueba(150, 114), forma, forma == 3 ? 2 : 3);
    juego.GiroPiezas = true;
    rt::ScopedRandom azar(std::make_unique<AzarSembrado>(semilla));
    BarajaPiezas();
    if (!rapido) DibujaTodasPiezasRef();
}

// The new game, then the piece in the middle of the stack lifted, dragged in
// three steps (the last one partly off the table's left edge) and dropped,
// the table and the back buffer taken after each.
Fotos Juega(Mesa& m, int forma, unsigned semilla, bool rapido) {
    JuegoNuevo(m, forma, semilla, rapido);
    Fotos f;
    f.toma(m);
    const int P = puzzle.OrdenPiezas[std::size_t(geometria.NumPiezas / 2 + 1)];
    SubePiezaAlFrente(BuscaPosicionOrden(P));
    const Pieza& p = puzzle.Piezas[P];
    (rapido ? CogePieza : CogePiezaRef)(P);
    f.toma(m);
    int x = p.X, y = p.Y;
    for (auto [dx, dy] : {std::pair{7, -5}, std::pair{-3, 11}, std::pair{-(p.X + 10), 0}}) {
        (rapido ? ArrastraPieza : ArrastraPiezaRef)(x, y, x + dx, y + dy, P);
        x += dx;
        y += dy;
        f.toma(m);
    }
    (rapido ? DibujaPieza : DibujaPiezaRef)(m.Pic_Imagen, P);
    f.toma(m);
    return f;
}

class Identidad : public ::testing::TestWithParam<int> {
protected:
    Identidad() { setMesa(&mesa_); }
    ~Identidad() override { setMesa(nullptr); }
    MesaQueCompara mesa_;
};

TEST_P(Identidad, LaMesaYLaImagenSonLasDelDibujoCompleto) {
    const int forma = GetParam();
    for (unsigned semilla : {1u, 2u, 3u}) {
        mesa_.distintas = 0;
        const Fotos rapido = Juega(mesa_, forma, semilla, true);
        EXPECT_EQ(mesa_.distintas, 0) << "a show left the table unlike the back buffer, seed " << semilla;
        const Fotos referencia = Juega(mesa_, forma, semilla, false);
        const char* momentos[] = {"new game", "lift", "first step", "second step", "third step", "drop"};
        for (std::size_t i = 0; i < referencia.mesa.size(); ++i) {
            EXPECT_EQ(Diferencia(rapido.mesa[i], referencia.mesa[i]), "")
                << "table after the " << momentos[i] << ", seed " << semilla;
            EXPECT_EQ(Diferencia(rapido.imagen[i], referencia.imagen[i]), "")
                << "back buffer after the " << momentos[i] << ", seed " << semilla;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TodasLasFormas, Identidad, ::testing::Range(0, 8));

}  // namespace
}  // namespace tanif
