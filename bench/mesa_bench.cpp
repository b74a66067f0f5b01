// The speed of the table: a new game, lifting, dragging and dropping a piece,
// off screen and in the real main window. The windows are on the offscreen
// platform unless QT_QPA_PLATFORM names another: tools/scripts/bench.sh runs
// this off screen, tools/scripts/bench-window.sh on an X server, and both
// print each figure beside the goal it is held to.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>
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
#include "table/gesto.h"
#include "table/mesa_ventana.h"
#include "table/soltar.h"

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

// --- the play through the table's handlers ------------------------------------

// A new game of the largest puzzle of shape `forma`, dealt as the game deals
// it, and a point of the table where the pointer finds a piece: the one
// nearest the middle of what the player sees of the table.
template <typename M>
struct MesaBarajada : JuegoNuevo<M> {
    int X = 0, Y = 0;
    explicit MesaBarajada(int forma) : JuegoNuevo<M>(forma) {
        PreparaJuego(true);
        const int ancho = geometria.AnchoPantalla - this->mesa->Pic_Botonera.width();
        const int alto = geometria.AltoPantalla - this->mesa->BarraHor.Height;
        std::vector<std::pair<int, int>> puntos;
        for (int y = 0; y < alto; y += 5)
            for (int x = 0; x < ancho; x += 5) puntos.emplace_back(x, y);
        const auto distancia = [&](std::pair<int, int> p) {
            return (p.first - ancho / 2) * (p.first - ancho / 2) + (p.second - alto / 2) * (p.second - alto / 2);
        };
        std::stable_sort(puntos.begin(), puntos.end(), [&](auto a, auto b) { return distancia(a) < distancia(b); });
        for (auto [x, y] : puntos) {
            BuscaPiezaBajoPuntero(x, y);
            if (gesto.PiezaSeleccionada == 0) continue;
            X = x, Y = y;
            break;
        }
    }
};

// The player's whole gesture on a dealt table, through the table's handlers:
// the hover that finds the piece under the pointer, the press that lifts it
// (erasing it from the table, whatever lies under it), one step of (5, -3)
// (back again on every other round) and the release (the attraction test,
// the keep-inside rule, the recorder, the redraw and the count of placed
// pieces).
template <typename M>
void Manejadores(benchmark::State& state) {
    MesaBarajada<M> m(int(state.range(0)));
    int x = m.X, y = m.Y, sentido = 1;
    for (auto _ : state) {
        Pic_Trabajo_MouseMove(0, 0, float(x), float(y));
        Pic_Trabajo_MouseDown(1, 0, float(x), float(y));
        if (!gesto.Arrastrando) {
            state.SkipWithError("no piece under the pointer");
            break;
        }
        x += 5 * sentido, y -= 3 * sentido;
        Pic_Trabajo_MouseMove(1, 0, float(x), float(y));
        Pic_Trabajo_MouseUp(1, 0, float(x), float(y));
        sentido = -sentido;
    }
    state.counters["piezas"] = geometria.NumPiezas;
}

void BM_CogeArrastraSuelta(benchmark::State& state) { Manejadores<MesaFueraDePantalla>(state); }
BENCHMARK(BM_CogeArrastraSuelta)->DenseRange(0, 7);
void BM_CogeArrastraSueltaVentana(benchmark::State& state) { Manejadores<MesaVentana>(state); }
BENCHMARK(BM_CogeArrastraSueltaVentana)->DenseRange(0, 7);

// --- one drag step ------------------------------------------------------------------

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
        P = (n / 2 * n + n / 2) * Forma().PiezasPorCelda + 1;
        SubePiezaAlFrente(BuscaPosicionOrden(P));
    }
    ~MesaMontada() {
        setMesa(nullptr);
        mesa.reset();
    }
};

// The largest piece of a 1024 x 768 picture: "Irregulares", 3 cells a side.
template <typename M>
struct PiezaMayor : MesaMontada<M> {
    PiezaMayor() : MesaMontada<M>(2, 3, kAncho / 3, kAlto / 3) {
        const Pieza& p = puzzle.Piezas[this->P];
        CogePieza(this->P);
        gesto.XRatonAnterior = p.X;
        gesto.YRatonAnterior = p.Y;
    }
};

// One drag step of (5, -3), back again on every other one.
void Paso(int P, int& sentido) {
    ArrastraPieza(0, 0, 5 * sentido, -3 * sentido, P);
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
    gesto.PiezaSeleccionada = m.P;
    int sentido = 1;
    for (auto _ : state) {
        Pic_Trabajo_MouseMove(1, 0, float(gesto.XRatonAnterior + 5 * sentido),
                              float(gesto.YRatonAnterior - 3 * sentido));
        sentido = -sentido;
    }
}
BENCHMARK(BM_PasoPiezaMayorManejador);

void BM_PasoVentana(benchmark::State& state) { PasoPiezaMayor<MesaVentana>(state); }
BENCHMARK(BM_PasoVentana);

}  // namespace
