#include "engine/cortes.h"

#include <algorithm>

#include "engine/plantillas.h"

#include "engine/pieza_imagen.h"
#include "engine/tests/entorno.h"
#include "engine/tests/montaje.h"

namespace tanif {
namespace {

using prueba::ConMesa;

class Cortes : public ConMesa {
protected:
    // One cell of W x H drawn on a fresh surface.
    void dibujaCelda(int forma, int W, int H) {
        juego.FormaPiezas = forma;
        juego.PiezasPorLado = 1;
        geometria.AnchoCasilla = W;
        geometria.AltoCasilla = H;
        geometria.AnchoPuzzle = W;
        geometria.AltoPuzzle = H;
        lienzo_.resize(W, H);
        lienzo_.setForeColor(0);
        lienzo_.cls();
        DibujaCortesPiezas(lienzo_);
    }
    raster::Surface lienzo_{1, 1};
};

TEST_F(Cortes, TamanosDeLasFiguras) {
    struct Caso {
        int forma, W, H, radioH, radioV;
        float aspectoH, aspectoV;
    };
    const Caso casos[] = {
        {4, 25, 25, 8, 0, 0, 0},  {6, 25, 25, 9, 0, 8.75f / 9, 0},   {7, 25, 25, 9, 9, 2.0f, 0.5f},
        {4, 60, 40, 14, 0, 0, 0}, {6, 60, 40, 21, 0, 14.0f / 21, 0}, {6, 40, 60, 21, 0, 21 / 14.0f, 0},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.forma << " " << c.W << "x" << c.H);
        geometria.RadioHorizontal = geometria.RadioVertical = 0;
        geometria.AspectoHorizontal = geometria.AspectoVertical = 0;
        dibujaCelda(c.forma, c.W, c.H);
        EXPECT_EQ(geometria.RadioHorizontal, c.radioH);
        EXPECT_EQ(geometria.RadioVertical, c.radioV);
        EXPECT_FLOAT_EQ(geometria.AspectoHorizontal, c.aspectoH);
        EXPECT_FLOAT_EQ(geometria.AspectoVertical, c.aspectoV);
    }
}

TEST_F(Cortes, RectangulosEnRectangulos47x52) {
    dibujaCelda(5, 47, 52);
    EXPECT_EQ(geometria.MargenFiguraX, 9);
    EXPECT_EQ(geometria.MargenFiguraY, 10);
    // Corners of the two inner boxes, one pixel apart; inside them nothing.
    for (auto [x, y] : {std::pair{9, 10}, {37, 41}, {8, 9}, {38, 42}, {0, 0}, {46, 51}})
        EXPECT_EQ(lienzo_.point(x, y), 0u) << x << "," << y;
    EXPECT_EQ(lienzo_.point(10, 11), 0xFFFFFFu);
    EXPECT_EQ(lienzo_.point(7, 8), 0xFFFFFFu);
}

TEST_F(Cortes, FormaDesconocidaNoHaceNada) {
    dibujaCelda(4, 25, 25);
    const Geometria antes = geometria;
    dibujaCelda(8, 25, 25);
    EXPECT_EQ(geometria.RadioHorizontal, antes.RadioHorizontal);
    EXPECT_EQ(lienzo_.image(), raster::Picture(25, 25, 0xFFFFFF));
}

// "Curvados" keeps its aspects 0.3 and 3 on every cell a game can give it (up
// to about 2.5 : 1 either way); only longer cells get flatter sides.
TEST_F(Cortes, CurvadosAspectosSegunLaCelda) {
    struct Caso {
        int W, H;
        bool normales;
    };
    const Caso casos[] = {{127, 95, true}, {25, 25, true},   {25, 63, true},   {63, 25, true},
                          {59, 25, true},  {41, 119, false}, {121, 37, false}, {341, 79, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.W << "x" << c.H);
        dibujaCelda(1, c.W, c.H);
        const float aH = geometria.AspectoHorizontal, aV = geometria.AspectoVertical;
        EXPECT_EQ(c.normales, aH == 0.3f && aV == 3.0f);
        // Two opposite inward sides leave at least three pixels between them.
        EXPECT_LE(aH * (c.W - 1), c.H - 1 - 3 + 1e-3);
        EXPECT_LE((c.H - 1) / aV, c.W - 1 - 3 + 1e-3);
    }
}

// The cut picture, the pieces and the assembled table of one puzzle.
class Piezas : public ConMesa {
protected:
    void monta(int forma, int porLado, int ancho = 150, int alto = 110, int zoom = 100) {
        prueba::MontaPiezasMoviles(mesa_, prueba::ImagenDePrueba(ancho, alto), forma, porLado, zoom);
    }
    // Mask pixel (x, y) of piece k, relative to its cell.
    bool negro(int x, int y) { return mesa_.Pic_PiezaMascara.point(x + geometria.MargenX, y + geometria.MargenY) == 0; }
    // Pixels outside the puzzle area that differ from the clean table.
    int fueraDelArea(const raster::Picture& limpia) {
        int n = 0;
        for (int y = 0; y < limpia.height(); ++y)
            for (int x = 0; x < limpia.width(); ++x)
                if ((x >= geometria.AnchoPuzzle || y >= geometria.AltoPuzzle) &&
                    limpia.pixel(x, y) != mesa_.Pic_Imagen.image().pixel(x, y))
                    ++n;
        return n;
    }
    // The piece of every pixel of the puzzle area, from every piece's mask:
    // 0 where none covers it, -1 where two do; also counts the mask pixels
    // that lie outside the area.
    std::vector<int> duenos(int& fuera) {
        const Geometria& g = geometria;
        std::vector<int> dueno(size_t(g.AnchoPuzzle) * g.AltoPuzzle, 0);
        fuera = 0;
        for (int k = 1; k <= g.NumPiezas; ++k) {
            CortaPieza(k);
            const raster::Picture& m = mesa_.Pic_PiezaMascara.image();
            const Pieza& p = puzzle.Piezas[k];
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x) {
                    if (m.pixel(x, y) != 0) continue;
                    const int px = p.XFinal - g.MargenX + x, py = p.YFinal - g.MargenY + y;
                    if (px < 0 || py < 0 || px >= g.AnchoPuzzle || py >= g.AltoPuzzle) {
                        ++fuera;
                        continue;
                    }
                    int& d = dueno[size_t(py) * g.AnchoPuzzle + px];
                    d = d == 0 ? k : -1;
                }
        }
        return dueno;
    }
    std::vector<bool> mascaraDe(int k) {
        CortaPieza(k);
        std::vector<bool> m;
        for (int y = 0; y < geometria.AltoCasilla; ++y)
            for (int x = 0; x < geometria.AnchoCasilla; ++x) m.push_back(negro(x, y));
        return m;
    }
};

