// Large PNG photographs read at the size the game shows them: 20480 x 15360
// (the largest picture the clipboard button offers, which sliding tiles
// take at any size) and 16000 x 12000 with the Paeth filter on every row,
// both as a standard encoder writes a photograph (libpng's default
// compression), each read at 1024 x 768 as the personalization window reads
// it. Reported beside the time: MB_entrada, the size of the file.
//
// Run from the build folder: bench/png_grande_bench (the pictures are made
// once, in the temporary folder, which takes a minute or two).
#include <benchmark/benchmark.h>
#include <png.h>

#include <QSize>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/raster/picture_io.h"

namespace {

namespace fs = std::filesystem;

// A photograph's pixels as a PNG encoder sees them: broad gradients that
// change slowly across the picture, and a few bits of noise in every
// channel, so that about half of the bytes remain once compressed.
std::uint8_t Canal(int x, int y, int w, int h, int c) {
    std::uint32_t n = std::uint32_t(x) * 73856093u ^ std::uint32_t(y) * 19349663u ^ std::uint32_t(c) * 83492791u;
    n ^= n >> 15, n *= 0x2C1B3C6Du, n ^= n >> 12;
    const int suave = (c == 0 ? 255 * x / w : c == 1 ? 255 * y / h : 255 * (x + y) / (w + h)) * 3 / 4;
    return std::uint8_t(suave + int(n & 31) + 16 * ((x / 97 + y / 89 + c) % 3));
}

bool Escribe(const std::string& ruta, int w, int h, bool paeth) {
    FILE* archivo = std::fopen(ruta.c_str(), "wb");
    if (!archivo) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(archivo);
        return false;
    }
    png_init_io(png, archivo);
    if (paeth) png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> fila(std::size_t(w) * 3);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c) fila[3 * std::size_t(x) + std::size_t(c)] = Canal(x, y, w, h, c);
        png_write_row(png, fila.data());
    }
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return std::fclose(archivo) == 0;
}

// The picture's file, made when it is not there yet.
std::string Foto(int w, int h, bool paeth) {
    const std::string nombre =
        "tanif33-bench-foto-" + std::to_string(w) + "x" + std::to_string(h) + (paeth ? "-paeth" : "") + ".png";
    const std::string ruta = (fs::temp_directory_path() / nombre).string();
    if (fs::exists(ruta)) return ruta;
    const std::string temporal = ruta + ".part";
    if (!Escribe(temporal, w, h, paeth)) return {};
    fs::rename(temporal, ruta);
    return ruta;
}

void BM_PngGrande(benchmark::State& state) {
    const int w = int(state.range(0)), h = int(state.range(1));
    const std::string ruta = Foto(w, h, state.range(2) != 0);
    if (ruta.empty()) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    for (auto _ : state) {
        const raster::LoadResult leida = raster::loadPicture(ruta, QSize(1024, 768));
        if (!leida) {
            state.SkipWithError(raster::loadErrorText(leida.error));
            return;
        }
        benchmark::DoNotOptimize(leida.picture->pixel(512, 384));
    }
    state.counters["MB_entrada"] = double(fs::file_size(ruta)) / (1024 * 1024);
}

}  // namespace

BENCHMARK(BM_PngGrande)
    ->Args({20480, 15360, 0})
    ->Args({16000, 12000, 1})
    ->ArgNames({"ancho", "alto", "paeth"})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);
