// Every Tangram model shipped with the game can be solved by play: loaded as
// the game loads a model to solve, each piece, turned as its place wants it,
// is dragged onto its silhouette and dropped there; it must overlap nothing
// (the un-overlap makes no push), land on its place, and the seventh drop
// must complete the puzzle. Several drop orders, since a piece must fit
// whichever neighbours already lie around it.
#include "engine/geometria.h"
#include "engine/tangram.h"
#include "platform/runtime/convert.h"
#include "shell/modelos.h"
#include "shell/tests/ayuda_pruebas.h"
#include "table/coger.h"
#include "table/soltar.h"
#include "table/tests/juego_apoyo.h"

namespace tanif {
namespace {

using prueba::EnLaMesa;

class ModelosJugables : public EnLaMesa {
protected:
    // Loads record `numero` of the shipped model file into a Tangram being
    // solved, the pieces then parked apart, already turned as their places.
    void Carga(int numero) {
        juego.JuegoActual = kTangram;
        juego.ModoTangram = ModoTangram::Resolucion;
        juego.AtraccionPiezas = true;
        juego.GiroPiezas = true;
        juego.FactorAtraccion = 20;
        puzzle.Piezas.assign(8, Pieza{});
        puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
        ASSERT_EQ(CargaModeloTangram(estado, numero, puzzle.Piezas), 0);
        PreparaJuego(true);
        // Parked in a row of two right of every figure and clear of the
        // button panel; the boxes are at most 177 pixels wide and tall.
        const int x[8] = {0, 380, 570, 380, 570, 700, 380, 570};
        const int y[8] = {0, 150, 150, 340, 340, 340, 470, 470};
        for (int p = 1; p <= 7; ++p) {
            const Pieza& q = puzzle.Piezas[std::size_t(p)];
            Pon(p, x[p], y[p], q.GiroFinal, q.VolteoFinal);
        }
        DibujaTodasPiezas(1);
        progreso = {};
        mensajes.clear();
    }

    // Picks piece p at its interior point and drops it on its place.
    static void LlevaASuSitio(int p) {
        const Pieza& q = puzzle.Piezas[std::size_t(p)];
        const PuntoTangram s = CalculaSemillaTangram(p, q.Giro, q.Volteo);
        const float sx = float(s.x), sy = float(s.y);
        const float x = float(q.X) + sx, y = float(q.Y) + sy;
        const float xf = float(q.XFinal) + sx, yf = float(q.YFinal) + sy;
        Pic_Trabajo_MouseMove(0, 0, x, y);
        Pic_Trabajo_MouseDown(1, 0, x, y);
        Pic_Trabajo_MouseMove(1, 0, xf, yf);
        Pic_Trabajo_MouseUp(1, 0, xf, yf);
    }

    pruebas::CarpetaTemporal carpeta;
    EstadoShell estado;
};

TEST_F(ModelosJugables, CadaModeloSeResuelveSoltandoCadaPiezaEnSuSitio) {
    estado.CarpetaArchivo = carpeta.ruta();
    pruebas::Escribe(carpeta.ruta() + "Modelos.tpu", ArchivoModelosInicial(kOrigenModelosIniciales));
    std::vector<ElementoModelo> lista;
    ASSERT_EQ(CargaListaModelos(estado, lista), 0);
    ASSERT_EQ(lista.size(), 5u);

    std::vector<std::vector<int>> ordenes = {{1, 2, 3, 4, 5, 6, 7}, {7, 6, 5, 4, 3, 2, 1}, {6, 7, 3, 1, 5, 2, 4}};
    for (const ElementoModelo& modelo : lista) {
        for (const std::vector<int>& orden : ordenes) {
            Carga(modelo.registro);
            const std::string caso = std::string(rt::trim(modelo.nombre)) + ", orden " + std::to_string(orden[0]);
            for (int p : orden) {
                LlevaASuSitio(p);
                EXPECT_EQ(modos.IntentosDesolape, 0) << caso << ", pieza " << p;
                EXPECT_TRUE(EstaPiezaBien(p)) << caso << ", pieza " << p;
            }
            EXPECT_TRUE(progreso.PuzzleResuelto) << caso;
            EXPECT_EQ(mensajes.size(), 2u) << caso;
        }
    }
}

}  // namespace
}  // namespace tanif
