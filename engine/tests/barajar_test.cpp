/*
 * Tests BarajaPiezas on prepared tables. Sliding boards are shuffled by slides, or by exchanges
 * when the board has no solution. Every game comes out with the clock at zero and the recorder
 * empty. Loose pieces land clear of the puzzle's edges and the panels, and pieces fall back to a
 * fixed place when every draw fails. The fixture's set of cells checks that no two tiles, nor a
 * tile and the hole, share a cell. One test checks the frame AjustaMarcoPiezaTriangular gives each
 * triangle.
 */
#include "engine/barajar.h"

#include <algorithm>
#include <set>

#include "engine/deslizantes_preparacion.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/sugerencias.h"
#include "engine/tarea.h"
#include "engine/tests/preparacion_apoyo.h"

namespace tanif {
namespace {

class Barajar : public prueba::ConTablero {
protected:
    // Cells of tiles and hole: a board is whole when they are all different.
    static std::set<int> Casillas() {
        // The hole's cell goes in first; a duplicate cell collapses in the set, so its size falls
        // below NumPiezas + 1.
        std::set<int> c{CalculaCasilla(geometria.HuecoX, geometria.HuecoY)};
        for (int n = 1; n <= geometria.NumPiezas; ++n) c.insert(CalculaCasilla(puzzle.Piezas[n].X, puzzle.Piezas[n].Y));
        return c;
    }
};

// On sides 3, 4 and 8 a solvable board gets four slides per tile: side 4 has 15 tiles, so 60
// slides and 59 runs of the hook.
TEST_F(Barajar, DeslizantesHacenCuatroVecesTantosDeslizamientosComoFichas) {
    for (int lado : {3, 4, 8}) {
        SCOPED_TRACE(lado);
        Deslizantes(lado, kCarasNumeros);
        PreparaJuego(true);
        ASSERT_TRUE(TieneSolucion());
        // Events run after every slide but the last; the slid tile is on top.
        int eventos = 0, anterior = 0;
        // Each run checks that the tile on top differs from the one before, so no slide is undone
        // at once, and that the shuffle is the running task.
        m.alDejarCorrer = [&] {
            ++eventos;
            EXPECT_NE(puzzle.OrdenPiezas[1], anterior) << "a slide undone at once";
            EXPECT_EQ(TareaActual(), Tarea::Barajado);
            anterior = puzzle.OrdenPiezas[1];
        };
        BarajaPiezas();
        EXPECT_EQ(eventos + 1, 4 * geometria.NumPiezas);
        EXPECT_TRUE(TieneSolucion());
        EXPECT_EQ(int(Casillas().size()), geometria.NumPiezas + 1);
        EXPECT_EQ(TareaActual(), Tarea::Ninguna);
        // Once the shuffle ends, the task is released and the table's pointer is back to the
        // default.
        EXPECT_EQ(m.Pic_Trabajo.mousePointer(), raster::kPointerDefault);
    }
}

// Exchanging the places of tiles 1 and 2 leaves the board without a solution; the hook must never
// run, and the result must be solvable with every cell distinct.
TEST_F(Barajar, TableroSinSolucionSeBarajaPorIntercambios) {
    Deslizantes(4, kCarasNumeros);
    PreparaJuego(true);
    std::swap(puzzle.Piezas[1].X, puzzle.Piezas[2].X);
    std::swap(puzzle.Piezas[1].Y, puzzle.Piezas[2].Y);
    ASSERT_FALSE(TieneSolucion());
    int eventos = 0;
    m.alDejarCorrer = [&] { ++eventos; };
    BarajaPiezas();
    EXPECT_EQ(eventos, 0);
    EXPECT_TRUE(TieneSolucion());
    EXPECT_EQ(int(Casillas().size()), geometria.NumPiezas + 1);
}

// For each game, whatever the clock, solved mark and recorder held, the shuffle must leave 0
// seconds, a running clock, an empty recorder and no solved mark.
TEST_F(Barajar, TrasBarajarElCronometroMarcaCeroYLaGrabadoraEstaVacia) {
    for (int j : {kPiezasMoviles, kPiezasDeslizantes, kTangram}) {
        SCOPED_TRACE(j);
        if (j == kPiezasMoviles) Moviles(0, 3), ImagenMoviles(300, 300);
        if (j == kPiezasDeslizantes) Deslizantes(3, kCarasLetras);
        if (j == kTangram) juego.JuegoActual = kTangram, juego.ModoTangram = ModoTangram::Diseno;
        PreparaJuego(true);
        progreso.SegundosJuego = 77;
        progreso.PuzzleResuelto = true;
        grabadora.PosGrabacion = 5;
        progreso.CronometroActivo = false;
        BarajaPiezas();
        EXPECT_EQ(progreso.SegundosJuego, 0);
        EXPECT_TRUE(progreso.CronometroActivo);
        EXPECT_EQ(grabadora.PosGrabacion, 0);
        EXPECT_FALSE(progreso.PuzzleResuelto);
        EXPECT_EQ(TareaActual(), Tarea::Ninguna);
    }
}

struct CasoMesa {
    int forma, ancho, alto, porLado;
    bool giro, info;
};

// For each shape and table size, each piece's box widened by the margins lies wholly on one side
// of the puzzle's right and bottom edges. The piece stays on the table. Its centre avoids the
// panel at the top right and, with the info window shown, the suggestion panel at the bottom left.
TEST_F(Barajar, NingunaPiezaCruzaLosBordesNiCaeEnLosPaneles) {
    const CasoMesa casos[] = {
        {0, 500, 375, 4, false, false}, {1, 635, 475, 5, true, true},  {2, 640, 480, 5, true, false},
        {3, 195, 200, 5, true, true},   {4, 400, 300, 4, false, true}, {7, 1000, 700, 6, true, true},
    };
    for (const CasoMesa& c : casos) {
        // The trace packs shape and width into one number: shape 3 at width 195 shows as 30195.
        SCOPED_TRACE(c.forma * 10000 + c.ancho);
        Moviles(c.forma, c.porLado);
        ImagenMoviles(c.ancho, c.alto);
        juego.GiroPiezas = c.giro;
        preferencias.VentanaInfo = c.info;
        MuestraSugerencia(0);
        PreparaJuego(true);
        const Geometria& g = geometria;
        std::set<int> giros;
        for (int n = 1; n <= g.NumPiezas; ++n) {
            const Pieza& p = puzzle.Piezas[n];
            const int x0 = p.X - g.MargenX, x1 = p.X + g.AnchoCasilla + g.MargenX;
            const int y0 = p.Y - g.MargenY, y1 = p.Y + g.AltoCasilla + g.MargenY;
            EXPECT_TRUE(x1 < g.AnchoPuzzle || x0 > g.AnchoPuzzle) << n;
            EXPECT_TRUE(y1 < g.AltoPuzzle || y0 > g.AltoPuzzle) << n;
            EXPECT_GE(p.X, 1);
            EXPECT_LE(p.X, m.Pic_Trabajo.width() - g.AnchoCasilla);
            const double cx = p.X + g.AnchoCasilla / 2.0, cy = p.Y + g.AltoCasilla / 2.0;
            EXPECT_FALSE(cx > m.Pic_Trabajo.width() - m.Pic_Botonera.width() && cy < m.Pic_Botonera.height()) << n;
            if (c.info) {
                EXPECT_FALSE(cx < m.Pic_Sugerencia.width() && cy > m.Pic_Sugerencia.top()) << n;
            }
            giros.insert(p.Giro);
        }
        // Turns are drawn at random: every one lies in 0..3 and, with a few
        // dozen pieces, more than one of them shows up (not all four, which a
        // fair draw misses now and then).
        EXPECT_GE(*giros.begin(), 0);
        // Without turns, every piece must keep turn 0.
        EXPECT_LE(*giros.rbegin(), c.giro ? 3 : 0);
        if (c.giro) {
            EXPECT_GT(giros.size(), 1u);
        }
    }
}

TEST_F(Barajar, SorteosAgotadosTomanElPrimerLugarLibre) {
    // Every draw gives X = 421, whose box 421..521 crosses x = 500.
    rt::ScopedRandom fijo(std::make_unique<rt::SequenceRandom>(std::vector<float>{0.6f}));
    Moviles(0, 5);
    ImagenMoviles(500, 375);
    juego.GiroPiezas = true;
    PreparaJuego(true);
    // With every draw failing, each piece takes (1, 1) and turn 0, even though turns are on.
    for (int n = 1; n <= geometria.NumPiezas; ++n) {
        EXPECT_EQ(puzzle.Piezas[n].X, 1);
        EXPECT_EQ(puzzle.Piezas[n].Y, 1);
        EXPECT_EQ(puzzle.Piezas[n].Giro, 0);
    }
}

// On a cell of shape 3 placed at (100, 50), the vertical halves are 20 wide, the left one from x
// 100 and the right one from 120. The horizontal halves are 20 high, the top one from y 50 and the
// bottom one from 70.
TEST_F(Barajar, MarcoDeTrianguloEsLaMitadQueCubre) {
    Moviles(3, 5);
    ImagenMoviles(195, 200);  // cells 39 x 40
    PreparaJuego(true);
    struct {
        int k, x, y, ancho, alto;
    } const casos[] = {
        {1, 120, 50, 20, 40},  // right triangle: the right half
        {2, 100, 70, 39, 20},  // bottom triangle: the lower half
        {3, 100, 50, 20, 40},  // left triangle
        {4, 100, 50, 39, 20},  // top triangle
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.k);
        Pieza& p = puzzle.Piezas[c.k];
        p.X = 100, p.Y = 50, p.Giro = 0;
        AjustaMarcoPiezaTriangular(c.k);
        EXPECT_EQ(traslado.MarcoPiezaX, c.x);
        EXPECT_EQ(traslado.MarcoPiezaY, c.y);
        EXPECT_EQ(traslado.MarcoPiezaAncho, c.ancho);
        EXPECT_EQ(traslado.MarcoPiezaAlto, c.alto);
    }
    // A quarter turn clockwise takes the right triangle to the bottom.
    puzzle.Piezas[1].Giro = 1;
    AjustaMarcoPiezaTriangular(1);
    // Turned, the right triangle gets the bottom triangle's frame: y 70 and height 20.
    EXPECT_EQ(traslado.MarcoPiezaY, 50 + 20);
    EXPECT_EQ(traslado.MarcoPiezaAlto, 20);
}

}  // namespace
}  // namespace tanif
