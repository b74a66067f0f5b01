// libFuzzer target: any bytes as a game-state file, through the loader's
// reading. A file is either refused or read into a state that passes the
// checks; nothing may crash or allocate without bound.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/files.h"
#include "shell/partida.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    static const std::string ruta = "/tmp/tanif-fuzz-partida-" + std::to_string(::getpid()) + ".puz";
    rt::writeFileAtomic(ruta, std::string(reinterpret_cast<const char*>(datos), tamano));
    const tanif::LecturaPartida lectura = tanif::LeePartida(ruta);
    if (lectura.resultado == tanif::ResultadoLectura::Leida) {
        // What was read packs again: every value fits its column.
        std::string motivo;
        if (!tanif::EmpaquetaPartida(lectura.partida, motivo))
            std::abort();
    }
    return 0;
}
