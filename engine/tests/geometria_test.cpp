/*
 * Checks the puzzle geometry for each game: cell and board sizes, piece counts and origins for
 * moving pieces, sliding tiles and the Tangram, as well as the stacking order and the in-place
 * rules. Each test writes its inputs straight into the shared juego and geometria state, then
 * calls CalculaGeometriaPuzzle or the order and placement functions. The expected numbers
 * therefore double as worked examples of each computation.
 */
#include "engine/geometria.h"

#include "engine/reglas.h"
#include "engine/tests/entorno.h"

namespace tanif {
namespace {

using prueba::ConMesa;

class Geometria21 : public ConMesa {
protected:
    void calcula(int ancho, int alto, int zoom, int forma, int porLado, int porCelda) {
        juego.JuegoActual = kPiezasMoviles;
        geometria.AnchoImagenReal = ancho;
        geometria.AltoImagenReal = alto;
        juego.ZoomImagen = zoom;
        juego.FormaPiezas = forma;
        juego.PiezasPorLado = porLado;
        // Stops the helper before it computes anything if the shape table's pieces per cell differ
        // from the case, so a wrong case is not mistaken for a wrong geometry.
        ASSERT_EQ(Forma().PiezasPorCelda, porCelda);
        CalculaGeometriaPuzzle();
    }
};

TEST_F(Geometria21, CeldasPuzzleYPiezasPorForma) {
    struct Caso {
        int forma, porCelda, ancho, alto, anchoPuzzle, altoPuzzle, piezas;
    };
    // Cells are the picture divided by five: 640 by 480 gives 128 by 96. The board is the cell
    // times five, so shapes 1 and 3, with 127 or 95, give 635 or 475 and trim the rest. Pieces are
    // 25 cells times the shape's pieces per cell: 100 for four, 50 for two.
    const Caso casos[] = {{0, 1, 128, 96, 640, 480, 25},
                          {1, 1, 127, 95, 635, 475, 25},
                          {3, 4, 127, 96, 635, 480, 100},
                          {4, 2, 128, 96, 640, 480, 50}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.forma);
        calcula(640, 480, 100, c.forma, 5, c.porCelda);
        EXPECT_EQ(geometria.AnchoCasilla, c.ancho);
        EXPECT_EQ(geometria.AltoCasilla, c.alto);
        EXPECT_EQ(geometria.AnchoPuzzle, c.anchoPuzzle);
        EXPECT_EQ(geometria.AltoPuzzle, c.altoPuzzle);
        EXPECT_EQ(geometria.NumPiezas, c.piezas);
        EXPECT_EQ(geometria.OrigenX, 0);
        EXPECT_EQ(geometria.OrigenY, 0);
    }
}

TEST_F(Geometria21, ZoomTomaLaParteEnteraAntesDeDividir) {
    calcula(333, 200, 75, 0, 4, 1);  // 249.75 -> 249 -> 62
    EXPECT_EQ(geometria.AnchoCasilla, 62);
}

TEST_F(Geometria21, CeroPiezasPorLadoNoAsignaLasDivisiones) {
    geometria.AnchoCasilla = 11;
    geometria.AltoCasilla = 12;
    // With no pieces per side nothing is divided: the preset cell sizes 11 and 12 must survive and
    // the piece count stays zero.
    calcula(640, 480, 100, 0, 0, 1);
    EXPECT_EQ(geometria.AnchoCasilla, 11);
    EXPECT_EQ(geometria.AltoCasilla, 12);
    EXPECT_EQ(geometria.NumPiezas, 0);
}

TEST_F(Geometria21, CajaGiradaIntercambiaLados) {
    juego.JuegoActual = kPiezasMoviles;
    geometria.AnchoPieza = 159;
    geometria.AltoPieza = 139;
    // Even turns keep the 159 by 139 box; turns 1 and 3 swap it to 139 by 159.
    for (int giro = 0; giro < 4; ++giro) {
        const bool derecha = giro % 2 == 0;
        EXPECT_EQ(CalculaAnchoPieza(1, giro, 0), derecha ? 159 : 139);
        EXPECT_EQ(CalculaAltoPieza(1, giro, 0), derecha ? 139 : 159);
    }
}

TEST_F(ConMesa, Deslizantes600DeAlto) {
    struct Caso {
        int porLado, casilla, tablero, origenY;
    };
    // The screen is 600 high and the button column starts at x 700. Each board is square, porLado
    // times the cell (3 gives 107 and 321), holds one tile fewer than its cells to leave the hole,
    // and is centred in the 700 pixels left of the buttons: (700 - 321) / 2 = 189.
    const Caso casos[] = {{3, 107, 321, 107}, {8, 54, 432, 51}, {4, 89, 356, 89}};
    juego.JuegoActual = kPiezasDeslizantes;
    geometria.AltoPantalla = 600;
    mesa_.Pic_Botonera.setLeft(700);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.porLado);
        juego.PiezasPorLado = c.porLado;
        CalculaGeometriaPuzzle();
        EXPECT_EQ(geometria.NumPiezas, c.porLado * c.porLado - 1);
        EXPECT_EQ(geometria.AltoCasilla, c.casilla);
        EXPECT_EQ(geometria.AnchoCasilla, c.casilla);
        EXPECT_EQ(geometria.AnchoPuzzle, c.tablero);
        EXPECT_EQ(geometria.OrigenY, c.origenY);
        EXPECT_EQ(geometria.OrigenX, (700 - c.tablero) / 2);
    }
}