TEST_F(Piezas, FiguraYMarcoSonComplementarios) {
    for (int forma = 4; forma <= 7; ++forma)
        for (int porLado : {2, 5}) {
            SCOPED_TRACE(::testing::Message() << "forma " << forma << " por lado " << porLado);
            monta(forma, porLado);
            for (int celda = 0; celda < porLado * porLado; celda += 3) {
                const auto figura = mascaraDe(2 * celda + 1), marco = mascaraDe(2 * celda + 2);
                int figuraNegra = 0;
                for (size_t i = 0; i < figura.size(); ++i) {
                    ASSERT_NE(figura[i], marco[i]) << "pixel " << i;
                    figuraNegra += figura[i];
                }
                EXPECT_GT(figuraNegra, 0);
            }
        }
}

TEST_F(Piezas, CuatroTriangulosPorCelda) {
    monta(3, 3);
    const int W = geometria.AnchoCasilla, H = geometria.AltoCasilla;
    ASSERT_EQ(W % 2, 1);
    ASSERT_EQ(H % 2, 0);
    // Piece 1 right, 2 bottom, 3 left, 4 top; corners as the base lines give them.
    struct Caso {
        int k, x, y;
    };
    const Caso casos[] = {{1, W - 1, 0}, {1, W - 2, H / 2}, {2, 0, H - 1}, {2, W - 1, H - 1},          {3, 0, 0},
                          {3, 1, H / 2}, {4, 1, 0},         {4, W - 2, 0}, {4, (W - 1) / 2, H / 2 - 2}};
    for (const Caso& c : casos) {
        CortaPieza(c.k);
        EXPECT_TRUE(negro(c.x, c.y)) << c.k << " at " << c.x << "," << c.y;
    }
    CortaPieza(4);
    EXPECT_FALSE(negro(0, 0));
    EXPECT_FALSE(negro(W - 1, 0));
}

