// Setting a new game up (PreparaJuego(true)): a 1024 x 768 picture with the
// most pieces of each shape, an 8 x 8 sliding board with picture faces and a
// Tangram model; and the full redraw of the moving pieces. Each beside a
// memcpy of the table's bytes, so the report reads as a ratio to copying the
// table once.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/mesa_1024.h"
#include "engine/botonera.h"
#include "engine/deslizantes_preparacion.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/tests/montaje.h"
#include "services/mesa.h"
#include "shell/modelos.h"

namespace {

using namespace tanif;
using bench::kAlto;
using bench::kAncho;

// An off-screen main window on a 1024 x 768 screen, a game of kind `juego`.
struct Mesa1024 {
    MesaFueraDePantalla mesa;
    explicit Mesa1024(int tipo) {
        // Fonts for the panel and the tile faces, off screen.
        bench::Aplicacion<QGuiApplication>("preparacion_bench");
        setMesa(&mesa);
        bench::EstadoInicial(tipo);
        ColocaBotonera();
    }
    ~Mesa1024() { setMesa(nullptr); }

    // The picture at play size where the loader leaves it.
    void Imagen(int x, int y, int w, int h) {
        geometria.AnchoImagenReal = w;
        geometria.AltoImagenReal = h;
        mesa.Pic_FonTamModi.resize(x + w, y + h);
        raster::bitBlt(mesa.Pic_FonTamModi, x, y, w, h, prueba::ImagenDePrueba(w, h), 0, 0, raster::SRCCOPY);
        mesa.Pic_FonTamModi.pictureFromImage();
    }
};

// Most cells a side a 1024 x 768 picture takes in each shape.
int MasCeldas(int forma) { return forma == 3 ? 15 : 20; }

std::int64_t BytesMesa() { return std::int64_t(mesa().Pic_Imagen.scaleWidth()) * mesa().Pic_Imagen.scaleHeight() * 4; }

void Moviles(Mesa1024& m, int forma) {
    juego.FormaPiezas = forma;
    juego.PiezasPorLado = MasCeldas(forma);
    m.Imagen(0, 0, kAncho, kAlto);
}

void BM_PreparaJuegoMoviles(benchmark::State& state) {
    Mesa1024 m(kPiezasMoviles);
    Moviles(m, int(state.range(0)));
    for (auto _ : state) PreparaJuego(true);
    state.counters["piezas"] = geometria.NumPiezas;
    state.SetBytesProcessed(state.iterations() * BytesMesa());
}
BENCHMARK(BM_PreparaJuegoMoviles)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_DibujaTodasPiezas(benchmark::State& state) {
    Mesa1024 m(kPiezasMoviles);
    Moviles(m, int(state.range(0)));
    PreparaJuego(true);
    for (auto _ : state) DibujaTodasPiezas(1);
    state.counters["piezas"] = geometria.NumPiezas;
    state.SetBytesProcessed(state.iterations() * BytesMesa());
}
BENCHMARK(BM_DibujaTodasPiezas)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_PreparaJuegoDeslizantes8x8(benchmark::State& state) {
    Mesa1024 m(kPiezasDeslizantes);
    juego.PiezasPorLado = 8;
    juego.TipoFondo = kCarasImagen;
    CalculaGeometriaPuzzle();
    m.Imagen(geometria.OrigenX, geometria.OrigenY, geometria.AnchoPuzzle, geometria.AltoPuzzle);
    for (auto _ : state) PreparaJuego(true);
    state.SetBytesProcessed(state.iterations() * BytesMesa());
}
BENCHMARK(BM_PreparaJuegoDeslizantes8x8)->Unit(benchmark::kMillisecond);

void BM_PreparaJuegoTangram(benchmark::State& state) {
    Mesa1024 m(kTangram);
    juego.ModoTangram = ModoTangram::Resolucion;
    const ModeloTangram modelo = ModelosIniciales(kAncho / 40).front();
    puzzle.Piezas.assign(8, Pieza{});
    puzzle.OrdenPiezas.assign(8, 0);
    for (int i = 1; i <= 7; ++i) {
        const Pieza& lugar = modelo.piezas[std::size_t(i)];
        Pieza& p = puzzle.Piezas[std::size_t(i)];
        p.XFinal = lugar.X, p.YFinal = lugar.Y, p.GiroFinal = lugar.Giro, p.VolteoFinal = lugar.Volteo;
    }
    for (auto _ : state) PreparaJuego(true);
    state.SetBytesProcessed(state.iterations() * BytesMesa());
}
BENCHMARK(BM_PreparaJuegoTangram)->Unit(benchmark::kMillisecond);

// The baseline: one copy of a table's bytes, the scrolled table of a
// 1024 x 768 puzzle (1224 x 968) and the screen (1024 x 768).
void BM_CopiaMesa(benchmark::State& state) {
    const std::int64_t bytes = state.range(0) * state.range(1) * 4;
    std::vector<char> origen(static_cast<std::size_t>(bytes), 1), destino(static_cast<std::size_t>(bytes));
    for (auto _ : state) {
        std::memcpy(destino.data(), origen.data(), std::size_t(bytes));
        benchmark::DoNotOptimize(destino.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * bytes);
}
BENCHMARK(BM_CopiaMesa)->Args({kAncho + 200, kAlto + 200})->Args({kAncho, kAlto});

}  // namespace
