#include "table/girar.h"

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>

#include "engine/cronometro.h"
#include "engine/grabadora.h"
#include "engine/pieza_imagen.h"
#include "engine/reglas.h"
#include "engine/tarea.h"
#include "table/coger.h"
#include "table/gesto.h"
#include "table/opciones.h"
#include "table/soltar.h"
#include "table/tests/juego_apoyo.h"

namespace tanif {
namespace {

// Four 100 x 75 moving pieces, piece 6 lying at (500, 350).
class EnLaMesa : public prueba::EnLaMesa {
protected:
    void SeisEnLaMesa() {
        Moviles(0, 4);
        Pon(6, 500, 350);
        DibujaTodasPiezas(1);
    }
};

// The piece's box in table pixels, as (left, top, width, height).
std::array<int, 4> Caja(int p) {
    const Pieza& q = puzzle.Piezas[std::size_t(p)];
    return {q.X, q.Y, CalculaAnchoPieza(p, q.Giro, q.Volteo), CalculaAltoPieza(p, q.Giro, q.Volteo)};
}

// One step of the right button on piece p.
void UnPaso(int p) {
    gesto.PiezaSeleccionada = p;
    GiraPieza();
}

// The table points of piece p's box that lie on the piece (its mask).
std::set<std::pair<int, int>> Puntos(int p) {
    CortaPieza(p);
    const raster::Surface& mascara = mesa().Pic_PiezaMascara;
    const auto [x, y, w, h] = Caja(p);
    const int x0 = x - geometria.MargenX, y0 = y - geometria.MargenY;
    std::set<std::pair<int, int>> puntos;
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (mascara.point(i, j) == 0) puntos.insert({x0 + i, y0 + j});
    return puntos;
}

// The middle of the piece's own pixels.
std::pair<double, double> Centro(int p) {
    const auto puntos = Puntos(p);
    double x = 0, y = 0;
    for (const auto& [i, j] : puntos) x += i, y += j;
    return {x / double(puntos.size()), y / double(puntos.size())};
}

// Pieces of every kind, each turned alone where nothing stops it: away from
// the table's top and left edges and from the other pieces.
class Giros : public EnLaMesa {
protected:
    struct PiezaDePrueba {
        const char* nombre;
        std::function<void()> prepara;
        int pieza;
    };
    std::vector<PiezaDePrueba> Piezas() {
        const auto rectangulos = [this] { Moviles(0, 3, 120, 180); };  // 40 x 60
        const auto cuadrados = [this] { Moviles(0, 3, 120, 120); };
        const auto triangulos = [this] { Moviles(3, 2, 400, 400); };  // four to a cell
        const auto tangram = [this] { Tangram(); };
        return {{"rectangle", rectangulos, 5},
                {"square", cuadrados, 5},
                {"triangle 1 of a cell", triangulos, 1},
                {"triangle 4 of a cell", triangulos, 4},
                {"large triangle", tangram, 1},
                {"middle triangle", tangram, 3},
                {"small triangle", tangram, 4},
                {"Tangram square", tangram, 6},
                {"parallelogram", tangram, 7}};
    }
    static void Prepara(const PiezaDePrueba& c) {
        c.prepara();
        Pon(c.pieza, 560, 100);
        DibujaTodasPiezas(1);
    }
};

// A whole turn, a step at a time, brings every piece back where it lay,
// unturned.
TEST_F(Giros, UnaVueltaEnteraDejaLaPiezaDondeEstaba) {
    for (const PiezaDePrueba& c : Piezas()) {
        Prepara(c);
        const auto antes = Caja(c.pieza);
        const auto puntos = Puntos(c.pieza);
        for (int paso = 0; paso < Reglas().PasosPorVuelta; ++paso) UnPaso(c.pieza);
        EXPECT_EQ(Caja(c.pieza), antes) << c.nombre;
        EXPECT_EQ(Puntos(c.pieza), puntos) << c.nombre;
        EXPECT_EQ(puzzle.Piezas[std::size_t(c.pieza)].Giro, 0) << c.nombre;
    }
}

// A piece turns about a point that stays still: at every step, its middle
// and its middle half a turn later lie on either side of that one point (to
// a pixel).
TEST_F(Giros, CadaPasoGiraSobreElMismoPunto) {
    for (const PiezaDePrueba& c : Piezas()) {
        Prepara(c);
        const int pasos = Reglas().PasosPorVuelta;
        std::vector<std::pair<double, double>> centros;
        for (int paso = 0; paso < pasos; ++paso) {
            centros.push_back(Centro(c.pieza));
            UnPaso(c.pieza);
        }
        const auto puntoMedio = [&](int k) {
            const auto& a = centros[std::size_t(k)];
            const auto& b = centros[std::size_t(k + pasos / 2)];
            return std::make_pair((a.first + b.first) / 2, (a.second + b.second) / 2);
        };
        const auto pivote = puntoMedio(0);
        for (int k = 1; k < pasos / 2; ++k) {
            EXPECT_NEAR(puntoMedio(k).first, pivote.first, 1.0) << c.nombre << " step " << k;
            EXPECT_NEAR(puntoMedio(k).second, pivote.second, 1.0) << c.nombre << " step " << k;
        }
    }
}

// Held on a piece, the right button turns it a step at a time with sound 6
// until the click after the release; the whole press is one move.
TEST_F(EnLaMesa, ElBotonDerechoGiraHastaElClic) {
    SeisEnLaMesa();
    Sonidos();
    m.botones = 2;
    m.alEsperar = [this] {
        if (m.esperas == 3) Pic_Trabajo_Click();
    };
    Pic_Trabajo_MouseMove(0, 0, 510, 360);
    Pic_Trabajo_MouseDown(2, 0, 510, 360);
    EXPECT_FALSE(modos.GirandoPieza);
    EXPECT_EQ(m.esperas, 3);
    EXPECT_EQ(Sonidos(), (std::vector<int>{6, 6, 6}));
    EXPECT_EQ(puzzle.Piezas[6].Giro, 3);
    EXPECT_EQ(Lugar(6), std::make_pair(512, 338));
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(grabadora.Grabacion[1], (Movimiento{6, 500, 350, 0, 0, 512, 338, 3, 0}));
}

// A second click while the loop still turns (it lets events run) starts
// no loop inside it: the loop turns once more and one move is recorded.
TEST_F(EnLaMesa, UnSegundoClicDuranteElGiroLoSigue) {
    SeisEnLaMesa();
    m.botones = 2;
    m.alEsperar = [this] {
        if (m.esperas == 1) {
            Pic_Trabajo_Click();  // the first click's release
            Pic_Trabajo_MouseDown(2, 0, 545, 385);
        }
        if (m.esperas == 2) Pic_Trabajo_Click();
    };
    Pic_Trabajo_MouseMove(0, 0, 545, 385);
    Pic_Trabajo_MouseDown(2, 0, 545, 385);
    EXPECT_FALSE(modos.GirandoPieza);
    EXPECT_EQ(TareaActual(), Tarea::Ninguna);
    EXPECT_EQ(puzzle.Piezas[6].Giro, 2);
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(grabadora.Grabacion[1].GiroAntes, 0);
    EXPECT_EQ(grabadora.Grabacion[1].GiroDespues, 2);
}

// A press makes one step at once and one more for every full pause (160 ms
// at this speed) it was held, by the press's and the release's own time
// stamps, not by how many pauses the loop had made when it saw the release:
// a loop slowed down by a busy machine makes up the steps the hold earned.
TEST_F(EnLaMesa, LosPasosSiguenElTiempoPulsado) {
    struct Caso {
        int sostenido;  // ms between the press and the release
        int vista;      // the pause of the loop after which the release is seen
        int pasos;
    };
    const Caso casos[] = {
        {40, 1, 1}, {159, 1, 1}, {160, 1, 2}, {170, 2, 2}, {330, 1, 3}, {330, 3, 3}, {50, 1, 1}, {90, 1, 1},
    };
    preferencias.VelocidadJuego = 50;  // the pause is 160 ms
    rt::ScopedClock reloj(std::make_unique<rt::FakeClock>(5000, 1));
    for (const Caso& c : casos) {
        SeisEnLaMesa();
        m.esperas = 0;
        m.momento = 70000;
        m.botones = 2;
        m.alEsperar = [&] {
            if (m.esperas != c.vista) return;
            m.momento = 70000 + std::uint32_t(c.sostenido);
            m.botones = 0;
            Pic_Trabajo_MouseUp(2, 0, 510, 360);
            Pic_Trabajo_Click();
        };
        Pic_Trabajo_MouseMove(0, 0, 510, 360);
        Pic_Trabajo_MouseDown(2, 0, 510, 360);
        EXPECT_EQ(puzzle.Piezas[6].Giro, c.pasos % 4) << c.sostenido << " ms seen after pause " << c.vista;
        EXPECT_EQ(m.esperas, std::max(c.pasos, c.vista)) << c.sostenido << " ms seen after pause " << c.vista;
        EXPECT_EQ(grabadora.PosGrabacion, 1);
    }
}

// Released away from the table there is no click: the loop ends when it
// finds the button up.
TEST_F(EnLaMesa, SoltadoFueraDeLaMesaTambienAcaba) {
    SeisEnLaMesa();
    m.botones = 2;
    m.alEsperar = [this] {
        if (m.esperas == 2) m.botones = 0;
    };
    Pic_Trabajo_MouseDown(2, 0, 510, 360);
    EXPECT_FALSE(modos.GirandoPieza);
    EXPECT_EQ(puzzle.Piezas[6].Giro, 2);
    EXPECT_EQ(grabadora.PosGrabacion, 1);
}

// A lifted piece turns where it lies and is no longer dragged; the turn is
// recorded from where it was picked, and the left release drops nothing.
TEST_F(EnLaMesa, GirarUnaPiezaCogidaAcabaElArrastre) {
    SeisEnLaMesa();
    Pic_Trabajo_MouseDown(1, 0, 510, 360);
    Pic_Trabajo_MouseMove(1, 0, 560, 390);
    m.botones = 3;
    m.alEsperar = [] { Pic_Trabajo_Click(); };
    Pic_Trabajo_MouseDown(2, 0, 560, 390);
    EXPECT_FALSE(gesto.Arrastrando);
    Pic_Trabajo_MouseUp(1, 0, 600, 400);
    ASSERT_EQ(grabadora.PosGrabacion, 1);
    EXPECT_EQ(grabadora.Grabacion[1], (Movimiento{6, 500, 350, 0, 0, 562, 368, 1, 0}));
}

TEST_F(EnLaMesa, CuandoElBotonDerechoNoGira) {
    SeisEnLaMesa();
    m.botones = 2;
    m.alEsperar = [] { Pic_Trabajo_Click(); };
    juego.GiroPiezas = false;  // rotation switched off
    Pic_Trabajo_MouseDown(2, 0, 510, 360);
    juego.GiroPiezas = true;
    grabadora.GrabadoraEncendida = true;  // the recorder's remote is on
    Pic_Trabajo_MouseDown(2, 0, 510, 360);
    grabadora.GrabadoraEncendida = false;
    Pic_Trabajo_MouseDown(2, 0, 700, 550);  // the empty table
    EXPECT_EQ(puzzle.Piezas[6].Giro, 0);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    Deslizantes(3);  // tiles never turn
    juego.GiroPiezas = true;
    Pic_Trabajo_MouseDown(2, 0, float(puzzle.Piezas[8].X + 5), float(puzzle.Piezas[8].Y + 5));
    EXPECT_EQ(grabadora.PosGrabacion, 0);
}

// The chronometer runs only while the player plays an unsolved puzzle. A
// player's turn that brings the last piece home completes the puzzle as a
// drop does: announced, its time stopped. A right press on a piece of the
// solved puzzle turns nothing, starts no time and says how to undo it.
TEST_F(EnLaMesa, UnGiroQueCompletaYUnPuzzleResuelto) {
    Moviles(0, 4, 400, 400);  // square cells: a turn keeps the place
    aceptar = false;          // the history stays as it is
    const Pieza& seis = puzzle.Piezas[6];
    Pon(6, seis.XFinal, seis.YFinal, 3);
    DibujaTodasPiezas(1);
    const float x = float(seis.X + 50), y = float(seis.Y + 50);
    m.botones = 2;
    m.alEsperar = [] { Pic_Trabajo_Click(); };
    Pic_Trabajo_MouseMove(0, 0, x, y);
    Pic_Trabajo_MouseDown(2, 0, x, y);
    EXPECT_EQ(seis.Giro, 0);
    EXPECT_TRUE(progreso.PuzzleResuelto);
    EXPECT_FALSE(progreso.CronometroActivo);
    ASSERT_FALSE(mensajes.empty());
    EXPECT_EQ(mensajes[0].texto, "Ha conseguido resolver el puzzle");

    mensajes.clear();
    ActivaCronometro(Cronometro::Arranca);  // a start asked for a solved puzzle
    EXPECT_FALSE(progreso.CronometroActivo);
    const int movimientos = grabadora.PosGrabacion;
    Pic_Trabajo_MouseMove(0, 0, x, y);
    Pic_Trabajo_MouseDown(2, 0, x, y);
    EXPECT_EQ(seis.Giro, 0);
    EXPECT_EQ(grabadora.PosGrabacion, movimientos);
    EXPECT_FALSE(progreso.CronometroActivo);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Puzzle resuelto");
    EXPECT_EQ(mensajes[0].ayuda, 2200);
}

// Automatic solving turns its piece straight to its solution's rotation in
// one step.
TEST_F(EnLaMesa, ResolviendoBastaUnPaso) {
    Moviles(0, 4);
    Pon(6, 500, 350, 1);
    puzzle.Piezas[6].GiroFinal = 0;
    DibujaTodasPiezas(1);
    const EnTarea resolucion(Tarea::Resolucion);
    gesto.PiezaSeleccionada = 6;
    GiraMientrasPulsado();
    EXPECT_EQ(puzzle.Piezas[6].Giro, 0);
    EXPECT_FALSE(modos.GirandoPieza);
    EXPECT_EQ(m.esperas, 1);
}

// "V" turns the parallelogram over where it lies, whatever its turn: its
// shape becomes its mirror image, the piece comes to the front with sound
// 52, and each mirror is one move. Two mirrors show it as it was.
TEST_F(EnLaMesa, LaVVolteaElParalelogramo) {
    Tangram();
    int movimientos = 0;
    for (int giro = 0; giro < 8; ++giro) {
        Pon(7, 400, 440, giro, 0);
        DibujaTodasPiezas(1);
        const auto antes = Puntos(7);
        const auto caja = Caja(7);
        Sonidos();
        VolteaParalelogramo();
        EXPECT_EQ(Lugar(7), std::make_pair(400, 440)) << giro;
        EXPECT_EQ(puzzle.Piezas[7].Volteo, 1);
        std::set<std::pair<int, int>> reflejo;
        for (const auto& [x, y] : antes) reflejo.insert({2 * caja[0] + caja[2] - 1 - x, y});
        EXPECT_EQ(Puntos(7), reflejo) << giro;
        EXPECT_EQ(puzzle.OrdenPiezas[1], 7);
        EXPECT_EQ(Sonidos(), std::vector<int>{52});
        ASSERT_EQ(grabadora.PosGrabacion, ++movimientos);
        const Movimiento& g = grabadora.Grabacion[std::size_t(movimientos)];
        EXPECT_EQ(std::make_pair(g.GiroAntes, g.VolteoAntes), std::make_pair(giro, 0));
        EXPECT_EQ(std::make_pair(g.GiroDespues, g.VolteoDespues), std::make_pair(puzzle.Piezas[7].Giro, 1));
        VolteaParalelogramo();
        EXPECT_EQ(Lugar(7), std::make_pair(400, 440)) << giro;
        EXPECT_EQ(puzzle.Piezas[7].Volteo, 0);
        EXPECT_EQ(Puntos(7), antes) << giro;
        EXPECT_EQ(grabadora.PosGrabacion, ++movimientos);
    }
}

// The key is ignored while a piece is lifted or the recorder's remote is
// on, and outside the Tangram.
TEST_F(EnLaMesa, LaVNoActuaEnCualquierMomento) {
    Tangram();
    gesto.Arrastrando = true;
    VolteaParalelogramo();
    gesto.Arrastrando = false;
    grabadora.GrabadoraEncendida = true;
    VolteaParalelogramo();
    grabadora.GrabadoraEncendida = false;
    EXPECT_EQ(puzzle.Piezas[7].Volteo, 0);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    Moviles(0, 4);
    VolteaParalelogramo();
    EXPECT_EQ(grabadora.PosGrabacion, 0);
}

// On a solved Tangram the key moves nothing and says so, as a right press
// on a piece does: the recorder takes the puzzle back.
TEST_F(EnLaMesa, LaVEnUnPuzzleResueltoLoDice) {
    Tangram();
    progreso.PuzzleResuelto = true;
    const auto piezas = puzzle.Piezas;
    VolteaParalelogramo();
    EXPECT_EQ(puzzle.Piezas, piezas);
    EXPECT_EQ(grabadora.PosGrabacion, 0);
    ASSERT_EQ(mensajes.size(), 1u);
    EXPECT_EQ(mensajes[0].titulo, "Puzzle resuelto");
    EXPECT_EQ(mensajes[0].ayuda, 2200);
}

}  // namespace
}  // namespace tanif