TEST_F(ConMesa, TangramOrigenYModoDiseno) {
    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Diseno;
    for (auto [ancho, origen] : {std::pair{800, 20}, {1024, 25}}) {
        geometria.AnchoPantalla = ancho;
        geometria.AltoPantalla = ancho * 3 / 4;
        CalculaGeometriaPuzzle();
        EXPECT_EQ(geometria.OrigenX, origen);
        EXPECT_EQ(geometria.OrigenY, origen);
        EXPECT_EQ(geometria.AnchoPuzzle, ancho);
        EXPECT_EQ(geometria.AltoPuzzle, ancho * 3 / 4);
    }
    EXPECT_EQ(geometria.NumPiezas, 7);
    // Index 0 is unused because pieces are numbered 1 to 7. For pieces 1 to 6 the side is about
    // the width times the square root of two: 125 gives 177, 89 gives 125, 63 gives 89.
    const int ancho[8] = {0, 125, 125, 89, 63, 63, 63, 132}, alto[8] = {0, 125, 125, 89, 63, 63, 63, 44};
    const int lado[8] = {0, 177, 177, 125, 89, 89, 89, 63};
    for (int p = 1; p <= 7; ++p) {
        EXPECT_EQ(geometria.AnchoTangram[p], ancho[p]) << p;
        EXPECT_EQ(geometria.AltoTangram[p], alto[p]) << p;
        EXPECT_EQ(geometria.LadoTangram[p], lado[p]) << p;
    }
}

TEST_F(ConMesa, TangramResolverMideLaFigura) {
    juego.JuegoActual = kTangram;
    juego.ModoTangram = ModoTangram::Resolucion;
    geometria.AnchoPantalla = 800;
    puzzle.Piezas.assign(8, Pieza{});
    // Every final place is at (100, 100), and the test expects the size to be counted from that
    // shared start, giving 177 by 89 here.
    for (int p = 1; p <= 7; ++p) puzzle.Piezas[p].XFinal = puzzle.Piezas[p].YFinal = 100;
    CalculaGeometriaPuzzle();
    EXPECT_EQ(geometria.AnchoPuzzle, 278 - 100 - 1);
    EXPECT_EQ(geometria.AltoPuzzle, 190 - 100 - 1);
}

