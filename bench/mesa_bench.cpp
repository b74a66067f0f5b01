// The speed of the table: a new game, lifting, dragging and dropping a piece,
// off screen and in the real main window (under the offscreen platform), each
// beside the plain copy or repaint it is judged against.
// tools/scripts/bench.sh runs this and prints the ratios.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/mesa_1024.h"
#include "engine/botonera.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/tests/montaje.h"
#include "services/mesa.h"
#include "table/coger.h"
#include "table/mesa_ventana.h"

namespace {

using namespace tanif;
using bench::kAlto;
using bench::kAncho;

void Aplicacion() { bench::Aplicacion<QApplication>("mesa_bench"); }

// Shows the window and lets it reach the screen, as the event loop does
// after start-up.
void Muestra(MesaVentana& ventana) {
    ventana.Coloca(kAncho + 2, kAlto + 2);
    ventana.Muestra();
    QApplication::processEvents();
}

// A window that leaves the deal's boxes unshown: the same set-up without
// the per-piece shows.
class VentanaSinCajas : public MesaVentana {
public:
    void Pic_Trabajo_PaintCaja(int, int, int, int) override {}
};

// Game 21 with the most pieces of shape `forma` for a 1024 x 768 picture on a
// 1024 x 768 screen, on the main window `M` (shown when it is a window).
template <typename M>
struct JuegoNuevo {
    std::unique_ptr<M> mesa;
    explicit JuegoNuevo(int forma) {
        Aplicacion();
        mesa = std::make_unique<M>();
        setMesa(mesa.get());
        bench::EstadoInicial(kPiezasMoviles);
        juego.FormaPiezas = forma;
        juego.PiezasPorCelda = prueba::kPiezasPorCelda[forma];
        juego.PiezasPorLado = forma == 3 ? 15 : 20;
        if constexpr (std::is_base_of_v<MesaVentana, M>) {
            Muestra(*mesa);
        }
        ColocaBotonera();
        geometria.AnchoImagenReal = kAncho;
        geometria.AltoImagenReal = kAlto;
        mesa->Pic_FonTamModi.resize(kAncho, kAlto);
        raster::bitBlt(mesa->Pic_FonTamModi, 0, 0, kAncho, kAlto, prueba::ImagenDePrueba(kAncho, kAlto), 0, 0,
                       raster::SRCCOPY);
        mesa->Pic_FonTamModi.pictureFromImage();
    }
    ~JuegoNuevo() {
        setMesa(nullptr);
        mesa.reset();
    }
};

template <typename M>
void NuevaPartida(benchmark::State& state) {
    JuegoNuevo<M> j(int(state.range(0)));
    for (auto _ : state) PreparaJuego(true);
    state.counters["piezas"] = geometria.NumPiezas;
}

void BM_JuegoNuevoFueraDePantalla(benchmark::State& state) { NuevaPartida<MesaFueraDePantalla>(state); }
void BM_JuegoNuevoVentana(benchmark::State& state) { NuevaPartida<MesaVentana>(state); }
void BM_JuegoNuevoVentanaSinCajas(benchmark::State& state) { NuevaPartida<VentanaSinCajas>(state); }
BENCHMARK(BM_JuegoNuevoFueraDePantalla)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JuegoNuevoVentana)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JuegoNuevoVentanaSinCajas)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void Copia(benchmark::State& state, std::size_t bytes) {
    std::vector<char> origen(bytes, 1), destino(bytes);
    for (auto _ : state) {
        std::memcpy(destino.data(), origen.data(), bytes);
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes));
}

// One copy of the table of a 1024 x 768 picture: the picture and the free
// strips of 200 pixels right of and below it.
void BM_CopiaMesa(benchmark::State& state) { Copia(state, std::size_t(kAncho + 200) * (kAlto + 200) * 4); }
BENCHMARK(BM_CopiaMesa);

// --- lifting, dragging and dropping -----------------------------------------------

// An assembled moving-pieces table on the main window `M`: n x n pieces of
// shape `forma` cut from a picture of n cells of `celda` a side.
template <typename M>
struct MesaMontada {
    std::unique_ptr<M> mesa;
    int P = 0;  // the middle piece, lifted first
    MesaMontada(int forma, int n, int anchoCelda, int altoCelda) {
        Aplicacion();
        ReiniciaEstado();
        mesa = std::make_unique<M>();
        setMesa(mesa.get());
        if constexpr (std::is_base_of_v<MesaVentana, M>) {
            Muestra(*mesa);
        }
        prueba::MontaPiezasMoviles(*mesa, prueba::ImagenDePrueba(n * anchoCelda, n * altoCelda), forma, n);
        DibujaTodasPiezas(1);
        P = (n / 2 * n + n / 2) * juego.PiezasPorCelda + 1;
        SubePiezaAlFrente(BuscaPosicionOrden(P));
    }
    ~MesaMontada() {
        setMesa(nullptr);
        mesa.reset();
    }
    // The piece's box bytes.
    std::size_t BytesCaja() const { return std::size_t(geometria.AnchoPieza) * geometria.AltoPieza * 4; }
};