TEST_F(Piezas, EsquinaConLadosRectosYMargenesBlancos) {
    for (int forma : {1, 2}) {
        monta(forma, 4, 200, 160);
        const Geometria& g = geometria;
        CortaPieza(1);
        const raster::Surface& m = mesa_.Pic_PiezaMascara;
        for (int y = 0; y < g.AltoPieza; ++y)
            for (int x = 0; x < g.AnchoPieza; ++x)
                if (x < g.MargenX || y < g.MargenY) {
                    ASSERT_NE(m.point(x, y), 0u) << forma << ":" << x << "," << y;
                }
        for (int y = g.MargenY; y < g.MargenY + g.AltoCasilla - g.AltoCasilla / 4; ++y)
            EXPECT_EQ(m.point(g.MargenX, y), 0u) << forma << " left side at " << y;
        for (int x = g.MargenX; x < g.MargenX + g.AnchoCasilla - g.AnchoCasilla / 4; ++x)
            EXPECT_EQ(m.point(x, g.MargenY), 0u) << forma << " top side at " << x;
    }
}

TEST_F(Piezas, InteriorEsUnaPlantillaYLasVecinasDifieren) {
    for (int forma : {1, 2}) {
        monta(forma, 4, 200, 160);
        const int AP = geometria.AnchoPieza, HP = geometria.AltoPieza;
        const raster::Surface& t = mesa_.Pic_Temporal;
        for (int k : {6, 7}) {  // cells (1, 1) and (2, 1)
            CortaPieza(k);
            const int P = k == 6 ? 0 : AP;
            for (int y = 0; y < HP; ++y)
                for (int x = 0; x < AP; ++x)
                    ASSERT_EQ(mesa_.Pic_PiezaMascara.point(x, y), t.point(P + x, y)) << forma << " " << k;
        }
    }
}

TEST_F(Piezas, GiroDejaLaCajaTranspuesta) {
    monta(1, 3);
    puzzle.Piezas[2].Giro = 1;
    CortaPieza(2);
    EXPECT_EQ(mesa_.Pic_PiezaMascara.scaleWidth(), geometria.AltoPieza);
    EXPECT_EQ(mesa_.Pic_PiezaImagen.scaleHeight(), geometria.AnchoPieza);
    EXPECT_EQ(puzzle.PiezaAux.Giro, 1);
}

TEST_F(Piezas, ImagenNegraFueraDeLaMascara) {
    for (int forma = 0; forma <= 7; ++forma) {
        monta(forma, 3);
        for (int k = 1; k <= geometria.NumPiezas; k += 2) {
            CortaPieza(k);
            const auto& m = mesa_.Pic_PiezaMascara.image();
            const auto& img = mesa_.Pic_PiezaImagen.image();
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x)
                    if (m.pixel(x, y) != 0) {
                        ASSERT_EQ(img.pixel(x, y), 0u) << forma << " " << k;
                    }
        }
    }
}

TEST_F(Piezas, ConLasColocadasLaCaraVieneDePiezaColor) {
    monta(0, 2);
    mesa_.Pic_PiezaColor.resize(geometria.AnchoPuzzle, geometria.AltoPuzzle);
    mesa_.Pic_PiezaColor.setBackColor(0x123456);
    modos.MostrandoColocadas = true;
    CortaPieza(4);
    EXPECT_EQ(mesa_.Pic_PiezaImagen.point(3, 3), 0x123456u);
    modos.MostrandoColocadas = false;
    CortaPieza(4);
    EXPECT_EQ(mesa_.Pic_PiezaImagen.point(3, 3),
              mesa_.Pic_Bitmap.point(geometria.AnchoCasilla + 3, geometria.AltoCasilla + 3));
}

// The masks tile the puzzle: every piece drawn at its place gives back the
// cut picture, with no gap showing the table and nothing outside the area.
TEST_F(Piezas, EnsambladoIgualAlDibujoCortado) {
    struct Tamano {
        int ancho, alto, porLado, zoom;
    };
    const Tamano tamanos[] = {
        {150, 110, 2, 100}, {200, 160, 3, 100}, {333, 240, 5, 75}, {320, 300, 7, 100}, {640, 480, 20, 100}};
    for (int forma = 0; forma <= 7; ++forma)
        for (const Tamano& t : tamanos) {
            SCOPED_TRACE(::testing::Message()
                         << "forma " << forma << " " << t.ancho << "x" << t.alto << " por lado " << t.porLado);
            monta(forma, t.porLado, t.ancho, t.alto, t.zoom);
            const raster::Picture limpia = mesa_.Pic_Imagen.image();
            prueba::Ensambla(mesa_);
            const Geometria& g = geometria;
            EXPECT_EQ(prueba::DiferenciaEnArea(mesa_.Pic_Imagen.image(), mesa_.Pic_Bitmap.image(), g.AnchoPuzzle,
                                               g.AltoPuzzle),
                      "");
            EXPECT_EQ(fueraDelArea(limpia), 0);
        }
}

