// libFuzzer target: any bytes as a game-state file, read from memory, through
// the loader's reading. A file is either refused or read into a state that
// passes the checks; nothing may crash or allocate without bound.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/fuzz/archivo_en_memoria.h"
#include "shell/partida.h"
#include "shell/restauracion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static tanif::fuzz::ArchivoEnMemoria archivo("partida.puz");
    archivo.Escribe(datos, tamano);
    const tanif::LecturaPartida lectura = tanif::LeePartida(archivo.Ruta());
    if (lectura.resultado == tanif::ResultadoLectura::Leida) {
        // What was read packs again: every value fits its column.
        std::string motivo;
        if (!tanif::EmpaquetaPartida(lectura.partida, motivo)) std::abort();
    }
    return 0;
}
