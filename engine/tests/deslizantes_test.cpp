// Sliding-puzzle rules and solver: cells, slides, solvability, the shuffle by
// exchanges and the tile-by-tile search, on boards laid out in the model.
#include "engine/deslizantes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <numeric>
#include <vector>

#include "engine/estado.h"
#include "platform/runtime/random.h"

namespace tanif {
namespace {

std::vector<int> Resuelto(int lado) {
    std::vector<int> celdas(lado * lado);
    std::iota(celdas.begin(), celdas.end() - 1, 1);
    celdas.back() = 0;
    return celdas;
}

// The board cell by cell (0 the hole), read back from the model.
std::vector<int> Celdas() {
    std::vector<int> celdas(geometria.NumPiezas + 1, -1);
    for (int n = 1; n <= geometria.NumPiezas; ++n)
        celdas[CalculaCasilla(puzzle.Piezas[n].X, puzzle.Piezas[n].Y) - 1] = n;
    celdas[CalculaCasilla(geometria.HuecoX, geometria.HuecoY) - 1] = 0;
    return celdas;
}

class ReglasDeslizantes : public ::testing::Test {
protected:
    void SetUp() override {
        ReiniciaEstado();
        // Cells wider than tall, so that a mixed-up axis shows.
        geometria.OrigenX = 20;
        geometria.OrigenY = 30;
        geometria.AnchoCasilla = 40;
        geometria.AltoCasilla = 30;
    }
    void Coloca(int lado, const std::vector<int>& celdas) { ASSERT_TRUE(ColocaTableroDeslizantes(lado, celdas)); }
};

TEST_F(ReglasDeslizantes, CasillaYDistanciaRedondeanLasMitadesAlPar) {
    Coloca(4, Resuelto(4));
    struct Caso {
        int x, y, casilla;
    } casos[] = {
        {20, 30, 1},    {60, 30, 2}, {20, 60, 5},
        {140, 120, 16}, {40, 30, 1},  // half a cell right of column 0: rounds to 0
        {80, 30, 3},                  // one and a half: rounds to 2
        {20, 75, 9},                  // row 1.5 rounds to 2
    };
    for (const auto& c : casos) EXPECT_EQ(CalculaCasilla(c.x, c.y), c.casilla) << c.x << "," << c.y;
    EXPECT_EQ(CalculaDistanciaCasillas(20, 30, 140, 120), 6);
    EXPECT_EQ(CalculaDistanciaCasillas(140, 120, 20, 30), 6);
    EXPECT_EQ(CalculaDistanciaCasillas(60, 60, 60, 60), 0);
}

TEST_F(ReglasDeslizantes, DireccionHaciaElHueco) {
    // Hole in cell 6 (column 1, row 1) of a 4 x 4 board.
    Coloca(4, {1, 2, 3, 4, 5, 0, 7, 8, 9, 10, 11, 12, 13, 14, 15, 6});
    struct Caso {
        int pieza, direccion;
    } casos[] = {
        {10, kHaciaArriba}, {2, kHaciaAbajo}, {5, kHaciaDerecha}, {7, kHaciaIzquierda}, {11, kNoSeMueve},  // diagonal
        {8, kNoSeMueve},   // two cells away in the row
        {14, kNoSeMueve},  // two cells away in the column
    };
    for (const auto& c : casos) {
        CalculaDireccionHueco(c.pieza);
        EXPECT_EQ(deslizantes.DireccionHueco, c.direccion) << "tile " << c.pieza;
    }
}

TEST_F(ReglasDeslizantes, PiezasMoviblesSegunElSitioDelHueco) {
    struct Caso {
        std::vector<int> celdas;
        std::vector<int> movibles;
    } casos[] = {
        {Resuelto(3), {6, 8}},                        // corner
        {{1, 2, 3, 4, 5, 0, 7, 8, 6}, {3, 5, 6}},     // edge
        {{1, 2, 3, 4, 0, 6, 7, 8, 5}, {2, 4, 6, 8}},  // inside
        {{8, 2, 3, 4, 0, 6, 7, 1, 5}, {1, 2, 4, 6}},  // listed by number
    };
    for (const auto& c : casos) {
        Coloca(3, c.celdas);
        BuscaPiezasMovibles();
        ASSERT_EQ(deslizantes.NumMovibles, int(c.movibles.size()));
        for (int i = 0; i < deslizantes.NumMovibles; ++i) EXPECT_EQ(deslizantes.PiezasMovibles[i + 1], c.movibles[i]);
    }
}

TEST_F(ReglasDeslizantes, ResolubilidadDeLosEjemplos) {
    for (int lado = 3; lado <= 8; ++lado) {
        Coloca(lado, Resuelto(lado));
        EXPECT_TRUE(TieneSolucion()) << "solved " << lado;
        auto cambiado = Resuelto(lado);
        std::swap(cambiado[0], cambiado[1]);
        Coloca(lado, cambiado);
        EXPECT_FALSE(TieneSolucion()) << "tiles 1 and 2 exchanged " << lado;
    }
    // Tiles in order from cell 2, the hole in cell 1.
    auto huecoPrimero = [](int lado) {
        std::vector<int> celdas(lado * lado);
        std::iota(celdas.begin(), celdas.end(), 0);
        return celdas;
    };
    Coloca(4, huecoPrimero(4));
    EXPECT_FALSE(TieneSolucion());
    Coloca(3, huecoPrimero(3));
    EXPECT_TRUE(TieneSolucion());
}

// Counts the draws of the seeded generator it wraps.
class Contador final : public rt::Random {
public:
    explicit Contador(unsigned semilla) : lcg_(semilla) {}
    float next() override {
        ++extracciones;
        return lcg_.next();
    }
    void randomize(double seed) override { lcg_.randomize(seed); }
    int extracciones = 0;

private:
    rt::LcgRandom lcg_;
};

TEST_F(ReglasDeslizantes, DesordenaDejaElHuecoYUnTableroResoluble) {
    for (int lado = 3; lado <= 8; ++lado) {
        for (unsigned semilla : {1u, 77u, 4242u}) {
            auto generador = std::make_unique<Contador>(semilla);
            Contador* contador = generador.get();
            rt::ScopedRandom fijo(std::move(generador));
            Coloca(lado, Resuelto(lado));
            grabadora.PosGrabacion = 5;
            const int huecoX = geometria.HuecoX, huecoY = geometria.HuecoY;
            DesordenaDeslizantes();
            EXPECT_GE(contador->extracciones, 2 * 3 * geometria.NumPiezas);
            EXPECT_TRUE(TieneSolucion());
            EXPECT_EQ(geometria.HuecoX, huecoX);
            EXPECT_EQ(geometria.HuecoY, huecoY);
            auto celdas = Celdas();
            std::sort(celdas.begin(), celdas.end());
            EXPECT_EQ(celdas, [&] {
                std::vector<int> v(lado * lado);
                std::iota(v.begin(), v.end(), 0);
                return v;
            }());
            EXPECT_EQ(grabadora.PosGrabacion, 0);  // the counters start anew
            EXPECT_GT(progreso.Dificultad, 0.1f);
        }
    }
}

TEST_F(ReglasDeslizantes, DesordenaTerminaAunqueElAzarNoCambieNada) {
    // Every draw picks tile 1 twice, so no exchange changes anything; the
    // board starts unsolvable and must still end solvable.
    rt::ScopedRandom fijo(std::make_unique<rt::SequenceRandom>(std::vector<float>{0.0f}));
    auto cambiado = Resuelto(3);
    std::swap(cambiado[0], cambiado[1]);
    Coloca(3, cambiado);
    DesordenaDeslizantes();
    EXPECT_TRUE(TieneSolucion());
}

TEST_F(ReglasDeslizantes, UnaPiezaAUnPasoDaUnPaso) {
    struct Caso {
        std::vector<int> celdas;
        int pieza;
    } casos[] = {
        {{1, 2, 3, 4, 5, 6, 7, 0, 8}, 8},
        {{1, 2, 3, 4, 5, 6, 0, 7, 8}, 7},
        {{1, 2, 3, 4, 5, 0, 7, 8, 6}, 6},
    };
    for (const auto& c : casos) {
        Coloca(3, c.celdas);
        ASSERT_TRUE(BuscaCaminoDeslizantes());
        ASSERT_EQ(deslizantes.NumPasosSolucion, 1);
        EXPECT_EQ(deslizantes.CaminoSolucion[1], c.pieza);
    }
}

TEST_F(ReglasDeslizantes, CosteDePasoLibreSoloEnLasDosUltimasFilasDeLosGrandes) {
    // From the solved board the hole goes left twice and up once; the tile
    // above it is the first misplaced one, in the second-last row.
    struct Caso {
        int lado;
        bool libre;
    } casos[] = {{4, false}, {5, true}, {6, true}};
    for (const auto& c : casos) {
        Coloca(c.lado, Resuelto(c.lado));
        const int N = geometria.NumPiezas;
        for (int t : {N, N - 1, N - 1 - c.lado}) ASSERT_TRUE(DeslizaPieza(t));
        ASSERT_TRUE(BuscaCaminoDeslizantes());
        bool algunCoste = false;
        for (std::size_t i = 1; i < deslizantes.Nodos.size(); ++i) algunCoste |= deslizantes.Nodos[i].Recorrido > 0;
        EXPECT_EQ(algunCoste, !c.libre) << c.lado;
    }
}

TEST_F(ReglasDeslizantes, LaBusquedaDejaElTableroComoEstaba) {
    rt::ScopedRandom fijo(std::make_unique<rt::LcgRandom>(99));
    for (int lado = 3; lado <= 6; ++lado) {
        Coloca(lado, Resuelto(lado));
        DesordenaDeslizantes();
        const auto piezas = puzzle.Piezas;
        const int huecoX = geometria.HuecoX, huecoY = geometria.HuecoY;
        ASSERT_TRUE(BuscaCaminoDeslizantes());
        EXPECT_GE(deslizantes.NumPasosSolucion, 1);
        EXPECT_EQ(puzzle.Piezas, piezas);
        EXPECT_EQ(geometria.HuecoX, huecoX);
        EXPECT_EQ(geometria.HuecoY, huecoY);
    }
}

// The next path is played in the order it lists: every slide is legal, and
// after the last one the lowest misplaced tile and every lower one are home.
// The search leaves the board as it was; a solved board has an empty path.
TEST_F(ReglasDeslizantes, ElSiguienteCaminoSeJuegaEnSuOrden) {
    rt::ScopedRandom fijo(std::make_unique<rt::LcgRandom>(7));
    for (int lado = 3; lado <= 5; ++lado) {
        Coloca(lado, Resuelto(lado));
        DesordenaDeslizantes();
        const std::vector<int> casa = Resuelto(lado);
        const auto enCasa = [&](int pieza) { return Celdas()[std::size_t(pieza - 1)] == casa[std::size_t(pieza - 1)]; };
        int objetivo = 1;
        while (enCasa(objetivo)) ++objetivo;
        const auto piezas = puzzle.Piezas;
        const CaminoDeslizantes camino = SiguienteCaminoDeslizantes();
        ASSERT_TRUE(camino.piezas) << lado;
        ASSERT_FALSE(camino.piezas->empty()) << lado;
        EXPECT_EQ(camino.nodos, (long long)deslizantes.Nodos.size() - 1);
        EXPECT_EQ(puzzle.Piezas, piezas);
        for (int t : *camino.piezas) ASSERT_TRUE(DeslizaPieza(t)) << lado;
        for (int n = 1; n <= objetivo; ++n) EXPECT_TRUE(enCasa(n)) << lado << " tile " << n;
    }
    Coloca(3, Resuelto(3));
    const CaminoDeslizantes ninguno = SiguienteCaminoDeslizantes();
    ASSERT_TRUE(ninguno.piezas);
    EXPECT_TRUE(ninguno.piezas->empty());
    EXPECT_EQ(ninguno.nodos, 0);
}

TEST_F(ReglasDeslizantes, TableroSinSolucionAgotaElPresupuesto) {
    auto cambiado = Resuelto(3);
    std::swap(cambiado[6], cambiado[7]);  // tiles 7 and 8 exchanged
    Coloca(3, cambiado);
    const auto piezas = puzzle.Piezas;
    EXPECT_FALSE(BuscaCaminoDeslizantes());
    EXPECT_EQ(deslizantes.NumPasosSolucion, 0);
    EXPECT_EQ(int(deslizantes.Nodos.size()) - 1, kMaxNodosBusqueda);
    EXPECT_EQ(puzzle.Piezas, piezas);
    const CaminoDeslizantes camino = SiguienteCaminoDeslizantes();
    EXPECT_FALSE(camino.piezas);
    EXPECT_EQ(camino.nodos, kMaxNodosBusqueda);
    EXPECT_FALSE(ResuelveDeslizantes().resuelto);
}

TEST_F(ReglasDeslizantes, ColocaRechazaTablerosQueNoSonPermutaciones) {
    EXPECT_FALSE(ColocaTableroDeslizantes(2, {1, 2, 3, 0}));
    EXPECT_FALSE(ColocaTableroDeslizantes(3, {1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_FALSE(ColocaTableroDeslizantes(3, {1, 1, 3, 4, 5, 6, 7, 8, 0}));
    EXPECT_FALSE(ColocaTableroDeslizantes(3, {1, 2, 3, 4, 5, 6, 7, 9, 0}));
}

// Random solvable boards of every size are solved by repeated searches, each
// within the budget, and every step is a slide of a tile next to the hole.
TEST_F(ReglasDeslizantes, TablerosAleatoriosSeResuelvenPasoAPaso) {
    struct Tamano {
        int lado, tableros;
    } tamanos[] = {{3, 12}, {4, 8}, {5, 4}, {6, 2}, {7, 1}, {8, 1}};
    rt::ScopedRandom fijo(std::make_unique<rt::LcgRandom>(2024));
    for (const auto& t : tamanos) {
        for (int k = 0; k < t.tableros; ++k) {
            Coloca(t.lado, Resuelto(t.lado));
            DesordenaDeslizantes();
            std::vector<int> celdas = Celdas();
            const SolucionDeslizantes s = ResuelveDeslizantes();
            ASSERT_TRUE(s.resuelto) << t.lado << " board " << k;
            for (int pieza : s.pasos) {
                const int desde = int(std::find(celdas.begin(), celdas.end(), pieza) - celdas.begin());
                const int hueco = int(std::find(celdas.begin(), celdas.end(), 0) - celdas.begin());
                ASSERT_EQ(std::abs(desde % t.lado - hueco % t.lado) + std::abs(desde / t.lado - hueco / t.lado), 1);
                std::swap(celdas[desde], celdas[hueco]);
            }
            EXPECT_EQ(celdas, Resuelto(t.lado));
            EXPECT_EQ(Celdas(), Resuelto(t.lado));
        }
    }
}

}  // namespace
}  // namespace tanif