// "Curvados" on cells far from square: opposite sides that curve into the
// piece are made flatter so that they keep apart, and the pieces still tile
// the puzzle, each one whole around its cell's centre.
TEST_F(Piezas, CurvadosEnCeldasAlargadas) {
    struct Caso {
        int ancho, alto, porLado, W, H;
    };
    const Caso casos[] = {{123, 357, 3, 41, 119}, {363, 111, 3, 121, 37},  {1023, 240, 3, 341, 79},
                          {240, 768, 3, 79, 255}, {800, 240, 2, 399, 119}, {800, 240, 6, 133, 39},
                          {100, 404, 4, 25, 101}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.ancho << "x" << c.alto << " por lado " << c.porLado);
        monta(1, c.porLado, c.ancho, c.alto);
        const Geometria& g = geometria;
        ASSERT_EQ(g.AnchoCasilla, c.W);
        ASSERT_EQ(g.AltoCasilla, c.H);
        const raster::Picture limpia = mesa_.Pic_Imagen.image();
        for (int k = 1; k <= g.NumPiezas; ++k) {
            CortaPieza(k);
            EXPECT_TRUE(negro((c.W - 1) / 2, (c.H - 1) / 2)) << "piece " << k;
        }
        prueba::Ensambla(mesa_);
        EXPECT_EQ(
            prueba::DiferenciaEnArea(mesa_.Pic_Imagen.image(), mesa_.Pic_Bitmap.image(), g.AnchoPuzzle, g.AltoPuzzle),
            "");
        EXPECT_EQ(fueraDelArea(limpia), 0);
    }
}

// The longest one-pixel-wide thread of a mask: its black pixels that lie in
// no 2 x 2 block of black pixels, grouped by 8-connection, the largest group.
int hiloMasLargo(const raster::Picture& m) {
    auto negro = [&](int x, int y) {
        return x >= 0 && y >= 0 && x < m.width() && y < m.height() && m.pixel(x, y) == 0;
    };
    auto enBloque = [&](int x, int y) {
        for (int dy : {-1, 0})
            for (int dx : {-1, 0})
                if (negro(x + dx, y + dy) && negro(x + dx + 1, y + dy) && negro(x + dx, y + dy + 1) &&
                    negro(x + dx + 1, y + dy + 1))
                    return true;
        return false;
    };
    std::vector<uint8_t> hilo(size_t(m.width()) * m.height(), 0);
    for (int y = 0; y < m.height(); ++y)
        for (int x = 0; x < m.width(); ++x) hilo[size_t(y) * m.width() + x] = negro(x, y) && !enBloque(x, y);
    int mayor = 0;
    for (size_t i = 0; i < hilo.size(); ++i) {
        if (!hilo[i]) continue;
        int n = 0;
        std::vector<size_t> pendientes{i};
        hilo[i] = 0;
        while (!pendientes.empty()) {
            const int x = int(pendientes.back() % m.width()), y = int(pendientes.back() / m.width());
            pendientes.pop_back();
            ++n;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= m.width() || ny >= m.height()) continue;
                    const size_t j = size_t(ny) * m.width() + nx;
                    if (hilo[j]) hilo[j] = 0, pendientes.push_back(j);
                }
        }
        mayor = std::max(mayor, n);
    }
    return mayor;
}

