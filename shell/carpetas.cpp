#include "shell/carpetas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/files.h"
#include "shell/nombres.h"

namespace fs = std::filesystem;

namespace tanif {
namespace {

std::string ConBarra(std::string carpeta)
{
    if (carpeta.empty() || carpeta.back() != '/')
        carpeta += '/';
    return carpeta;
}

bool EsAbsoluta(const char* ruta)
{
    return ruta && ruta[0] == '/';
}

// Creates the folder and any missing parent owner-only; an existing one is
// left as it is.
void CreaCarpetaPrivada(const std::string& carpeta)
{
    fs::path parcial;
    for (const fs::path& parte : fs::path(carpeta)) {
        if (parte.empty())
            continue;
        parcial /= parte;
        ::mkdir(parcial.c_str(), 0700);
    }
}

// The data files copied on the first run in the fallback folder, with the
// sub-folder each lives in.
struct Copia {
    const char* subcarpeta;
    ArchivoDatos archivo;
};
constexpr Copia kCopias[] = {
    {"", ArchivoDatos::Configuracion}, {"", ArchivoDatos::Estado21},
    {"", ArchivoDatos::Estado22},      {"", ArchivoDatos::Estado23},
    {"", ArchivoDatos::Historico},     {"Archivo/", ArchivoDatos::Modelos},
};

void CopiaDatosIniciales(const std::string& origen, const std::string& destino)
{
    for (const Copia& copia : kCopias) {
        const std::string desde = RutaArchivo(origen + copia.subcarpeta, copia.archivo);
        const std::string hacia = RutaArchivo(destino + copia.subcarpeta, copia.archivo);
        rt::copyFile(desde, hacia);  // a file the program folder lacks is not copied
    }
}

}  // namespace

void FijaCarpetas(EstadoShell& estado, const std::string& carpetaEjecutable)
{
    estado.CarpetaEjecutable = ConBarra(carpetaEjecutable);
    estado.CarpetaPrograma = estado.CarpetaEjecutable;
    estado.CarpetaArchivo = estado.CarpetaPrograma + "Archivo/";
    estado.CarpetaImagenes = estado.CarpetaPrograma + "Imagenes/";
}

std::string CarpetaUsuario()
{
    const char* datos = std::getenv("XDG_DATA_HOME");
    if (EsAbsoluta(datos))
        return ConBarra(datos) + "Tanif33/";
    const char* casa = std::getenv("HOME");
    if (EsAbsoluta(casa))
        return ConBarra(casa) + ".local/share/Tanif33/";
    return {};
}

bool SondaEscritura(const std::string& carpeta)
{
    const std::string sonda = carpeta + std::string(NombreArchivo(ArchivoDatos::Sonda));
    const int fd = ::open(sonda.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(sonda.c_str());
    return true;
}

void PreparaCarpetasTrabajo(EstadoShell& estado, const OpcionesCarpetas& opciones)
{
    const std::string programa = ConBarra(estado.CarpetaPrograma);
    const bool escribible = opciones.sonda ? opciones.sonda(programa) : SondaEscritura(programa);
    if (escribible) {
        (void)::chdir(programa.c_str());
        return;
    }
    const std::string usuario = opciones.carpetaUsuario.empty() ? CarpetaUsuario()
                                                                : ConBarra(opciones.carpetaUsuario);
    if (usuario.empty())
        return;  // no home to fall back to: work where we are, writes will fail quietly
    estado.CarpetaPrograma = usuario;
    estado.CarpetaArchivo = usuario + "Archivo/";
    CreaCarpetaPrivada(estado.CarpetaArchivo);
    (void)::chdir(usuario.c_str());

    // The settings file marks a folder that has been used before: its files
    // are newer than the program folder's and are never replaced.
    std::error_code ec;
    if (!fs::exists(RutaArchivo(usuario, ArchivoDatos::Configuracion), ec))
        CopiaDatosIniciales(programa, usuario);
}

}  // namespace tanif
