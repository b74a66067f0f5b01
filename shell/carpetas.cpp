#include "shell/carpetas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "shell/nombres.h"

namespace fs = std::filesystem;

namespace tanif {
namespace {

std::string ConBarra(std::string carpeta) {
    if (carpeta.empty() || carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

bool EsAbsoluta(const char* ruta) { return ruta && ruta[0] == '/'; }

// Creates the folder and any missing parent owner-only; an existing one is
// left as it is.
void CreaCarpetaPrivada(const std::string& carpeta) {
    fs::path parcial;
    for (const fs::path& parte : fs::path(carpeta)) {
        if (parte.empty()) continue;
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
    {"", ArchivoDatos::Configuracion}, {"", ArchivoDatos::Estado21},  {"", ArchivoDatos::Estado22},
    {"", ArchivoDatos::Estado23},      {"", ArchivoDatos::Historico}, {"Archivo/", ArchivoDatos::Modelos},
};

// Each data file the work folder lacks is copied from the program folder:
// one the program folder lacks is not, and one the work folder holds (in
// any case of its name) is the player's and is never replaced. A copy that
// fails is noted, to be told and tried again on the next start.
void CopiaDatosIniciales(EstadoShell& estado, const std::string& origen, const std::string& destino) {
    for (const Copia& copia : kCopias) {
        const std::string desde = RutaArchivo(origen + copia.subcarpeta, copia.archivo);
        const std::string hacia = RutaArchivo(destino + copia.subcarpeta, copia.archivo);
        std::error_code ec;
        if (fs::exists(fs::symlink_status(hacia, ec))) continue;
        const rt::FileStatus fallo = rt::copyFileIfAbsent(desde, hacia);
        if (!fallo || fallo->number == rt::err::kFileAlreadyExists) continue;
        const bool sinOrigen = fallo->path == desde &&
                               (fallo->number == rt::err::kFileNotFound || fallo->number == rt::err::kPathNotFound);
        if (!sinOrigen) estado.CopiasFallidas.push_back({desde, fallo->number});
    }
}

bool AcabaEnNoCase(std::string_view texto, std::string_view fin) {
    return texto.size() >= fin.size() && rt::equalsNoCase(texto.substr(texto.size() - fin.size()), fin);
}

// Whether `nombre` is a temporary file of one of our writers: "." + the
// name of a data file, a named puzzle or a kept copy of either + "." + six
// letters or digits.
bool EsTemporalPropio(std::string_view nombre) {
    constexpr std::size_t kSufijo = 7;  // ".XXXXXX"
    if (nombre.size() < 1 + kSufijo + 1 || nombre[0] != '.' || nombre[nombre.size() - kSufijo] != '.') return false;
    for (char c : nombre.substr(nombre.size() - kSufijo + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    std::string_view base = nombre.substr(1, nombre.size() - 1 - kSufijo);
    if (AcabaEnNoCase(base, ".bak")) base.remove_suffix(4);
    if (AcabaEnNoCase(base, ".puz")) return true;
    for (int i = 0; i <= static_cast<int>(ArchivoDatos::Sonda); ++i)
        if (rt::equalsNoCase(base, NombreArchivo(static_cast<ArchivoDatos>(i)))) return true;
    return false;
}

}  // namespace

void LimpiaTemporales(const std::string& carpeta, std::chrono::seconds edad) {
    const auto limite = fs::file_time_type::clock::now() - edad;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        std::error_code e;
        if (EsTemporalPropio(it->path().filename().string()) && it->is_regular_file(e) &&
            it->last_write_time(e) < limite && !e)
            fs::remove(it->path(), e);
    }
}

void FijaCarpetas(EstadoShell& estado, const std::string& carpetaEjecutable) {
    estado.CarpetaEjecutable = ConBarra(carpetaEjecutable);
    estado.CarpetaPrograma = estado.CarpetaEjecutable;
    estado.CarpetaArchivo = estado.CarpetaPrograma + "Archivo/";
    estado.CarpetaImagenes = estado.CarpetaPrograma + "Imagenes/";
}

std::string CarpetaUsuario() {
    const char* datos = std::getenv("XDG_DATA_HOME");
    if (EsAbsoluta(datos)) return ConBarra(datos) + "Tanif33/";
    const char* casa = std::getenv("HOME");
    if (EsAbsoluta(casa)) return ConBarra(casa) + ".local/share/Tanif33/";
    return {};
}

bool SondaEscritura(const std::string& carpeta) {
    const std::string sonda = carpeta + std::string(NombreArchivo(ArchivoDatos::Sonda));
    const int fd = ::open(sonda.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(sonda.c_str());
    return true;
}

namespace {

// Temporaries of a save that was killed, left in the work folder.
void LimpiaCarpetaTrabajo(const EstadoShell& estado) {
    // A save takes a moment: a temporary older than this is nobody's.
    constexpr std::chrono::minutes kEdadTemporal{10};
    LimpiaTemporales(estado.CarpetaPrograma, kEdadTemporal);
    LimpiaTemporales(estado.CarpetaArchivo, kEdadTemporal);
}

}  // namespace

void PreparaCarpetasTrabajo(EstadoShell& estado, const OpcionesCarpetas& opciones) {
    const std::string programa = ConBarra(estado.CarpetaPrograma);
    estado.CarpetasSinEscritura.clear();
    estado.CopiasFallidas.clear();
    const bool escribible = opciones.sonda ? opciones.sonda(programa) : SondaEscritura(programa);
    if (escribible) {
        (void)::chdir(programa.c_str());
        LimpiaCarpetaTrabajo(estado);
        return;
    }
    const std::string usuario = opciones.carpetaUsuario.empty() ? CarpetaUsuario() : ConBarra(opciones.carpetaUsuario);
    if (!usuario.empty()) {
        CreaCarpetaPrivada(usuario + "Archivo/");
        if (SondaEscritura(usuario)) {
            estado.CarpetaPrograma = usuario;
            estado.CarpetaArchivo = usuario + "Archivo/";
            (void)::chdir(usuario.c_str());
            LimpiaCarpetaTrabajo(estado);
            CopiaDatosIniciales(estado, programa, usuario);
            return;
        }
    }
    // Nowhere to write: the game reads what the program folder holds and
    // cannot keep anything, which the player is told once.
    estado.CarpetasSinEscritura.push_back(programa);
    if (!usuario.empty()) estado.CarpetasSinEscritura.push_back(usuario);
    (void)::chdir(programa.c_str());
}

std::string TextoSinEscritura(const EstadoShell& estado) {
    const auto& carpetas = estado.CarpetasSinEscritura;
    if (carpetas.empty()) return {};
    std::string texto = "No se puede escribir en la carpeta " + carpetas[0];
    if (carpetas.size() > 1) texto += " ni en la carpeta " + carpetas[1];
    return texto + " :  las partidas y la configuración no se podrán guardar.";
}

void AvisaSinEscritura(const EstadoShell& estado) {
    if (!estado.CarpetasSinEscritura.empty()) Avisa(estado, "Carpeta de trabajo", TextoSinEscritura(estado), 3, 1);
    if (!estado.CopiasFallidas.empty())
        Avisa(estado, "Carpeta de trabajo", TextoCopiasFallidas(estado), 4 + int(estado.CopiasFallidas.size()), 1);
}

std::string TextoCopiasFallidas(const EstadoShell& estado) {
    std::string texto = "No se ha podido copiar en la carpeta " + estado.CarpetaPrograma + " :";
    for (const EstadoShell::CopiaFallida& copia : estado.CopiasFallidas)
        texto += "  " + copia.ruta + " (error " + std::to_string(copia.error) + ")";
    return texto +
           " .  Se volverá a intentar la próxima vez que se inicie el programa;  mientras tanto no se usarán los "
           "datos de " +
           (estado.CopiasFallidas.size() > 1 ? "esos archivos." : "ese archivo.");
}

}  // namespace tanif
