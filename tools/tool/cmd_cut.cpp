// cut --picture FILE --shape S --per-side N [--zoom Z] --out DIR: cuts a
// moving-pieces puzzle of the picture (or, with "-", a generated test picture)
// on an off-screen main window, pieces unshuffled at their places, and writes
// the cut picture, every piece's mask and image as the cutting leaves them,
// the assembled table and a table of the pieces.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "command.h"
#include "engine/estado.h"
#include "engine/pieza_imagen.h"
#include "engine/tests/montaje.h"
#include "platform/raster/picture_io.h"
#include "services/mesa.h"

namespace {

using tanif::geometria;
using tanif::puzzle;

// "-" skips the file and uses a generated 640x480 picture. A failed load prints the loader's
// reason, and the caller stops with exit 1 when no picture comes back.
std::optional<raster::Picture> cargaImagen(const std::string& ruta) {
    if (ruta == "-") return tanif::prueba::ImagenDePrueba(640, 480);
    raster::LoadResult r = raster::loadPicture(ruta);
    if (!r) std::fprintf(stderr, "cut: cannot read %s: %s\n", ruta.c_str(), raster::loadErrorText(r.error));
    return r.picture;
}

bool guarda(const raster::Surface& s, const std::filesystem::path& ruta) {
    if (raster::savePicture(s, ruta.string())) return true;
    std::fprintf(stderr, "cut: cannot write %s\n", ruta.string().c_str());
    return false;
}

// Both a missing value (an empty default) and non-numeric text land on -1, which the range check
// in corta rejects.
int entero(const tool::Args& args, const std::string& nombre, const std::string& porDefecto) {
    try {
        return std::stoi(tool::option(args, nombre, porDefecto));
    } catch (...) {
        return -1;
    }
}

int corta(const tool::Args& args) {
    const std::string imagen = tool::option(args, "--picture");
    const int forma = entero(args, "--shape", "");
    const int porLado = entero(args, "--per-side", "");
    const int zoom = entero(args, "--zoom", "100");
    const std::filesystem::path salida = tool::option(args, "--out");
    // Accepted ranges are shape 0..7, 1..20 pieces per side and zoom 1..999. Anything outside them
    // prints the usage and exits 2.
    if (imagen.empty() || salida.empty() || forma < 0 || forma > 7 || porLado < 1 || porLado > 20 || zoom < 1 ||
        zoom > 999) {
        std::fprintf(stderr, "usage: cut --picture FILE|- --shape 0..7 --per-side 1..20 [--zoom 1..999] --out DIR\n");
        return 2;
    }
    const auto fuente = cargaImagen(imagen);
    if (!fuente) return 1;
    std::error_code error;
    std::filesystem::create_directories(salida, error);
    if (error) {
        std::fprintf(stderr, "cut: cannot create %s: %s\n", salida.string().c_str(), error.message().c_str());
        return 1;
    }

    // Engine state is reset before the off-screen table is installed. Engine code reaches the
    // table through setMesa until it is cleared before the return.
    tanif::ReiniciaEstado();
    tanif::MesaFueraDePantalla mesa;
    tanif::setMesa(&mesa);
    tanif::prueba::MontaPiezasMoviles(mesa, *fuente, forma, porLado, zoom);
    // A failed write here leaves bien false, so the piece loop does not run and assembled.png is
    // not written.
    bool bien = guarda(mesa.Pic_Bitmap, salida / "bitmap.png");

    std::ofstream tabla(salida / "pieces.tsv");
    tabla << "k\tX\tY\tGiro\tXFinal\tYFinal\twidth\theight\n";
    // Pieces are numbered from 1 to NumPiezas. The loop stops after the first piece whose mask or
    // image cannot be written.
    for (int k = 1; k <= geometria.NumPiezas && bien; ++k) {
        // CortaPieza(k) leaves piece k in the same mask and image surfaces on every pass. That is
        // why each piece is saved, and its size read, before the next cut.
        tanif::CortaPieza(k);
        const tanif::Pieza& p = puzzle.Piezas[k];
        tabla << k << '\t' << p.X << '\t' << p.Y << '\t' << p.Giro << '\t' << p.XFinal << '\t' << p.YFinal << '\t'
              << mesa.Pic_PiezaMascara.scaleWidth() << '\t' << mesa.Pic_PiezaMascara.scaleHeight() << '\n';
        const std::string n = std::to_string(k);
        bien = guarda(mesa.Pic_PiezaMascara, salida / ("mask-" + n + ".png")) &&
               guarda(mesa.Pic_PiezaImagen, salida / ("image-" + n + ".png"));
    }
    // The assembly runs even after a failed write, but the && below saves assembled.png only if
    // everything before it succeeded.
    tanif::prueba::Ensambla(mesa);
    bien = bien && guarda(mesa.Pic_Imagen, salida / "assembled.png");
    // Closing flushes the table, so a write failure shows in the stream state checked next.
    tabla.close();
    if (!tabla) {
        std::fprintf(stderr, "cut: cannot write %s\n", (salida / "pieces.tsv").string().c_str());
        bien = false;
    }
    // Only the AnchoPuzzle x AltoPuzzle area is compared. An empty result counts as equal, and
    // otherwise the text is appended to the summary line.
    const std::string diferencia = tanif::prueba::DiferenciaEnArea(mesa.Pic_Imagen.image(), mesa.Pic_Bitmap.image(),
                                                                   geometria.AnchoPuzzle, geometria.AltoPuzzle);
    std::printf("%d pieces, cells %d x %d, piece box %d x %d, puzzle %d x %d; assembled %s bitmap%s%s\n",
                geometria.NumPiezas, geometria.AnchoCasilla, geometria.AltoCasilla, geometria.AnchoPieza,
                geometria.AltoPieza, geometria.AnchoPuzzle, geometria.AltoPuzzle,
                diferencia.empty() ? "equals" : "differs from", diferencia.empty() ? "" : ": ", diferencia.c_str());
    // The table is unregistered before mesa goes out of scope.
    tanif::setMesa(nullptr);
    return bien ? 0 : 1;
}

tool::ToolCommand cut("cut", "--picture FILE|- --shape S --per-side N [--zoom Z] --out DIR", corta);

}  // namespace
