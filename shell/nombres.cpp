#include "shell/nombres.h"

#include <iterator>

#include "engine/reglas.h"
#include "platform/runtime/files.h"

namespace tanif {
namespace {

// One spelling per file: the other layers spell some of them in upper case
// and some in mixed case, which on this file system would be other files.
constexpr std::string_view kNombres[] = {
    "TnF33.ini", "TNF2133.INI", "TNF2233.INI", "TNF2333.INI", "TANIF33.CSE", "Modelos.tpu", "Tanif33.his", "CSCD.WRK",
};

}  // namespace

std::string_view NombreArchivo(ArchivoDatos archivo) { return kNombres[static_cast<int>(archivo)]; }

ArchivoDatos ArchivoEstado(int juego) {
    const std::string_view nombre = ReglasDe(juego).ArchivoEstado;
    for (std::size_t i = 0; i < std::size(kNombres); ++i)
        if (kNombres[i] == nombre) return static_cast<ArchivoDatos>(i);
    return ArchivoDatos::Estado21;
}

std::string RutaArchivo(const std::string& carpeta, ArchivoDatos archivo) {
    return rt::resolveNoCase(carpeta, NombreArchivo(archivo)).string();
}

}  // namespace tanif