// "Curvados": a piece ends at its corners. A side that curves into the piece
// leaves nothing of it beyond that side's line (the first kind keeps to the
// rows of its cell, the second to its columns), and no one-pixel thread hangs
// off an interior piece, whose corners are right angles where two arcs meet.
// (An outer corner is a point: there a straight side meets an arc tangent to
// it, and the piece tapers to one pixel.)
TEST_F(Piezas, CurvadosSinHilosEnLasEsquinas) {
    struct Caso {
        int ancho, alto, porLado;
    };
    const Caso casos[] = {{636, 476, 4}, {320, 240, 20}, {200, 160, 3}, {640, 480, 7}, {500, 700, 5}, {1024, 768, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message() << c.ancho << "x" << c.alto << " por lado " << c.porLado);
        monta(1, c.porLado, c.ancho, c.alto);
        const Geometria& g = geometria;
        const int n = c.porLado;
        for (int k = 1; k <= g.NumPiezas; ++k) {
            const int columna = (k - 1) % n, fila = (k - 1) / n;
            const bool primera = columna % 2 == fila % 2;
            CortaPieza(k);
            const raster::Picture& m = mesa_.Pic_PiezaMascara.image();
            for (int y = 0; y < m.height(); ++y)
                for (int x = 0; x < m.width(); ++x) {
                    const bool fuera = primera ? y < g.MargenY || y >= g.MargenY + g.AltoCasilla
                                               : x < g.MargenX || x >= g.MargenX + g.AnchoCasilla;
                    ASSERT_FALSE(fuera && m.pixel(x, y) == 0) << "piece " << k << " at " << x << "," << y;
                }
            if (columna > 0 && fila > 0 && columna < n - 1 && fila < n - 1) {
                EXPECT_LE(hiloMasLargo(m), 2) << "piece " << k;
            }
        }
    }
}

// "Irregulares": the masks of all pieces partition the puzzle area, every
// pixel in exactly one piece, over the range of cells a game produces (16 x 12
// up to 341 x 256, portrait and wide pictures), also with margins wide enough
// that no knob spills and the templates are not corrected.
TEST_F(Piezas, IrregularesParticionanElPuzzle) {
    struct Caso {
        int ancho, alto, porLado, margenExtra;
    };
    const Caso casos[] = {{320, 240, 20, 0}, {640, 480, 20, 0}, {1024, 768, 3, 0}, {1023, 767, 11, 0},
                          {800, 600, 13, 0}, {333, 250, 7, 0},  {500, 700, 4, 0},  {1000, 500, 9, 0},
                          {640, 480, 5, 3},  {400, 400, 6, 1}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(::testing::Message()
                     << c.ancho << "x" << c.alto << " por lado " << c.porLado << " margen +" << c.margenExtra);
        monta(2, c.porLado, c.ancho, c.alto);
        if (c.margenExtra) {
            Geometria& g = geometria;
            g.MargenX += c.margenExtra, g.MargenY += c.margenExtra;
            g.AnchoPieza += 2 * c.margenExtra, g.AltoPieza += 2 * c.margenExtra;
            DibujaPlantillasPiezas();
            EXPECT_EQ(g.CorreccionX + g.CorreccionY, 0);
        }
        int fuera = 0;
        const std::vector<int> dueno = duenos(fuera);
        EXPECT_EQ(std::count(dueno.begin(), dueno.end(), 0), 0) << "uncovered pixels";
        EXPECT_EQ(std::count(dueno.begin(), dueno.end(), -1), 0) << "pixels in two pieces";
        EXPECT_EQ(fuera, 0);
    }
}

// "Irregulares": the cut lines are exactly the pixels beside another piece
// (two pixels between pieces) and the frame around the puzzle.
TEST_F(Piezas, IrregularesCortesSiguenLasMascaras) {
    for (int porLado : {3, 8}) {
        prueba::MontaPiezasMoviles(mesa_, raster::Picture(400, 300, 0xFFFFFF), 2, porLado);
        const Geometria& g = geometria;
        const int ancho = g.AnchoPuzzle, alto = g.AltoPuzzle;
        int fuera = 0;
        const std::vector<int> dueno = duenos(fuera);
        auto de = [&](int x, int y) { return dueno[size_t(y) * ancho + x]; };
        for (int y = 0; y < alto; ++y)
            for (int x = 0; x < ancho; ++x) {
                const int k = de(x, y);
                const bool borde = x == 0 || y == 0 || x == ancho - 1 || y == alto - 1 || de(x - 1, y) != k ||
                                   de(x + 1, y) != k || de(x, y - 1) != k || de(x, y + 1) != k;
                ASSERT_EQ(mesa_.Pic_Bitmap.point(x, y) == prueba::kColorCortes, borde)
                    << porLado << " at " << x << "," << y;
            }
    }
}

}  // namespace
}  // namespace tanif