// The cell of the game with the most pieces of a 1024 x 768 picture (900
// triangles on 15 cells a side), here cut into squares.
constexpr int kAnchoCelda = 68, kAltoCelda = 51;

// Lift, one step of (5, -3) (back again on every other round) and drop, on
// a table of n x n square pieces, of a piece that lies apart from the others
// (right of the puzzle), so that every round does the same work.
void BM_CogeArrastraSuelta(benchmark::State& state) {
    const int n = int(state.range(0));
    MesaMontada<MesaFueraDePantalla> m(0, n, kAnchoCelda, kAltoCelda);
    puzzle.Piezas[m.P].X = geometria.AnchoPuzzle + 50;
    puzzle.Piezas[m.P].Y = 50;
    DibujaTodasPiezas(1);
    int sentido = 1;
    for (auto _ : state) {
        const Pieza& p = puzzle.Piezas[m.P];
        CogePieza(p.X, p.Y, m.P);
        ArrastraPieza(modos.XRatonAnterior + 5 * sentido, modos.YRatonAnterior - 3 * sentido, m.P);
        DibujaPieza(m.mesa->Pic_Imagen, m.P);
        modos.Arrastrando = false;
        sentido = -sentido;
    }
    state.counters["piezas"] = geometria.NumPiezas;
}
BENCHMARK(BM_CogeArrastraSuelta)->Arg(3)->Arg(30);

void BM_CopiaDosCajas(benchmark::State& state) { Copia(state, 2 * std::size_t(kAnchoCelda) * kAltoCelda * 4); }
BENCHMARK(BM_CopiaDosCajas);

// The largest piece of a 1024 x 768 picture: "Irregulares", 3 cells a side.
template <typename M>
struct PiezaMayor : MesaMontada<M> {
    PiezaMayor() : MesaMontada<M>(2, 3, kAncho / 3, kAlto / 3) {
        const Pieza& p = puzzle.Piezas[this->P];
        CogePieza(p.X, p.Y, this->P);
    }
};

// One drag step of (5, -3), back again on every other one.
void Paso(int P, int& sentido) {
    ArrastraPieza(modos.XRatonAnterior + 5 * sentido, modos.YRatonAnterior - 3 * sentido, P);
    sentido = -sentido;
}

template <typename M>
void PasoPiezaMayor(benchmark::State& state) {
    PiezaMayor<M> m;
    int sentido = 1;
    for (auto _ : state) Paso(m.P, sentido);
}

void BM_PasoPiezaMayor(benchmark::State& state) { PasoPiezaMayor<MesaFueraDePantalla>(state); }
BENCHMARK(BM_PasoPiezaMayor);

// The same step as the table's pointer-move handler takes it during a drag.
void BM_PasoPiezaMayorManejador(benchmark::State& state) {
    PiezaMayor<MesaFueraDePantalla> m;
    modos.PiezaSeleccionada = m.P;
    int sentido = 1;
    for (auto _ : state) {
        Pic_Trabajo_MouseMove(1, 0, float(modos.XRatonAnterior + 5 * sentido),
                              float(modos.YRatonAnterior - 3 * sentido));
        sentido = -sentido;
    }
}
BENCHMARK(BM_PasoPiezaMayorManejador);

void BM_CopiaDosCajasPiezaMayor(benchmark::State& state) {
    PiezaMayor<MesaFueraDePantalla> m;
    Copia(state, 2 * m.BytesCaja());
}
BENCHMARK(BM_CopiaDosCajasPiezaMayor);

void BM_PasoVentana(benchmark::State& state) { PasoPiezaMayor<MesaVentana>(state); }
BENCHMARK(BM_PasoVentana);

// What the window repaints of a step, alone: the old and the new box.
void BM_RepintaDosCajasVentana(benchmark::State& state) {
    PiezaMayor<MesaVentana> m;
    raster::Surface& mesa = m.mesa->Pic_Trabajo;
    const Pieza& p = puzzle.Piezas[m.P];
    const raster::Rect caja{p.X - geometria.MargenX, p.Y - geometria.MargenY,
                            p.X - geometria.MargenX + geometria.AnchoPieza,
                            p.Y - geometria.MargenY + geometria.AltoPieza};
    const raster::Rect movida{caja.left + 5, caja.top - 3, caja.right + 5, caja.bottom - 3};
    for (auto _ : state) {
        mesa.changed(movida);
        mesa.changed(caja);
    }
}
BENCHMARK(BM_RepintaDosCajasVentana);

}  // namespace
