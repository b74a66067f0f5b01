#include "table/coger.h"

#include <optional>

#include "engine/grabadora.h"
#include "engine/pieza_imagen.h"
#include "engine/tarea.h"
#include "table/gesto.h"
#include "table/soltar.h"
#include "table/tests/juego_apoyo.h"

namespace tanif {
namespace {

using prueba::EnLaMesa;

void Mueve(int x, int y) { Pic_Trabajo_MouseMove(0, 0, float(x), float(y)); }

// The box holds both its edges and nothing beyond, margins included.
TEST_F(EnLaMesa, LaCajaDeUnaPiezaIncluyeSusDosBordes) {
    Moviles(1, 4);  // curved pieces: their boxes pass their cells
    ASSERT_GT(geometria.MargenX, 0);
    const Pieza& q = puzzle.Piezas[6];
    const int w = CalculaAnchoPieza(6, q.Giro, q.Volteo), h = CalculaAltoPieza(6, q.Giro, q.Volteo);
    const int x0 = q.X - geometria.MargenX, y0 = q.Y - geometria.MargenY;
    const struct {
        int dx, dy;
        bool dentro;
    } casos[] = {{0, 0, true},  {w - 1, h - 1, true}, {w - 1, 0, true}, {w, 0, false},
                 {0, h, false}, {-1, 0, false},       {0, -1, false}};
    for (const auto& c : casos) EXPECT_EQ(EnCajaPieza(6, x0 + c.dx, y0 + c.dy), c.dentro) << c.dx << "," << c.dy;
}

// The four triangles of a cell share one box: each is found through the
// clear corners of those above it, whatever the stacking order.
TEST_F(EnLaMesa, LasEsquinasVaciasDejanVerLaPiezaDeDebajo) {
    Moviles(3, 2);
    const int w = geometria.AnchoCasilla, h = geometria.AltoCasilla;
    const std::pair<int, int> centros[] = {{w / 2, h / 5}, {w * 4 / 5, h / 2}, {w / 2, h * 4 / 5}, {w / 5, h / 2}};
    for (int arriba = 1; arriba <= 4; ++arriba) {
        SubePiezaAlFrente(BuscaPosicionOrden(arriba));
        std::vector<int> halladas;
        for (auto [x, y] : centros) {
            BuscaPiezaBajoPuntero(x, y);
            halladas.push_back(gesto.PiezaSeleccionada);
        }
        std::sort(halladas.begin(), halladas.end());
        EXPECT_EQ(halladas, (std::vector<int>{1, 2, 3, 4})) << arriba;
    }
}

TEST_F(EnLaMesa, DosPiezasBajoElPunteroGanaLaDeArriba) {
    Moviles(0, 4);
    Pon(2, 0, 0);  // piece 2 over piece 1's place
    for (int arriba : {2, 1}) {
        SubePiezaAlFrente(BuscaPosicionOrden(arriba));
        BuscaPiezaBajoPuntero(10, 10);
        EXPECT_EQ(gesto.PiezaSeleccionada, arriba);
    }
}

// What the cursor tells over each kind of place.
TEST_F(EnLaMesa, ElCursorDiceLoQueHariaUnaPulsacion) {
    Moviles(0, 4);
    Pon(6, 500, 350);  // out of its place
    DibujaTodasPiezas(1);
    const int enSitio = 5;
    const Pieza& fuera = puzzle.Piezas[6];
    const struct {
        bool tutor, resolucion;
        int x, y, codigo;
        const char* icono;  // the table's pointer: "" for the standard ones
    } casos[] = {
        {false, false, puzzle.Piezas[enSitio].X + 5, puzzle.Piezas[enSitio].Y + 5, 21, "MANOVERDE"},
        {false, false, fuera.X + 5, fuera.Y + 5, 22, "MANOROJA"},
        {true, false, fuera.X + 5, fuera.Y + 5, 24, "PUNTUTOR"},
        {true, false, puzzle.Piezas[enSitio].X + 5, puzzle.Piezas[enSitio].Y + 5, 0, ""},
        {false, true, fuera.X + 5, fuera.Y + 5, 11, ""},
        {false, false, 700, 550, 0, ""},
    };
    for (const auto& c : casos) {
        modos.ModoTutor = c.tutor;
        std::optional<EnTarea> resolucion;
        if (c.resolucion) resolucion.emplace(Tarea::Resolucion);
        Mueve(c.x, c.y);
        EXPECT_EQ(modos.EstadoCursor, c.codigo) << c.x << "," << c.y;
        EXPECT_EQ(modos.CursorAnterior, c.codigo);
        EXPECT_EQ(m.Pic_Trabajo.mousePointer(), c.codigo == 0 || c.codigo == 11 ? c.codigo : 99);
        if (*c.icono) {
            EXPECT_EQ(m.Pic_Trabajo.mouseIcon(), c.icono);
        }
    }
    // Lazy: a loop that set the hourglass itself does not fool the hover.
    m.Pic_Trabajo.setMousePointer(11);
    Mueve(700, 550);
    EXPECT_EQ(m.Pic_Trabajo.mousePointer(), 0);
}

TEST_F(EnLaMesa, LasFichasDicenHaciaDondeSeDeslizan) {
    Deslizantes(3);  // the hole in the last cell
    const struct {
        int ficha, codigo;
        bool ordenando;
    } casos[] = {{8, 26, false}, {6, 27, false}, {1, 12, false}, {1, 15, true}};
    for (const auto& c : casos) {
        modos.OrdenandoDeslizantes = c.ordenando;
        const Pieza& f = puzzle.Piezas[std::size_t(c.ficha)];
        Mueve(f.X + 3, f.Y + 3);
        EXPECT_EQ(gesto.PiezaSeleccionada, c.ficha);
        EXPECT_EQ(modos.EstadoCursor, c.codigo) << c.ficha;
    }
}

TEST_F(EnLaMesa, EnElDisenoDelTangramLaManoEstaAbierta) {
    Tangram(ModoTangram::Diseno);
    const Pieza& p = puzzle.Piezas[6];
    Mueve(p.X + 20, p.Y + 20);
    EXPECT_EQ(gesto.PiezaSeleccionada, 6);
    EXPECT_EQ(modos.EstadoCursor, 20);
}

// A left press lifts the piece (to the top, with the closed hand and sound
// 50); the pointer's moves carry it; the hover rests meanwhile.
TEST_F(EnLaMesa, LaPiezaCogidaSigueAlPuntero) {
    Moviles(0, 4);
    Pon(6, 500, 350);
    DibujaTodasPiezas(1);
    Sonidos();
    Mueve(520, 360);
    Pic_Trabajo_MouseDown(1, 0, 520, 360);
    EXPECT_TRUE(gesto.Arrastrando);
    EXPECT_EQ(puzzle.OrdenPiezas[1], 6);
    EXPECT_EQ(std::make_pair(gesto.XInicial, gesto.YInicial), std::make_pair(500, 350));
    EXPECT_EQ(m.Pic_Trabajo.mouseIcon(), "MANOCERRADA");
    EXPECT_EQ(modos.CursorAnterior, 0);
    EXPECT_EQ(Sonidos(), std::vector<int>{50});
    Mueve(550, 380);
    Mueve(450, 300);  // over other pieces: the lifted one stays selected
    EXPECT_EQ(Lugar(6), std::make_pair(430, 290));
    EXPECT_EQ(gesto.PiezaSeleccionada, 6);
}

TEST_F(EnLaMesa, PulsacionesQueNoHacenNada) {
    Deslizantes(3);
    const int huecoX = geometria.HuecoX;
    Mueve(puzzle.Piezas[1].X + 3, puzzle.Piezas[1].Y + 3);  // a tile that cannot slide
    Pic_Trabajo_MouseDown(1, 0, float(puzzle.Piezas[1].X + 3), float(puzzle.Piezas[1].Y + 3));
    EXPECT_FALSE(gesto.Arrastrando);
    EXPECT_EQ(geometria.HuecoX, huecoX);

    Moviles(0, 4);
    Pon(6, 500, 350);
    DibujaTodasPiezas(1);
    grabadora.GrabadoraEncendida = true;  // the recorder's remote holds the pieces
    Pic_Trabajo_MouseDown(1, 0, 510, 360);
    EXPECT_FALSE(gesto.Arrastrando);
    grabadora.GrabadoraEncendida = false;

    progreso.PuzzleResuelto = true;
    Mueve(700, 550);
    Pic_Trabajo_MouseDown(1, 0, 700, 550);  // the empty table: silence
    EXPECT_TRUE(mensajes.empty());
    Mueve(510, 360);
    Pic_Trabajo_MouseDown(1, 0, 510, 360);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Puzzle resuelto");
    EXPECT_EQ(mensajes[0].ayuda, 2200);
    EXPECT_FALSE(gesto.Arrastrando);
}

// A left press ends the placed-pieces overlay and, on the empty sliding
// board, the ordering by hand, through the panel's own commands.
// The press then acts only on what lies under it: on the empty table it
// lifts nothing, whatever piece the last hover before the overlay found.
TEST_F(EnLaMesa, UnaPulsacionAcabaLasPresentacionesDelPanel) {
    Moviles(0, 4);
    Pon(6, 500, 350);
    DibujaTodasPiezas(1);
    Mueve(510, 360);
    ASSERT_EQ(gesto.PiezaSeleccionada, 6);
    modos.MostrandoColocadas = true;
    const auto piezas = puzzle.Piezas;
    Pic_Trabajo_MouseDown(1, 0, 700, 550);
    EXPECT_EQ(m.panel, std::vector<std::string>{"oculta colocadas"});
    EXPECT_FALSE(gesto.Arrastrando);
    Pic_Trabajo_MouseUp(1, 0, 700, 550);
    EXPECT_EQ(puzzle.Piezas, piezas);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    // On a piece the same press ends the overlay and picks that piece.
    Mueve(700, 550);
    modos.MostrandoColocadas = true;
    Pic_Trabajo_MouseDown(1, 0, 510, 360);
    EXPECT_TRUE(gesto.Arrastrando);
    EXPECT_EQ(puzzle.OrdenPiezas[1], 6);
    Pic_Trabajo_MouseUp(1, 0, 510, 360);
    m.panel.clear();
    Deslizantes(3);
    modos.OrdenandoDeslizantes = true;
    Pic_Trabajo_MouseDown(1, 0, 5, 5);
    EXPECT_EQ(m.panel, std::vector<std::string>{"termina orden manual"});
}

// A tile next to the hole glides into it on the press; the release records
// the slide.
TEST_F(EnLaMesa, LaFichaSeDeslizaAlHuecoYLaSueltaLaGraba) {
    Deslizantes(3);
    Sonidos();
    const Pieza antes = puzzle.Piezas[8];
    const int huecoX = geometria.HuecoX, huecoY = geometria.HuecoY;
    Pic_Trabajo_MouseDown(1, 0, float(antes.X + 10), float(antes.Y + 10));
    EXPECT_EQ(Lugar(8), std::make_pair(huecoX, huecoY));
    EXPECT_EQ(std::make_pair(geometria.HuecoX, geometria.HuecoY), std::make_pair(antes.X, antes.Y));
    EXPECT_TRUE(gesto.Arrastrando);
    EXPECT_EQ(Sonidos(), std::vector<int>{53});
    Pic_Trabajo_MouseUp(1, 0, float(antes.X + 10), float(antes.Y + 10));
    EXPECT_FALSE(gesto.Arrastrando);
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(grabadora.Grabacion[1], (Movimiento{8, antes.X, antes.Y, 0, 0, huecoX, huecoY, 0, 0}));
    EXPECT_EQ(progreso.PiezasColocadas, 7);
}

// The moving-pieces table scrolls one step when a dragged piece's pointer
// reaches an edge of the visible part; at most one bar per move.
TEST_F(EnLaMesa, LaMesaSeDesplazaBajoLaPiezaArrastrada) {
    Moviles(0, 4);
    m.Pic_Trabajo.move(0, 0, 1400, 1000);
    for (Barra* b : {&m.BarraVer, &m.BarraHor}) {
        b->setMax(300);
        b->LargeChange = 30;
        b->Visible = true;
    }
    const int abajo = geometria.AltoPantalla - m.BarraHor.Height, derecha = geometria.AnchoPantalla - m.BarraVer.Width;
    const struct {
        int V, H, x, y, nuevoV, nuevoH;
    } casos[] = {
        {20, 0, 300, 20, 0, 0},              // up, cut at 0
        {100, 0, 300, 100, 70, 0},           // up
        {0, 0, 300, abajo + 1, 30, 0},       // down
        {290, 0, 300, abajo + 291, 300, 0},  // down, cut at the maximum
        {0, 50, 50, 200, 0, 20},             // left
        {0, 0, derecha + 1, 200, 0, 30},     // right
        {100, 50, 50, 100, 70, 50},          // top left corner: the vertical bar only
        {100, 50, 300, 300, 100, 50},        // inside: nothing
    };
    for (const auto& c : casos) {
        m.BarraVer.setValue(c.V);
        m.BarraHor.setValue(c.H);
        DesplazaMesaArrastrando(c.x, c.y);
        EXPECT_EQ(m.BarraVer.Value(), c.nuevoV) << c.x << "," << c.y;
        EXPECT_EQ(m.BarraHor.Value(), c.nuevoH) << c.x << "," << c.y;
    }
}

TEST_F(EnLaMesa, ElTangramNoSeDesplazaAlArrastrar) {
    Tangram();
    m.BarraVer.setMax(300);
    m.BarraVer.LargeChange = 30;
    m.BarraVer.Visible = true;
    m.BarraVer.setValue(100);
    const Pieza& p = puzzle.Piezas[6];
    Mueve(p.X + 20, p.Y + 20);
    Pic_Trabajo_MouseDown(1, 0, float(p.X + 20), float(p.Y + 20));
    ASSERT_TRUE(gesto.Arrastrando);
    Mueve(p.X + 20, 100);
    EXPECT_EQ(m.BarraVer.Value(), 100);
}

}  // namespace
}  // namespace tanif
