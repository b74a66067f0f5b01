// The start-up's game loading with a big picture beside an ordinary one: a
// moving-pieces state file whose picture is an 8000 x 8000 JPEG (at 9 %, a
// 720 x 720 table) against one whose picture is an 800 x 600 JPEG (at 100 %).
// Each iteration runs this program again as a child that does what the
// start-up does with the state file (CargaPartidaJuego on an off-screen main
// window: the picture decoded, brought to play size, the pieces cut and
// drawn), so the child's peak memory is that of one start-up alone. Reported
// beside the time: pico_MB, the child's peak resident memory.
//
// Run from the build folder: bench/arranque_imagen_bench (the pictures and
// program folders are made once, in the temporary folder).
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/mesa_1024.h"
#include "engine/botonera.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "platform/raster/picture_io.h"
#include "services/mesa.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "shell/partida.h"

extern char** environ;

namespace {

using namespace tanif;
namespace fs = std::filesystem;

constexpr const char* kModoHijo = "--carga-partida";

// The main window off screen on a 1024 x 768 screen, as the start-up leaves
// it before it loads the game.
void MesaInicial(MesaFueraDePantalla& mesa, const std::string& carpeta) {
    bench::Aplicacion<QGuiApplication>("arranque_imagen_bench");
    ReiniciaTodo();  // the shell's state too: the game is loaded through it
    setMesa(&mesa);
    bench::EstadoInicial(kPiezasMoviles);
    ColocaBotonera();
    FijaCarpetas(shell, carpeta);
}

// A photograph-like JPEG: gradients and a few shapes.
void PintaFoto(const std::string& ruta, int ancho, int alto) {
    if (fs::exists(ruta)) return;
    QImage foto(ancho, alto, QImage::Format_RGB32);
    for (int y = 0; y < alto; ++y) {
        auto* linea = reinterpret_cast<QRgb*>(foto.scanLine(y));
        for (int x = 0; x < ancho; ++x) linea[x] = qRgb(255 * x / ancho, 255 * y / alto, (x + y) % 256);
    }
    QPainter pintor(&foto);
    pintor.setBrush(Qt::yellow);
    pintor.drawEllipse(QRect(ancho / 5, alto / 5, ancho / 3, alto / 3));
    pintor.setBrush(Qt::darkGreen);
    pintor.drawRect(QRect(ancho / 2, alto / 2, ancho / 3, alto / 4));
    pintor.end();
    foto.save(QString::fromStdString(ruta), "JPEG", 75);
}

// A program folder holding the state file of a new 5 x 5 moving-pieces game
// on the picture `ruta` (real size ancho x alto) at `zoom` percent.
std::string CarpetaConPartida(const std::string& nombre, const std::string& ruta, int ancho, int alto, int zoom) {
    const std::string carpeta = (fs::temp_directory_path() / ("tanif33-bench-" + nombre)).string() + "/";
    fs::create_directories(carpeta);
    MesaFueraDePantalla mesa;
    MesaInicial(mesa, carpeta);
    EstableceValoresDefecto();
    juego.MostrarMuestra = false;
    juego.CarpetaImagen = fs::path(ruta).parent_path().string();
    juego.ArchivoImagen = fs::path(ruta).filename().string();
    juego.RutaImagen = ruta;
    juego.ZoomImagen = zoom;
    geometria.AnchoImagenReal = ancho;
    geometria.AltoImagenReal = alto;
    CalculaGeometriaPuzzle();
    mesa.Pic_FonTamModi.resize(ancho * zoom / 100, alto * zoom / 100);
    mesa.Pic_FonTamModi.pictureFromImage();
    PreparaJuego(true);
    shell.ImagenValida = true;  // the game has its picture: there is a table to keep
    GuardaPartidaJuego(shell);
    setMesa(nullptr);
    return carpeta;
}

// The child: the start-up's loading of the state file. Writes its peak
// resident memory in kB (its own, not the spawning parent's, which the
// kernel's ru_maxrss would carry over) on standard output; exit status 0
// when the game came up with its picture.
int CargaPartida(const std::string& carpeta) {
    MesaFueraDePantalla mesa;
    MesaInicial(mesa, carpeta);
    CargaPartidaJuego(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(kPiezasMoviles)));
    const bool bien = shell.ImagenValida && mesa.Pic_FonTamModi.hasPicture();
    setMesa(nullptr);
    std::ifstream estado("/proc/self/status");
    for (std::string linea; std::getline(estado, linea);)
        if (linea.rfind("VmHWM:", 0) == 0) std::printf("%ld\n", std::atol(linea.c_str() + 6));
    return bien ? 0 : 1;
}

std::string EstePrograma() { return fs::read_symlink("/proc/self/exe").string(); }

void Arranque(benchmark::State& state, int ancho, int alto, int zoom) {
    const std::string nombre = std::to_string(ancho) + "x" + std::to_string(alto);
    const std::string foto = (fs::temp_directory_path() / ("tanif33-bench-" + nombre + ".jpg")).string();
    PintaFoto(foto, ancho, alto);
    const std::string carpeta = CarpetaConPartida(nombre, foto, ancho, alto, zoom);
    const std::string programa = EstePrograma();
    long picoKb = 0;
    for (auto _ : state) {
        char* argv[] = {const_cast<char*>(programa.c_str()), const_cast<char*>(kModoHijo),
                        const_cast<char*>(carpeta.c_str()), nullptr};
        int salida[2];
        if (pipe(salida) != 0) break;
        posix_spawn_file_actions_t acciones;
        posix_spawn_file_actions_init(&acciones);
        posix_spawn_file_actions_adddup2(&acciones, salida[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&acciones, salida[0]);
        pid_t hijo = 0;
        const int lanzado = posix_spawn(&hijo, programa.c_str(), &acciones, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&acciones);
        close(salida[1]);
        char texto[64] = {};
        std::size_t leidos = 0;
        for (ssize_t n;
             leidos + 1 < sizeof texto && (n = read(salida[0], texto + leidos, sizeof texto - 1 - leidos)) > 0;)
            leidos += std::size_t(n);
        close(salida[0]);
        int estado = 0;
        if (lanzado == 0) waitpid(hijo, &estado, 0);
        if (lanzado != 0 || !WIFEXITED(estado) || WEXITSTATUS(estado) != 0) {
            state.SkipWithError("la partida no cargó su imagen");
            break;
        }
        picoKb = std::max(picoKb, std::atol(texto));
    }
    state.counters["pico_MB"] = double(picoKb) / 1024.0;
    state.counters["bytes_jpeg"] = double(fs::file_size(foto));
}

void BM_ArranqueFoto800x600(benchmark::State& state) { Arranque(state, 800, 600, 100); }
void BM_ArranqueFoto8000x8000(benchmark::State& state) { Arranque(state, 8000, 8000, 9); }
BENCHMARK(BM_ArranqueFoto800x600)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ArranqueFoto8000x8000)->Iterations(5)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], kModoHijo) == 0) return CargaPartida(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
