// state check FILE: reads a game-state file as the loader does and prints
// its fields one per line ("Name value"), or "refused: reason"; exit 0 or 1.
// models FILE: lists the Tangram models ("record name"); with --write, writes
// the model file shipped with the game to FILE instead; with --check, loads
// every model as the game would ("record name ok" or "record name refused:
// reason"), then "damaged: reason" when the file itself is; exit 1 when
// anything is refused.
#include <cstdio>
#include <variant>

#include "command.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "shell/formato_partida.h"
#include "shell/modelos.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

namespace {

using namespace tanif;

// Prints one "name value" line, choosing the format from the value's type at compile time: strings
// as they are, true as -1 and false as 0, floats with four decimals, and every other type as a
// whole number through long long.
template <typename T>
void Linea(const std::string& nombre, const T& valor) {
    if constexpr (std::is_same_v<T, std::string>) std::printf("%s %s\n", nombre.c_str(), valor.c_str());
    else if constexpr (std::is_same_v<T, bool>) std::printf("%s %d\n", nombre.c_str(), valor ? -1 : 0);
    else if constexpr (std::is_same_v<T, float>) std::printf("%s %.4f\n", nombre.c_str(), static_cast<double>(valor));
    else std::printf("%s %lld\n", nombre.c_str(), static_cast<long long>(valor));
}

// Prints one line per record, such as "Piezas(2) 4 0 7", with each listed field of that record in
// order.
template <typename Registro, std::size_t N>
void Entradas(const char* vector, const std::vector<Registro>& registros, int cuenta,
              const formato::CampoEntrada<Registro> (&campos)[N]) {
    // Records are read from 1 to cuenta, so slot 0 is never printed and the vector must hold at
    // least cuenta + 1 entries.
    for (int i = 1; i <= cuenta; ++i) {
        std::printf("%s(%d)", vector, i);
        // Each field is reached through its member pointer and printed with %d.
        for (const auto& campo : campos) std::printf(" %d", registros[i].*campo.miembro);
        std::printf("\n");
    }
}

// The output order is the image path fields, then the header fields in kCabecera order, then
// pieces, piece order and the recording.
void ImprimePartida(const PartidaGuardada& p) {
    Linea("UnidadImagen", p.UnidadImagen);
    Linea("CarpetaImagen", p.CarpetaImagen);
    Linea("ArchivoImagen", p.ArchivoImagen);
    Linea("RutaImagen", p.RutaImagen);
    // Each header field holds a variant of member pointers; std::visit calls Linea with the
    // member's own type, so every field gets the format for its type.
    for (const auto& campo : formato::kCabecera)
        std::visit([&](auto miembro) { Linea(campo.nombre, p.*miembro); }, campo.miembro);
    Entradas("Piezas", p.Piezas, p.NumPiezas, formato::kPieza);
    for (int i = 1; i <= p.NumPiezas; ++i) std::printf("OrdenPiezas(%d) %d\n", i, p.OrdenPiezas[i]);
    // Only the first PosGrabacion moves are printed, not the whole recording vector.
    Entradas("Grabacion", p.Grabacion, p.PosGrabacion, formato::kMovimiento);
}

// Exit codes are 2 for wrong arguments, 0 for a file that reads, and 1 for one that cannot be
// opened or is refused.
int EstadoCheck(const tool::Args& args) {
    if (args.size() != 2 || args[0] != "check") {
        std::fprintf(stderr, "usage: tanif33-tool state check FILE\n");
        return 2;
    }
    const LecturaPartida lectura = LeePartida(args[1]);
    switch (lectura.resultado) {
    case ResultadoLectura::Leida: ImprimePartida(lectura.partida); return 0;
    case ResultadoLectura::NoAbre: std::printf("refused: error %d opening the file\n", lectura.error); return 1;
    case ResultadoLectura::Danada: std::printf("refused: %s\n", lectura.motivo.c_str()); return 1;
    }
    // This is reached only if resultado holds a value other than the three handled ones.
    return 1;
}

int RevisaModelos(const std::string& ruta) {
    const RevisionModelos revision = RevisaArchivoModelos(ruta);
    // When the file cannot be read, no models are listed at all.
    if (revision.error != 0) {
        std::printf("error %d\n", revision.error);
        return 1;
    }
    // A damaged file makes the exit code 1 even when every model loads.
    bool rechazado = !revision.danado.empty();
    for (const RevisionModelo& modelo : revision.modelos) {
        if (modelo.motivo.empty()) {
            std::printf("%d %s ok\n", modelo.registro, modelo.nombre.c_str());
        } else {
            std::printf("%d %s refused: %s\n", modelo.registro, modelo.nombre.c_str(), modelo.motivo.c_str());
            rechazado = true;
        }
    }
    // The damage line comes after all model lines.
    if (!revision.danado.empty()) std::printf("damaged: %s\n", revision.danado.c_str());
    return rechazado ? 1 : 0;
}

int Modelos(const tool::Args& args) {
    // --check and --write are tested first, so "models --check FILE" never reaches the plain
    // listing.
    if (args.size() == 2 && args[0] == "--check") return RevisaModelos(args[1]);
    if (args.size() == 2 && args[0] == "--write") {
        // A set status means the write failed and carries its error number; an empty one means
        // FILE now holds the initial model file.
        if (rt::FileStatus fallo = rt::writeFileAtomic(args[1], ArchivoModelosInicial(kOrigenModelosIniciales))) {
            std::printf("error %d\n", fallo->number);
            return 1;
        }
        return 0;
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: tanif33-tool models [--write | --check] FILE\n");
        return 2;
    }
    std::vector<ElementoModelo> lista;
    if (const int error = CargaListaModelos(args[0], lista)) {
        std::printf("error %d\n", error);
        return 1;
    }
    for (const ElementoModelo& modelo : lista)
        std::printf("%d %s\n", modelo.registro, std::string(rt::trim(modelo.nombre)).c_str());
    return 0;
}

// These objects register their commands while statics initialize, before main looks them up.
tool::ToolCommand estado("state", "check FILE", EstadoCheck);
tool::ToolCommand modelos("models", "[--write | --check] FILE", Modelos);

}  // namespace
