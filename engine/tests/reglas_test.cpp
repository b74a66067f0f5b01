#include "engine/reglas.h"

#include "engine/cronometro.h"
#include "engine/dificultad.h"
#include "engine/geometria.h"
#include "engine/tests/entorno.h"

namespace tanif {
namespace {

using prueba::ConMesa;

// What the engine takes for granted of every record: the steps it calls
// without asking, and the rules that only make sense together.
TEST(Reglas, CadaJuegoYCadaFormaTienenLoQueElMotorDaPorSupuesto) {
    for (int codigo : {kPiezasMoviles, kPiezasDeslizantes, kTangram}) {
        SCOPED_TRACE(codigo);
        const ReglasJuego* r = BuscaReglas(codigo);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Juego, codigo);
        EXPECT_TRUE(r->CalculaGeometria && r->Prepara && r->Baraja && r->Dificultad && r->Mascara);
        // Turning in quarters swaps the sides of a box all pieces share.
        EXPECT_FALSE(r->GiraEnCuartos && r->CajaDePieza);
        // A silhouette is no picture to show.
        EXPECT_FALSE(r->SolucionEnSilueta && r->ResueltoMuestraImagen);
    }
    for (int forma = 0; forma < kNumFormas; ++forma) {
        SCOPED_TRACE(forma);
        const ReglasForma& f = FormaDe(forma);
        EXPECT_EQ(f.Forma, forma);
        EXPECT_TRUE(f.Cortes && f.Mascara);
        // The templates are drawn only around a box with room for the tabs.
        EXPECT_EQ(f.Plantillas != nullptr, f.MargenLengueta > 0);
        EXPECT_FALSE(f.EnderezaExterior && !f.Plantillas);
        // A figure and its frame are the two pieces of a cell.
        EXPECT_TRUE(!f.FiguraYMarco || f.PiezasPorCelda == 2);
    }
}

// A code that is no game computes, turns and rates nothing: the steps that
// ask the record of the game played find none and leave the state alone.
TEST_F(ConMesa, UnCodigoQueNoEsJuegoNoCalculaNada) {
    juego.JuegoActual = 24;
    juego.ModoTangram = ModoTangram::Diseno;
    geometria.NumPiezas = 1;
    geometria.AnchoPieza = 30, geometria.AltoPieza = 20;
    puzzle.Piezas.assign(2, Pieza{});
    const Geometria antes = geometria;
    CalculaGeometriaPuzzle();
    EXPECT_EQ(geometria, antes);
    EXPECT_EQ(CalculaAnchoPieza(1, 0, 0), 0);
    EXPECT_EQ(CalculaAltoPieza(1, 1, 0), 0);
    EXPECT_FALSE(EstaBienGirada(1));
    EXPECT_FALSE(EnModoDiseno());
    CalculaDificultad();
    EXPECT_FLOAT_EQ(progreso.Dificultad, 0.1f);
}

}  // namespace
}  // namespace tanif
