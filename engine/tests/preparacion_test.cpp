/*
 * Tests PreparaJuego, which builds the table for the game in juego.JuegoActual, on the 800 x 600
 * off-screen table that ConTablero prepares. Moving-piece cases load a picture with ImagenMoviles,
 * pick a shape and pieces per side with Moviles, then check the layout, scroll bars, margins,
 * piece boxes and the pictures left on the table surfaces. Sliding-board cases check the board
 * geometry, the tile faces and a solvable opening shuffle. Tangram cases build a seven-piece
 * figure with Modelo and check design mode, solve mode and the silhouette. PreparaJuego(true)
 * makes new pieces; PreparaJuego(false) rebuilds around the pieces already there.
 */
#include "engine/preparacion.h"

#include <algorithm>

#include "engine/deslizantes_preparacion.h"
#include "engine/geometria.h"
#include "engine/tangram.h"
#include "engine/tangram_preparacion.h"
#include "engine/tests/preparacion_apoyo.h"

namespace tanif {
namespace {

using prueba::ConTablero;

class PreparaMesa : public ConTablero {};

// --- Moving pieces -------------------------------------------------------------

struct CasoDisposicion {
    // Picture size and pieces per side go in; ajustada says the picture fits without scroll bars.
    // The scroll maxima, their LargeChange and the table size are what PreparaJuego should
    // produce.
    int ancho, alto, porLado;
    bool ajustada;
    int maxHor, pasoHor, maxVer, pasoVer, anchoMesa, altoMesa;
};

// In the expected table sizes, an axis that does not fit is the picture's size plus 200 when that
// exceeds the visible area, and the visible size otherwise. For 500 x 390 that gives 700 < 784, so
// 784, and 590 > 584, so 590. In every case LargeChange is a tenth of Max, truncated: 56 gives 5,
// 96 gives 9 and 10 gives 1.
TEST_F(PreparaMesa, DisposicionAjustadaODesplazableEnPantalla800x600) {
    // Limits 520 and 390; bars 16 pixels thick; visible 784 x 584.
    const CasoDisposicion casos[] = {
        {500, 375, 5, true, 0, 0, 0, 0, 800, 600},   {520, 300, 5, false, 0, 0, 0, 0, 784, 584},
        {500, 390, 5, false, 0, 0, 10, 1, 784, 590}, {640, 480, 5, false, 56, 5, 96, 9, 840, 680},
        {591, 300, 3, false, 10, 1, 0, 0, 791, 584},
    };
    for (const CasoDisposicion& c : casos) {
        // Packs both sides into one number so a failure names its case, for example 500375.
        SCOPED_TRACE(c.ancho * 1000 + c.alto);
        Moviles(0, c.porLado);
        ImagenMoviles(c.ancho, c.alto);
        PreparaJuego(false);
        ASSERT_EQ(geometria.AnchoPuzzle, c.ancho);
        EXPECT_EQ(m.BarraHor.Visible, !c.ajustada);
        EXPECT_EQ(m.BarraVer.Visible, !c.ajustada);
        EXPECT_EQ(m.Pic_Cuadrito.visible(), !c.ajustada);
        EXPECT_EQ(m.BarraHor.Max(), c.maxHor);
        EXPECT_EQ(m.BarraVer.Max(), c.maxVer);
        if (c.maxHor) {
            EXPECT_EQ(m.BarraHor.LargeChange, c.pasoHor);
        }
        if (c.maxVer) {
            EXPECT_EQ(m.BarraVer.LargeChange, c.pasoVer);
        }
        // A fitted picture pushes the bars just off the 800 x 600 screen. Otherwise they take 16
        // pixels from its bottom and right edges, and the vertical bar starts below the button
        // panel.
        if (c.ajustada) {
            EXPECT_EQ(m.BarraHor.Top, 600);
            EXPECT_EQ(m.BarraVer.Left, 800);
        } else {
            EXPECT_EQ(m.BarraHor.Top, 584);
            EXPECT_EQ(m.BarraVer.Left, 784);
            EXPECT_EQ(m.BarraVer.Top, m.Pic_Botonera.height());
        }
        for (const raster::Surface* s : {&m.Pic_Imagen, &m.Pic_Trabajo, &m.Pic_Fondo}) {
            EXPECT_EQ(s->width(), c.anchoMesa);
            EXPECT_EQ(s->height(), c.altoMesa);
        }
    }
}

// Contrast lines along x = 500 and y = 375 frame the 500 x 375 puzzle. Their shared end pixel
// (500, 375) stays in the background colour.
TEST_F(PreparaMesa, MarcoDelPuzzleDejaSuEsquinaSinPintar) {
    Moviles(0, 5);
    ImagenMoviles(500, 375);
    PreparaJuego(false);
    const raster::Surface& f = m.Pic_Fondo;
    EXPECT_EQ(f.point(500, 0), juego.ColorContraste);
    EXPECT_EQ(f.point(0, 375), juego.ColorContraste);
    EXPECT_EQ(f.point(499, 374), juego.ColorFondo);
    EXPECT_EQ(f.point(500, 375), juego.ColorFondo);  // lines leave out their end pixel
    EXPECT_EQ(f.point(501, 376), juego.ColorFondo);
    // The clean table is the back buffer's background and what the table shows.
    EXPECT_TRUE(f.image() == m.Pic_Imagen.image());
    EXPECT_TRUE(f.image() == m.Pic_Trabajo.image());
}

// The 640 x 480 picture becomes a 320 x 240 sample. It sits left of the button panel and above the
// horizontal bar, and is built in both passes even while hidden.
TEST_F(PreparaMesa, MuestraAMitadDeTamanoEnLaEsquinaDeLaMesa) {
    Moviles(0, 5);
    ImagenMoviles(640, 480);
    for (bool mostrar : {false, true}) {
        juego.MostrarMuestra = mostrar;
        PreparaJuego(false);
        EXPECT_EQ(m.Pic_Muestra.width(), 320);
        EXPECT_EQ(m.Pic_Muestra.height(), 240);
        EXPECT_EQ(m.Pic_Muestra.left(), m.Pic_Botonera.left() - 320);
        EXPECT_EQ(m.Pic_Muestra.top(), m.BarraHor.Top - 240);
        EXPECT_EQ(m.Pic_Muestra.visible(), mostrar);
        // Nearest neighbour: each pixel is one of the four it stands for.
        const raster::Color c = m.Pic_Muestra.point(10, 10);
        bool encontrado = false;
        // Sample pixel (10, 10) stands for bitmap pixels (20, 20) to (21, 21); d runs over those
        // four.
        for (int d = 0; d < 4; ++d) encontrado |= c == m.Pic_Bitmap.point(20 + d % 2, 20 + d / 2);
        EXPECT_TRUE(encontrado);
    }
}

struct CasoMargen {
    int forma, ancho, alto, margenX, margenY, anchoPieza, altoPieza, ladoMayor;
};

// The expected margins are 0.17 (shape 1) or 0.205 (shape 2) times the other cell side, rounded:
// 0.17 * 95 = 16.15 gives 16 and 0.17 * 127 = 21.59 gives 22. The piece box is the cell plus two
// margins, 127 + 2 * 16 = 159 and 95 + 2 * 22 = 139, and LadoMayorPieza is the larger side. Shapes
// 0 and 5 get no margin, so the box is the bare cell.
TEST_F(PreparaMesa, MargenesYCajaDePiezaPorForma) {
    const CasoMargen casos[] = {
        {1, 635, 475, 16, 22, 159, 139, 159},  // cells 127 x 95
        {2, 640, 480, 20, 26, 168, 148, 168},  // cells 128 x 96
        {0, 640, 480, 0, 0, 128, 96, 128},    {5, 640, 480, 0, 0, 128, 96, 128}, {0, 500, 500, 0, 0, 100, 100, 100},
    };
    for (const CasoMargen& c : casos) {
        SCOPED_TRACE(c.forma);
        Moviles(c.forma, 5);
        ImagenMoviles(c.ancho, c.alto);
        PreparaJuego(false);
        EXPECT_EQ(geometria.MargenX, c.margenX);
        EXPECT_EQ(geometria.MargenY, c.margenY);
        EXPECT_EQ(geometria.AnchoPieza, c.anchoPieza);
        EXPECT_EQ(geometria.AltoPieza, c.altoPieza);
        EXPECT_EQ(geometria.LadoMayorPieza, c.ladoMayor);
    }
}

TEST_F(PreparaMesa, PiezasNuevasNumeradasPorCeldaYFila) {
    Moviles(3, 5);  // "Triángulos": four pieces a cell
    ImagenMoviles(635, 480);
    PreparaJuego(true);
    // 5 x 5 cells with four pieces each give 100 pieces. Index 0 of Piezas is unused, hence 101
    // entries.
    ASSERT_EQ(geometria.NumPiezas, 100);
    ASSERT_EQ(puzzle.Piezas.size(), 101u);
    const int w = geometria.AnchoCasilla, h = geometria.AltoCasilla;
    struct {
        int desde, hasta, x, y;
    } const celdas[] = {{1, 4, 0, 0}, {5, 8, w, 0}, {21, 24, 0, h}, {97, 100, 4 * w, 4 * h}};
    for (const auto& c : celdas)
        for (int n = c.desde; n <= c.hasta; ++n) {
            EXPECT_EQ(puzzle.Piezas[n].XFinal, c.x) << n;
            EXPECT_EQ(puzzle.Piezas[n].YFinal, c.y) << n;
            EXPECT_EQ(puzzle.Piezas[n].GiroFinal, 0);
        }
    // The shuffle left a permutation of the pieces as the stacking order.
    std::vector<int> orden(puzzle.OrdenPiezas.begin() + 1, puzzle.OrdenPiezas.end());
    std::sort(orden.begin(), orden.end());
    for (int n = 1; n <= 100; ++n) EXPECT_EQ(orden[n - 1], n);
}

TEST_F(PreparaMesa, SinBordesElBitmapMuestraLaImagenSola) {
    Moviles(0, 5);
    ImagenMoviles(500, 375);
    // Without piece borders the bitmap is an exact copy of the play-size picture. Turning borders
    // on must change it.
    juego.BordePiezas = false;
    PreparaJuego(false);
    EXPECT_TRUE(m.Pic_Bitmap.image() == m.Pic_FonTamModi.image());
    juego.BordePiezas = true;
    PreparaJuego(false);
    EXPECT_FALSE(m.Pic_Bitmap.image() == m.Pic_FonTamModi.image());
}

// --- Rebuilds keep the pieces ----------------------------------------------------

TEST_F(PreparaMesa, ReconstruirNoTocaLasPiezasDeNingunJuego) {
    // Each game gets a new game, then pieces and order are changed by hand. The following rebuild
    // must keep every change and the sliding board's hole.
    for (int j : {kPiezasMoviles, kPiezasDeslizantes, kTangram}) {
        SCOPED_TRACE(j);
        if (j == kPiezasMoviles) Moviles(4, 4), ImagenMoviles(400, 300);
        if (j == kPiezasDeslizantes) Deslizantes(3, kCarasNumeros);
        if (j == kTangram) juego.JuegoActual = kTangram, juego.ModoTangram = ModoTangram::Diseno;
        PreparaJuego(true);
        // A game as a restore leaves it: places, turns and order changed.
        Pieza& p = puzzle.Piezas[2];
        p.X += 3, p.Y += 5, p.Giro = 1;
        std::swap(puzzle.OrdenPiezas[1], puzzle.OrdenPiezas[2]);
        const Puzzle antes = puzzle;
        const int huecoX = geometria.HuecoX;
        PreparaJuego(false);
        EXPECT_EQ(puzzle.Piezas, antes.Piezas);
        EXPECT_EQ(puzzle.OrdenPiezas, antes.OrdenPiezas);
        EXPECT_EQ(geometria.HuecoX, huecoX);
    }
}

TEST_F(PreparaMesa, OtroJuegoNoCalculaNiConstruyeNada) {
    // 24 is no game code PreparaJuego recognises. Neither the piece count nor the piece list
    // changes, and the table counts no painting.
    juego.JuegoActual = 24;
    geometria.NumPiezas = 9;
    PreparaJuego(true);
    EXPECT_EQ(geometria.NumPiezas, 9);
    EXPECT_TRUE(puzzle.Piezas.empty());
    EXPECT_EQ(m.pinturas, 0);
}

// --- Sliding boards ----------------------------------------------------------------

TEST_F(PreparaMesa, Tablero4x4DeCasillasDe89EnPantallaDe600) {
    Deslizantes(4, kCarasNumeros);
    PreparaJuego(true);
    // Four cells of 89 make the 356-pixel board, which starts one cell down (OrigenY 89). Sliding
    // tiles carry no margin, so piece and cell are the same size.
    EXPECT_EQ(geometria.AnchoCasilla, 89);
    EXPECT_EQ(geometria.AnchoPuzzle, 356);
    EXPECT_EQ(geometria.OrigenY, 89);
    EXPECT_EQ(geometria.AnchoPieza, 89);
    EXPECT_EQ(geometria.LadoMayorPieza, 89);
    EXPECT_EQ(geometria.MargenX, 0);
    EXPECT_EQ(m.Pic_Bitmap.width(), geometria.OrigenX + 356);
    EXPECT_EQ(m.Pic_Bitmap.height(), 89 + 356);
    // The table surfaces always cover the whole 800 x 600 screen here, with no scrolling.
    for (const raster::Surface* s : {&m.Pic_Imagen, &m.Pic_Trabajo, &m.Pic_Fondo})
        EXPECT_EQ(s->width() * 10000 + s->height(), 800 * 10000 + 600);
    // The tray: floor in the dark shade, light frame bottom right, dark top left.
    const int x0 = geometria.OrigenX, y0 = geometria.OrigenY;
    // Inside the tray the floor is dark. The frame is light just past the right edge (x0 + 357)
    // and dark just above the top (y0 - 2); outside the tray the plain background shows.
    EXPECT_EQ(m.Pic_Fondo.point(x0 + 100, y0 + 100), juego.ColorFondoOscuro);
    EXPECT_EQ(m.Pic_Fondo.point(x0 + 356 + 1, y0 + 100), juego.ColorFondoClaro);
    EXPECT_EQ(m.Pic_Fondo.point(x0 + 100, y0 - 2), juego.ColorFondoOscuro);
    EXPECT_EQ(m.Pic_Fondo.point(5, 5), juego.ColorFondo);
    EXPECT_FALSE(m.BarraHor.Visible);
}

TEST_F(PreparaMesa, Nuevo3x3PoneFichasEnCasaYElHuecoEnLaUltimaCasilla) {
    Deslizantes(3, kCarasNumeros);
    PreparaJuego(true);
    const int c = geometria.AnchoCasilla, x0 = geometria.OrigenX, y0 = geometria.OrigenY;
    ASSERT_EQ(puzzle.Piezas.size(), 9u);
    std::vector<int> casillas;
    for (int n = 1; n <= 8; ++n) {
        const Pieza& p = puzzle.Piezas[n];
        // Tile n's home is row (n - 1) / 3, column (n - 1) % 3 from the board origin. Tile 5, for
        // example, goes to (x0 + c, y0 + c).
        EXPECT_EQ(p.XFinal, x0 + (n - 1) % 3 * c) << n;
        EXPECT_EQ(p.YFinal, y0 + (n - 1) / 3 * c) << n;
        EXPECT_EQ(puzzle.OrdenPiezas[n], n);
        casillas.push_back(CalculaCasilla(p.X, p.Y));
    }
    // The exchanges never move the hole, and leave a solvable permutation.
    EXPECT_EQ(geometria.HuecoX, x0 + 2 * c);
    EXPECT_EQ(geometria.HuecoY, y0 + 2 * c);
    std::sort(casillas.begin(), casillas.end());
    // The shuffle moves tiles only among cells 1 to 8, each cell taken once, and leaves cell 9 as
    // the hole.
    EXPECT_EQ(casillas, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_TRUE(TieneSolucion());
    // A new game starts with the move recording at position zero.
    EXPECT_EQ(grabadora.PosGrabacion, 0);
}

TEST_F(PreparaMesa, CarasDeNumerosYLetrasCentradasConSombra) {
    struct {
        int lado, caras, conCara;  // tiles with a face
    } const casos[] = {{4, kCarasNumeros, 15}, {5, kCarasLetras, 24}, {6, kCarasLetras, 24}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lado);
        Deslizantes(c.lado, c.caras);
        PreparaJuego(true);
        int conCara = 0;
        for (int n = 1; n <= geometria.NumPiezas; ++n) {
            const Pieza& p = puzzle.Piezas[n];
            int claros = 0, oscuros = 0;
            for (int y = 0; y < geometria.AltoCasilla; ++y)
                for (int x = 0; x < geometria.AnchoCasilla; ++x) {
                    const raster::Color col = m.Pic_Bitmap.point(p.XFinal + x, p.YFinal + y);
                    claros += col == juego.ColorPiezasClaro;
                    oscuros += col == juego.ColorPiezasOscuro;
                }
            // A face is drawn in the light shade with a dark shadow, so a tile has both shades or
            // neither.
            EXPECT_EQ(claros > 0, oscuros > 0) << n;
            conCara += claros > 0;
        }
        EXPECT_EQ(conCara, c.conCara);
        EXPECT_FALSE(m.Pic_Muestra.visible());
    }
}

// CalculaGeometriaPuzzle runs first so that OrigenX and OrigenY are known when the blue 200 x 100
// picture is sized. The board's top-left and bottom-right pixels both come out blue, so the
// picture is stretched over the square board.
TEST_F(PreparaMesa, CarasDeImagenEstiranLaImagenAlCuadrado) {
    Deslizantes(4, kCarasImagen);
    juego.MostrarMuestra = true;
    CalculaGeometriaPuzzle();
    const Geometria& g = geometria;
    // The loader's play-size picture, its top left at the origin.
    m.Pic_FonTamModi.resize(g.OrigenX + 200, g.OrigenY + 100);
    m.Pic_FonTamModi.setBackColor(0x0000FF);
    m.Pic_FonTamModi.pictureFromImage();
    PreparaJuego(true);
    EXPECT_EQ(m.Pic_Bitmap.point(g.OrigenX, g.OrigenY), 0x0000FFu);
    EXPECT_EQ(m.Pic_Bitmap.point(g.OrigenX + g.AnchoPuzzle - 1, g.OrigenY + g.AltoPuzzle - 1), 0x0000FFu);
    EXPECT_EQ(m.Pic_Muestra.width(), g.AnchoPuzzle / 2);
    // The half-size sample is placed 15 pixels in from the right edge of the 800-pixel screen.
    EXPECT_EQ(m.Pic_Muestra.left(), 800 - g.AnchoPuzzle / 2 - 15);
    EXPECT_TRUE(m.Pic_Muestra.visible());
}

// --- Tangram ---------------------------------------------------------------------

class PreparacionTangram : public ConTablero {
protected:
    void SetUp() override {
        ConTablero::SetUp();
        juego.JuegoActual = kTangram;
    }
    // A figure: the seven pieces side by side, each turned.
    static void Modelo() {
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
        for (int i = 1; i <= 7; ++i) {
            Pieza& p = puzzle.Piezas[i];
            p.XFinal = 20 + (i - 1) % 4 * 190;
            p.YFinal = 20 + (i - 1) / 4 * 190;
            p.GiroFinal = i % 8;
            p.VolteoFinal = i == 7;
        }
    }
    int Cuenta(const raster::Surface& s, raster::Color c) const {
        int n = 0;
        for (int y = 0; y < s.scaleHeight(); ++y)
            for (int x = 0; x < s.scaleWidth(); ++x) n += s.point(x, y) == c;
        return n;
    }
};

// Design mode clears every destination the figure had. It paints no silhouette, so the whole 800 x
// 600 background is one colour.
TEST_F(PreparacionTangram, ModoDisenoDejaDestinosEnCeroYMesaLisa) {
    juego.ModoTangram = ModoTangram::Diseno;
    Modelo();
    PreparaJuego(true);
    ASSERT_EQ(puzzle.Piezas.size(), 8u);
    for (int i = 1; i <= 7; ++i) {
        const Pieza& p = puzzle.Piezas[i];
        EXPECT_EQ(p.XFinal, 0);
        EXPECT_EQ(p.YFinal, 0);
        EXPECT_EQ(p.GiroFinal, 0);
        EXPECT_EQ(p.VolteoFinal, 0);
    }
    EXPECT_EQ(Cuenta(m.Pic_Fondo, juego.ColorFondo), 800 * 600);
    EXPECT_EQ(geometria.LadoMayorPieza, 125);
}

TEST_F(PreparacionTangram, NuevaPartidaCuelgaLasPiezasEnColumna) {
    juego.ModoTangram = ModoTangram::Resolucion;
    Modelo();
    PreparaJuego(true);
    // Each piece's right edge lines up 20 pixels left of the button panel. Pieces start at OrigenY
    // and are stacked with an OrigenY gap below each one.
    int y = geometria.OrigenY;
    for (int k = 1; k <= 7; ++k) {
        const Pieza& p = puzzle.Piezas[k];
        EXPECT_EQ(p.Giro, 0);
        EXPECT_EQ(p.Volteo, 0);
        EXPECT_EQ(p.Y, y) << k;
        EXPECT_EQ(p.X + CalculaAnchoPieza(k, 0, 0), m.Pic_Botonera.left() - 20) << k;
        EXPECT_EQ(puzzle.OrdenPiezas[k], k);
        y += CalculaAltoPieza(k, 0, 0) + geometria.OrigenY;
    }
    EXPECT_EQ(puzzle.Piezas[3].XFinal, 20 + 2 * 190);  // solve mode keeps the model
}

TEST_F(PreparacionTangram, ModoResolverReconstruidoDibujaLaSiluetaSinBarajar) {
    juego.ModoTangram = ModoTangram::Resolucion;
    Modelo();
    // Moving the current places shows whether the rebuild shuffles anything; the pieces must match
    // the copy exactly.
    for (int i = 1; i <= 7; ++i) puzzle.Piezas[i].X = 100 + i;
    const Puzzle antes = puzzle;
    PreparaJuego(false);
    EXPECT_EQ(puzzle.Piezas, antes.Piezas);
    // Every polygon's seed lies in the silhouette, in the back buffer and the
    // clean table alike.
    for (int i = 1; i <= 7; ++i) {
        const Pieza& p = puzzle.Piezas[i];
        // The seed from CalculaSemillaTangram for each piece's final turn and flip must land on
        // contrast colour at that piece's destination.
        const PuntoTangram s = CalculaSemillaTangram(i, p.GiroFinal, p.VolteoFinal);
        EXPECT_EQ(m.Pic_Fondo.point(p.XFinal + s.x, p.YFinal + s.y), juego.ColorContraste) << i;
    }
    EXPECT_TRUE(m.Pic_Fondo.image() == m.Pic_Imagen.image());
}

TEST_F(PreparacionTangram, SiluetaDeUnaPiezaSeBorraYSeRepone) {
    juego.ModoTangram = ModoTangram::Resolucion;
    Modelo();
    PreparaJuego(false);
    const raster::Picture completa = m.Pic_Imagen.image();
    const int siluetaTotal = Cuenta(m.Pic_Imagen, juego.ColorContraste);
    // Erasing polygon 3 leaves fewer contrast pixels but not zero. Drawing polygon 3 back with
    // DibujaModeloTangram restores the exact picture.
    DibujaSiluetaTangram(3);
    const int sinTres = Cuenta(m.Pic_Imagen, juego.ColorContraste);
    EXPECT_LT(sinTres, siluetaTotal);
    EXPECT_GT(sinTres, 0);
    DibujaModeloTangram(m.Pic_Imagen, 3);
    EXPECT_TRUE(m.Pic_Imagen.image() == completa);
}

// The model's polygons do not overlap, so their separate pixel counts add up to the full
// silhouette's count.
TEST_F(PreparacionTangram, PoligonosSeparadosSumanLaSiluetaEntera) {
    Modelo();
    CalculaGeometriaPuzzle();
    raster::Surface todo(800, 600), uno(800, 600);
    DibujaModeloTangram(todo);
    int suma = 0;
    for (int i = 1; i <= 7; ++i) {
        uno.setBackColor(juego.ColorFondo);
        DibujaModeloTangram(uno, i);
        suma += Cuenta(uno, juego.ColorContraste);
    }
    EXPECT_EQ(suma, Cuenta(todo, juego.ColorContraste));
}

}  // namespace
}  // namespace tanif
