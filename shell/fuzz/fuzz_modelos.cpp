// libFuzzer target: any bytes as the Tangram model file, through the list
// and the loading of the record named by the first byte.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "runtime/files.h"
#include "shell/modelos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    static const std::string carpeta = "/tmp/tanif-fuzz-modelos-" + std::to_string(::getpid()) + "/";
    ::mkdir(carpeta.c_str(), 0700);
    rt::writeFileAtomic(carpeta + "Modelos.tpu", std::string(reinterpret_cast<const char*>(datos), tamano));
    tanif::EstadoShell estado;
    estado.CarpetaArchivo = carpeta;
    std::vector<tanif::ElementoModelo> lista;
    tanif::CargaListaModelos(estado, lista);
    std::vector<tanif::Pieza> piezas(8);
    const int numero = tamano > 0 ? static_cast<int>(datos[0] % 8) - 1 : 1;
    if (tanif::CargaModeloTangram(estado, numero, piezas) == 0) {
        for (int i = 1; i <= 7; ++i)
            if (piezas[i].GiroFinal < 0 || piezas[i].GiroFinal > 7 || piezas[i].XFinal < 0)
                std::abort();
    }
    return 0;
}
