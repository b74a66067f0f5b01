// Automatic solving of shuffled sliding boards: time, slides and search nodes
// per board, on a fixed sequence of boards for each size.
#include <benchmark/benchmark.h>

#include <memory>
#include <numeric>
#include <vector>

#include "engine/deslizantes.h"
#include "engine/estado.h"
#include "platform/runtime/random.h"

namespace {

// Each timed iteration solves one freshly shuffled board of side state.range(0); only the solve is
// timed, while the reset, placement and shuffle run with timing paused.
void ResuelveTableros(benchmark::State& state) {
    const int lado = int(state.range(0));
    std::vector<int> resuelto(lado * lado);
    // The solved layout is 1 to lado*lado-1 in order, then 0 last; for side 4 that is 1 to 15,
    // then 0.
    std::iota(resuelto.begin(), resuelto.end() - 1, 1);
    resuelto.back() = 0;
    // A generator seeded with a constant is installed for this scope, so the boards repeat from
    // run to run.
    rt::ScopedRandom semilla(std::make_unique<rt::LcgRandom>(1234));
    long long pasos = 0, nodos = 0, fallos = 0;
    for (auto _ : state) {
        state.PauseTiming();
        tanif::ReiniciaEstado();
        tanif::ColocaTableroDeslizantes(lado, resuelto);
        tanif::DesordenaDeslizantes();
        state.ResumeTiming();
        const tanif::SolucionDeslizantes s = tanif::ResuelveDeslizantes();
        pasos += s.pasos.size();
        nodos += s.nodos;
        fallos += !s.resuelto;
    }
    // Averaged per iteration; unsolved stays a plain total.
    state.counters["moves"] = benchmark::Counter(double(pasos), benchmark::Counter::kAvgIterations);
    state.counters["nodes"] = benchmark::Counter(double(nodos), benchmark::Counter::kAvgIterations);
    state.counters["unsolved"] = double(fallos);
}
BENCHMARK(ResuelveTableros)->Arg(4)->Arg(6)->Arg(8)->Unit(benchmark::kMillisecond);

}  // namespace
