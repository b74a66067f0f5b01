// Cutting every piece of a 1024 x 768 picture at 20 cells a side for each
// shape, and one drag step, each beside a memcpy of the bytes it writes, so
// the report reads as a ratio to plain copying.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/dibujo.h"
#include "engine/geometria.h"
#include "engine/pieza_imagen.h"
#include "engine/tests/montaje.h"

namespace {

using namespace tanif;

constexpr int kPorLado = 20;

// One off-screen table, set up again for each benchmark.
struct Mesa1024 {
    MesaFueraDePantalla mesa;
    explicit Mesa1024(int forma) {
        ReiniciaEstado();
        setMesa(&mesa);
        prueba::MontaPiezasMoviles(mesa, prueba::ImagenDePrueba(1024, 768), forma, kPorLado);
    }
    ~Mesa1024() { setMesa(nullptr); }
};

// Bytes a cut of every piece writes: mask and image of each piece box.
std::int64_t bytesDelCorte() {
    return std::int64_t(geometria.NumPiezas) * geometria.AnchoPieza * geometria.AltoPieza * 4 * 2;
}

// Bytes one drag step writes: four copies of the box and the repaired strip.
std::int64_t bytesDelArrastre() { return std::int64_t(geometria.AnchoPieza) * geometria.AltoPieza * 4 * 5; }

void CopiaDe(benchmark::State& state, std::int64_t bytes) {
    std::vector<char> origen(bytes, 1), destino(bytes);
    for (auto _ : state) {
        std::memcpy(destino.data(), origen.data(), bytes);
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}

void BM_CortaTodasLasPiezas(benchmark::State& state) {
    Mesa1024 m(int(state.range(0)));
    for (auto _ : state)
        for (int k = 1; k <= geometria.NumPiezas; ++k) CortaPieza(k);
    state.SetBytesProcessed(state.iterations() * bytesDelCorte());
    state.counters["pieces"] = geometria.NumPiezas;
}
BENCHMARK(BM_CortaTodasLasPiezas)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_MemcpyDelCorte(benchmark::State& state) {
    Mesa1024 m(int(state.range(0)));
    CopiaDe(state, bytesDelCorte());
}
BENCHMARK(BM_MemcpyDelCorte)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_PasoDeArrastre(benchmark::State& state) {
    Mesa1024 m(2);
    const int P = geometria.NumPiezas / 2;
    SubePiezaAlFrente(BuscaPosicionOrden(P));
    CogePieza(P);
    int paso = 1;
    for (auto _ : state) {
        ArrastraPieza(0, 0, paso, -paso, P);
        paso = -paso;
    }
    state.SetBytesProcessed(state.iterations() * bytesDelArrastre());
}
BENCHMARK(BM_PasoDeArrastre);

void BM_MemcpyDelArrastre(benchmark::State& state) {
    Mesa1024 m(2);
    CopiaDe(state, bytesDelArrastre());
}
BENCHMARK(BM_MemcpyDelArrastre);

}  // namespace
