// The data files of the program under one canonical spelling each, and the
// lookup that finds an existing file whatever the case of its name on disk.
#pragma once

#include <string>
#include <string_view>

namespace tanif {

enum class ArchivoDatos {
    Configuracion,  // "TnF33.ini"
    Estado21,       // "TNF2133.INI"
    Estado22,       // "TNF2233.INI"
    Estado23,       // "TNF2333.INI"
    CopiaTrabajo,   // "TANIF33.CSE"
    Modelos,        // "Modelos.tpu"
    Historico,      // "Tanif33.his"
    Sonda,          // "CSCD.WRK"
};

std::string_view NombreArchivo(ArchivoDatos archivo);

// The state file of a game kind (21, 22, 23); any other kind gives the
// game-21 file.
ArchivoDatos ArchivoEstado(int juego);

// Full path of the file in `carpeta` (which ends in "/"): the existing entry
// whose name matches ignoring case, or the canonical spelling when none.
std::string RutaArchivo(const std::string& carpeta, ArchivoDatos archivo);

}  // namespace tanif