class Orden : public ConMesa {
protected:
    void SetUp() override {
        geometria.NumPiezas = 5;
        // Position 0 holds 0 and is not a stacking slot; positions 1 to 5 hold pieces 1 to 5, with
        // position 1 at the front.
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5};
    }
};

TEST_F(Orden, SubirLaPrimeraNoCambiaNada) {
    SubePiezaAlFrente(1);
    EXPECT_EQ(puzzle.OrdenPiezas, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Orden, SubirLaUltimaBajaLasDemas) {
    SubePiezaAlFrente(5);
    EXPECT_EQ(puzzle.OrdenPiezas, (std::vector<int>{0, 5, 1, 2, 3, 4}));
    // The argument is a position, not a piece: after the first call position 3 holds piece 2, so
    // piece 2 comes to the front.
    SubePiezaAlFrente(3);
    EXPECT_EQ(puzzle.OrdenPiezas, (std::vector<int>{0, 2, 5, 1, 3, 4}));
}

TEST_F(Orden, BuscaPosicion) {
    puzzle.OrdenPiezas = {0, 3, 1, 5, 2, 4};
    EXPECT_EQ(BuscaPosicionOrden(5), 3);
    EXPECT_EQ(BuscaPosicionOrden(0), 0);
    // 0 is the answer both for the placeholder entry and for a piece missing from the order, such
    // as 6.
    EXPECT_EQ(BuscaPosicionOrden(6), 0);
}

TEST_F(ConMesa, BienGiradaEnElTangram) {
    struct Caso {
        int pieza, giro, giroFinal, volteo, volteoFinal;
        bool bien;
    };
    // Which turns and mirrors count as right depends on the piece. Accepted: piece 6 at three
    // turns against one, piece 7 at six against two, and piece 4 mirrored against unmirrored.
    // Rejected: piece 7 mirrored, piece 7 at five against two, and piece 1 at four against none.
    const Caso casos[] = {{6, 3, 1, 0, 0, true},  {7, 6, 2, 0, 0, true}, {7, 6, 2, 1, 0, false},
                          {1, 4, 0, 0, 0, false}, {4, 2, 2, 1, 0, true}, {7, 5, 2, 0, 0, false}};
    juego.JuegoActual = kTangram;
    geometria.NumPiezas = 7;
    puzzle.Piezas.assign(8, Pieza{});
    for (const Caso& c : casos) {
        Pieza& p = puzzle.Piezas[c.pieza];
        p.Giro = c.giro, p.GiroFinal = c.giroFinal, p.Volteo = c.volteo, p.VolteoFinal = c.volteoFinal;
        EXPECT_EQ(EstaBienGirada(c.pieza), c.bien) << c.pieza << " " << c.giro;
        // Positions are never set here, so the whole-piece check is expected to match the turn
        // check.
        EXPECT_EQ(EstaPiezaBien(c.pieza), c.bien);
    }
}

TEST_F(ConMesa, EnSuSitioSoloExactoYSinGirar) {
    juego.JuegoActual = kPiezasMoviles;
    geometria.NumPiezas = 1;
    puzzle.Piezas.assign(2, Pieza{});
    Pieza& p = puzzle.Piezas[1];
    p.X = p.XFinal = 40;
    p.Y = p.YFinal = 30;
    EXPECT_TRUE(EstaPiezaBien(1));
    // Only the exact spot counts: one pixel off fails.
    p.X = 41;
    EXPECT_FALSE(EstaPiezaBien(1));
    p.X = 40;
    // A turned piece on its exact spot is still out of place in the moving-pieces game.
    p.Giro = 2;
    EXPECT_FALSE(EstaPiezaBien(1));
    // The sliding game ignores the turn, so the same piece counts as in place.
    juego.JuegoActual = kPiezasDeslizantes;
    EXPECT_TRUE(EstaPiezaBien(1));
}

}  // namespace
}  // namespace tanif
