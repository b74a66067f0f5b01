// libFuzzer target: any bytes as the Tangram model file, read from memory,
// through the list and the loading of the record named by the first byte.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/fuzz/archivo_en_memoria.h"
#include "shell/modelos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static tanif::fuzz::ArchivoEnMemoria archivo("Modelos.tpu");
    static const std::string carpeta = tanif::fuzz::CarpetaCon("Modelos.tpu", archivo);
    archivo.Escribe(datos, tamano);
    tanif::EstadoShell estado;
    estado.CarpetaArchivo = carpeta;
    std::vector<tanif::ElementoModelo> lista;
    tanif::CargaListaModelos(estado, lista);
    std::vector<tanif::Pieza> piezas(8);
    const int numero = tamano > 0 ? static_cast<int>(datos[0] % 8) - 1 : 1;
    if (tanif::CargaModeloTangram(estado, numero, piezas) == 0) {
        for (int i = 1; i <= 7; ++i)
            if (piezas[i].GiroFinal < 0 || piezas[i].GiroFinal > 7 || piezas[i].XFinal < 0) std::abort();
    }
    return 0;
}
