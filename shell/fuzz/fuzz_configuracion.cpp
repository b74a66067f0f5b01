// libFuzzer target: any bytes as the settings file. The values read are
// always within their ranges, whatever the file holds.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "runtime/files.h"
#include "shell/configuracion.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano)
{
    static const std::string carpeta = "/tmp/tanif-fuzz-config-" + std::to_string(::getpid()) + "/";
    ::mkdir(carpeta.c_str(), 0700);
    rt::writeFileAtomic(carpeta + "TnF33.ini", std::string(reinterpret_cast<const char*>(datos), tamano));
    tanif::EstadoShell estado;
    estado.CarpetaPrograma = carpeta;
    tanif::ConfiguracionGeneral valores;
    tanif::LeeConfiguracion(estado, valores);
    if (valores.JuegoActual < 21 || valores.JuegoActual > 23 || valores.VelocidadJuego < 0 ||
        valores.VelocidadJuego > 100)
        std::abort();
    return 0;
}
