// libFuzzer target: any bytes as the settings file, read from memory. The
// values read are always within their ranges, whatever the file holds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/configuracion.h"
#include "shell/fuzz/archivo_en_memoria.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    static tanif::fuzz::ArchivoEnMemoria archivo("TnF33.ini");
    static const std::string carpeta = tanif::fuzz::CarpetaCon("TnF33.ini", archivo);
    archivo.Escribe(datos, tamano);
    tanif::EstadoShell estado;
    estado.CarpetaPrograma = carpeta;
    tanif::ConfiguracionGeneral valores;
    tanif::LeeConfiguracion(estado, valores);
    if (valores.JuegoActual < 21 || valores.JuegoActual > 23 || valores.VelocidadJuego < 0 ||
        valores.VelocidadJuego > 100)
        std::abort();
    return 0;
}
