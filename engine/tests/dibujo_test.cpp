#include "engine/dibujo.h"

#include <functional>
#include <random>
#include <utility>

#include "engine/geometria.h"
#include "engine/pieza_imagen.h"
#include "engine/tests/entorno.h"
#include "engine/tests/montaje.h"

namespace tanif {
namespace {

using Pasos = std::vector<std::pair<int, int>>;

TEST(Deslizamiento, PasosDeCatorcePixeles) {
    struct Caso {
        int x0, y0, x1, y1;
        Pasos pasos;
    };
    const Caso casos[] = {
        {100, 50, 130, 50, {{114, 50}, {128, 50}, {130, 50}}},
        {0, 0, 28, 70, {{14, 14}, {28, 28}, {28, 42}, {28, 56}, {28, 70}}},
        {50, 50, 50, 50, {}},
        {30, 100, 0, 90, {{16, 90}, {2, 90}, {0, 90}}},
    };
    for (const Caso& c : casos) EXPECT_EQ(PasosDesplazamiento(c.x0, c.y0, c.x1, c.y1), c.pasos) << c.x0 << "," << c.y0;
}

class Dibujo : public prueba::ConMesa {
protected:
    void SetUp() override {
        prueba::MontaPiezasMoviles(mesa_, prueba::ImagenDePrueba(180, 140), 2, 3);
        // Spread the pieces over the table so that they overlap in places.
        std::mt19937 azar(7);
        for (int P = 1; P <= geometria.NumPiezas; ++P) colocaAlAzar(P, azar);
        DibujaTodasPiezas(1);
    }
    void colocaAlAzar(int P, std::mt19937& azar) {
        Pieza& p = puzzle.Piezas[P];
        p.X = geometria.MargenX + int(azar() % 200);
        p.Y = geometria.MargenY + int(azar() % 150);
    }
    // The back buffer as a full redraw would leave it.
    raster::Picture redibujado() {
        const raster::Picture ahora = mesa_.Pic_Imagen.image();
        DibujaTodasPiezas(1);
        raster::Picture fresco = mesa_.Pic_Imagen.image();
        raster::bitBlt(mesa_.Pic_Imagen, 0, 0, ahora.width(), ahora.height(), ahora, 0, 0, raster::SRCCOPY);
        return fresco;
    }
    void levanta(int P) {
        SubePiezaAlFrente(BuscaPosicionOrden(P));
        CogePieza(P);
        xRaton_ = puzzle.Piezas[P].X;
        yRaton_ = puzzle.Piezas[P].Y;
    }
    void suelta(int P) { DibujaPieza(mesa_.Pic_Imagen, P); }
    // One drag step of the lifted piece P, the pointer moving by (dx, dy).
    void arrastra(int dx, int dy, int P) {
        ArrastraPieza(xRaton_, yRaton_, xRaton_ + dx, yRaton_ + dy, P);
        xRaton_ += dx;
        yRaton_ += dy;
    }
    // The pointer as the last lift or drag step left it.
    int xRaton_ = 0, yRaton_ = 0;
    // The visible table a lifted piece should give: the back buffer with the
    // piece composed on top.
    raster::Picture mesaConPiezaLevantada(int P) {
        raster::Surface& img = mesa_.Pic_Imagen;
        const raster::Picture guardada = img.image();
        DibujaPieza(img, P);
        raster::Picture esperada = img.image();
        raster::bitBlt(img, 0, 0, guardada.width(), guardada.height(), guardada, 0, 0, raster::SRCCOPY);
        return esperada;
    }
};

TEST_F(Dibujo, InvarianteDelBufferTrasSecuenciasAlAzar) {
    std::mt19937 azar(2024);
    for (int paso = 0; paso < 40; ++paso) {
        const int P = 1 + int(azar() % geometria.NumPiezas);
        switch (azar() % 3) {
        case 0: {  // lift, a few drag steps, drop
            levanta(P);
            for (int n = int(azar() % 4); n >= 0; --n) {
                const Pieza& p = puzzle.Piezas[P];
                const int dx = int(azar() % 31) - 15;
                const int dy = int(azar() % 31) - 15;
                if (p.X + dx < geometria.MargenX || p.Y + dy < geometria.MargenY) continue;
                arrastra(dx, dy, P);
                ASSERT_EQ(mesa_.Pic_Trabajo.image(), mesaConPiezaLevantada(P)) << "drag step " << paso;
            }
            suelta(P);
            break;
        }
        case 1: {  // erase, turn and put back on top
            SubePiezaAlFrente(BuscaPosicionOrden(P));
            QuitaPiezaDeImagen(P);
            puzzle.Piezas[P].Giro = (puzzle.Piezas[P].Giro + 1) % 4;
            CortaPieza(P);
            DibujaPieza(mesa_.Pic_Imagen, P);
            break;
        }
        default: {  // glide to a random place
            std::mt19937 lugar(azar());
            const Pieza antes = puzzle.Piezas[P];
            colocaAlAzar(P, lugar);
            const Pieza destino = puzzle.Piezas[P];
            puzzle.Piezas[P] = antes;
            SubePiezaAlFrente(BuscaPosicionOrden(P));
            DesplazaPiezaAnimada(antes.X, antes.Y, destino.X, destino.Y, P);
            EXPECT_EQ(puzzle.Piezas[P].X, destino.X);
            EXPECT_EQ(puzzle.Piezas[P].Y, destino.Y);
            break;
        }
        }
        mesa_.Pic_Trabajo_Paint();
        ASSERT_EQ(mesa_.Pic_Imagen.image(), redibujado()) << "after step " << paso;
    }
}

TEST_F(Dibujo, QuitarDejaLaMesaLimpiaBajoUnaPiezaAislada) {
    for (int P = 1; P <= geometria.NumPiezas; ++P) puzzle.Piezas[P].X += 1000;  // off the table
    Pieza& p = puzzle.Piezas[1];
    p.X = p.Y = 60;
    DibujaTodasPiezas(1);
    QuitaPiezaDeImagen(1);
    EXPECT_EQ(mesa_.Pic_Imagen.image(), mesa_.Pic_Fondo.image());
}

// Cutting the piece cut last again may keep the earlier cut; whatever
// changed in between, the piece surfaces end as a cut from scratch leaves them.
TEST_F(Dibujo, UnCorteRepetidoDejaLoQueUnCorteNuevo) {
    const int P = 2;
    const std::pair<const char*, std::function<void()>> cambios[] = {
        {"nada", [] {}},
        {"otro sitio", [] { puzzle.Piezas[P].X += 7; }},
        {"giro", [] { puzzle.Piezas[P].Giro = 1; }},
        {"otra casilla", [] { std::swap(puzzle.Piezas[P].XFinal, puzzle.Piezas[P + 1].XFinal); }},
        {"imagen", [this] { mesa_.Pic_Bitmap.filledBox(0, 0, 400, 300, 0x123456); }},
        {"colocadas", [] { modos.MostrandoColocadas = !modos.MostrandoColocadas; }},
        {"mascara tocada", [this] { mesa_.Pic_PiezaMascara.pset(2, 2, 0x00FF00); }},
        {"cara tocada", [this] { mesa_.Pic_PiezaImagen.cls(); }},
        {"otra pieza", [] { CortaPieza(P + 1); }},
    };
    for (const auto& [nombre, cambio] : cambios) {
        CortaPieza(P);
        cambio();
        CortaPieza(P);
        const raster::Picture mascara = mesa_.Pic_PiezaMascara.image(), cara = mesa_.Pic_PiezaImagen.image();
        puzzle.UltimoCorte.reset();
        CortaPieza(P);
        EXPECT_EQ(mascara, mesa_.Pic_PiezaMascara.image()) << nombre;
        EXPECT_EQ(cara, mesa_.Pic_PiezaImagen.image()) << nombre;
        EXPECT_EQ(puzzle.PiezaAux, puzzle.Piezas[P]) << nombre;
    }
}

TEST_F(Dibujo, ModoCeroPintaTrasCadaPieza) {
    mesa_.pinturas = 0;
    DibujaTodasPiezas(0);
    EXPECT_EQ(mesa_.pinturas, geometria.NumPiezas);
    mesa_.pinturas = 0;
    DibujaTodasPiezas(1);
    EXPECT_EQ(mesa_.pinturas, 1);
}

// Watches the visible table as the screen does: what each report names is
// copied to a screen picture.
struct Pantalla : raster::SurfaceObserver {
    explicit Pantalla(raster::Surface& mesa) : mesa(mesa), imagen(mesa.image()) { mesa.setObserver(this); }
    ~Pantalla() override { mesa.setObserver(nullptr); }
    void surfaceChanged(const raster::Surface&, const raster::Rect& r) override {
        informes.push_back(r);
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) imagen.setPixel(x, y, mesa.image().pixel(x, y));
    }
    void surfaceLayoutChanged(const raster::Surface&) override {}
    raster::Surface& mesa;
    raster::Picture imagen;
    std::vector<raster::Rect> informes;
};

// A drag step reaches the screen as one change: the new box and the strip of
// the old one it uncovered.
TEST_F(Dibujo, UnPasoDeArrastreEsUnSoloCambioEnPantalla) {
    const int P = 5;
    levanta(P);
    const Pieza& p = puzzle.Piezas[P];
    const raster::Rect antes = {p.X - geometria.MargenX, p.Y - geometria.MargenY,
                                p.X - geometria.MargenX + geometria.AnchoPieza,
                                p.Y - geometria.MargenY + geometria.AltoPieza};
    Pantalla pantalla(mesa_.Pic_Trabajo);
    arrastra(5, -3, P);
    ASSERT_EQ(pantalla.informes.size(), 1u);
    const raster::Rect ambas{antes.left, antes.top - 3, antes.right + 5, antes.bottom};
    EXPECT_EQ(pantalla.informes[0], ambas.intersected(mesa_.Pic_Trabajo.image().rect()));
    EXPECT_EQ(pantalla.imagen, mesa_.Pic_Trabajo.image());
}

// A deal shows the table far fewer times than it draws pieces, and the
// screen ends with the whole table as drawn.
TEST_F(Dibujo, ElRepartoLlegaEnteroAPantallaConMenosCambiosQuePiezas) {
    raster::bitBlt(mesa_.Pic_Trabajo, 0, 0, mesa_.Pic_Trabajo.scaleWidth(), mesa_.Pic_Trabajo.scaleHeight(),
                   mesa_.Pic_Fondo, 0, 0, raster::SRCCOPY);
    Pantalla pantalla(mesa_.Pic_Trabajo);
    DibujaTodasPiezas(0);
    EXPECT_LT(int(pantalla.informes.size()), geometria.NumPiezas);
    EXPECT_EQ(pantalla.imagen, mesa_.Pic_Imagen.image());
}

// A piece count ahead of the stacking order (a game kind changed before its
// pieces were made) draws every piece the order holds, and only those.
TEST_F(Dibujo, RedibujoConMasPiezasQueOrdenSeLimitaAlOrden) {
    const int enOrden = int(puzzle.OrdenPiezas.size()) - 1;
    const raster::Picture completo = mesa_.Pic_Imagen.image();
    geometria.NumPiezas = enOrden + 5;
    mesa_.pinturas = 0;
    DibujaTodasPiezas(0);
    EXPECT_EQ(mesa_.pinturas, enOrden);
    EXPECT_EQ(mesa_.Pic_Imagen.image(), completo);
}

TEST_F(Dibujo, PuzzleResueltoMuestraLaImagenSinCortes) {
    const Geometria& g = geometria;
    MuestraPuzzleResuelto();
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_EQ(
        prueba::DiferenciaEnArea(mesa_.Pic_Imagen.image(), mesa_.Pic_FonTamModi.image(), g.AnchoPuzzle, g.AltoPuzzle),
        "");
    OcultaPuzzleResuelto();
    EXPECT_FALSE(progreso.PuzzleResuelto);
    EXPECT_EQ(prueba::DiferenciaEnArea(mesa_.Pic_Imagen.image(), mesa_.Pic_Bitmap.image(), g.AnchoPuzzle, g.AltoPuzzle),
              "");
    EXPECT_EQ(mesa_.Pic_Trabajo.image(), mesa_.Pic_Imagen.image());
}

}  // namespace
}  // namespace tanif
