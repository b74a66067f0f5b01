#include "table/girar.h"

#include <memory>
#include <set>

#include "engine/cronometro.h"
#include "engine/grabadora.h"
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

DesplazamientoGiro Desplazamiento(int p, int giro, int volteo = 0) {
    puzzle.Piezas[std::size_t(p)].Giro = giro;
    puzzle.Piezas[std::size_t(p)].Volteo = volteo;
    const int maximo = juego.JuegoActual == kTangram ? 7 : 3;
    return CalculaDesplazamientoGiro(p, giro < maximo ? giro + 1 : 0);
}

// The anchor moves so that the middle stays: a 40 x 60 box by (-10, +10)
// from an even rotation and back from an odd one, a square cell not at all.
TEST_F(EnLaMesa, ElAnclaSeMueveParaQueElCentroNoSeMueva) {
    Moviles(0, 3, 120, 180);  // 40 x 60 cells
    EXPECT_EQ(Desplazamiento(5, 0), (DesplazamientoGiro{-10, 10}));
    EXPECT_EQ(Desplazamiento(5, 1), (DesplazamientoGiro{10, -10}));
    Moviles(0, 3, 120, 120);
    EXPECT_EQ(Desplazamiento(5, 0), (DesplazamientoGiro{0, 0}));
    Tangram();
    EXPECT_EQ(Desplazamiento(1, 1), (DesplazamientoGiro{50, -50}));   // the large triangle, L 125, to step 2
    EXPECT_EQ(Desplazamiento(1, 7), (DesplazamientoGiro{-50, -12}));  // to step 0: -0.4 and -0.1 of 125
    EXPECT_EQ(Desplazamiento(6, 0), (DesplazamientoGiro{-13, -13}));  // the square: 63 to 89 wide
    EXPECT_EQ(Desplazamiento(7, 0), (DesplazamientoGiro{34, -41}));   // 132 x 44 to 63 x 126, half to even
}

// The four triangles of a cell each move a quarter of their side towards
// their own corner of the cell.
TEST_F(EnLaMesa, CadaTrianguloDeLaCeldaSeMueveHaciaSuEsquina) {
    Moviles(3, 2);  // 199 x 150 cells
    std::set<std::pair<int, int>> desplazamientos;
    for (int p = 1; p <= 4; ++p) {
        const DesplazamientoGiro d = Desplazamiento(p, 0);
        desplazamientos.insert({d.dx, d.dy});
    }
    EXPECT_EQ(desplazamientos, (std::set<std::pair<int, int>>{{-38, -38}, {50, -50}, {38, 38}, {-50, 50}}));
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
    EXPECT_EQ(gesto.PiezaEnGiro, 0);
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
    modos.Resolviendo = true;
    gesto.PiezaSeleccionada = 6;
    Pic_Trabajo_MouseDown(2, 0, 500, 350);
    EXPECT_EQ(puzzle.Piezas[6].Giro, 0);
    EXPECT_FALSE(modos.GirandoPieza);
    EXPECT_EQ(m.esperas, 1);
}

// "V" mirrors the parallelogram: Giro 1 and 5 become 3, 3 and 7 become 1,
// even ones stay; each mirror is one move.
TEST_F(EnLaMesa, LaVVolteaElParalelogramo) {
    Tangram();
    const struct { int giro, volteo, nuevoGiro; } casos[] = {{5, 0, 3}, {2, 1, 2}, {7, 0, 1}, {1, 1, 3}, {0, 0, 0}};
    int movimientos = 0;
    for (const auto& c : casos) {
        Pon(7, 400, 440, c.giro, c.volteo);
        DibujaTodasPiezas(1);
        Sonidos();
        VolteaParalelogramo();
        EXPECT_EQ(puzzle.Piezas[7].Giro, c.nuevoGiro) << c.giro;
        EXPECT_EQ(puzzle.Piezas[7].Volteo, 1 - c.volteo);
        EXPECT_EQ(puzzle.OrdenPiezas[1], 7);
        EXPECT_EQ(Sonidos(), std::vector<int>{52});
        ASSERT_EQ(grabadora.PosGrabacion, ++movimientos);
        const Movimiento& g = grabadora.Grabacion[std::size_t(movimientos)];
        EXPECT_EQ(std::make_pair(g.GiroAntes, g.VolteoAntes), std::make_pair(c.giro, c.volteo));
        EXPECT_EQ(std::make_pair(g.GiroDespues, g.VolteoDespues), std::make_pair(c.nuevoGiro, 1 - c.volteo));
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

}  // namespace
}  // namespace tanif
