#include "shell/carpetas.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "shell/nombres.h"
#include "shell/partida.h"

namespace fs = std::filesystem;

namespace tanif {
namespace {

// An unknown folder stays unknown: an empty name never becomes the root.
std::string ConBarra(std::string carpeta) {
    if (!carpeta.empty() && carpeta.back() != '/') carpeta += '/';
    return carpeta;
}

bool EsAbsoluta(const char* ruta) { return ruta && ruta[0] == '/'; }

bool EsCarpeta(const std::string& ruta) {
    std::error_code ec;
    return !ruta.empty() && fs::is_directory(ruta, ec);
}

// Whether the path holds a "." or ".." part: where such a path leads the
// system decides, by the links it runs through, not its spelling.
bool TienePartesRelativas(const std::string& ruta) {
    for (const fs::path& parte : fs::path(ruta))
        if (parte == "." || parte == "..") return true;
    return false;
}

// Creates the folder and its missing parents below `base` owner-only; an
// existing one is left as it is. Nothing is made when `base` is not an
// existing folder that holds `carpeta`: a home folder that is missing is
// not the game's to make, and a ".." part would lead out of it.
void CreaCarpetaPrivada(const std::string& carpeta, const std::string& base) {
    const std::string raiz = ConBarra(base);
    if (!EsCarpeta(raiz) || carpeta.size() <= raiz.size() || carpeta.compare(0, raiz.size(), raiz) != 0) return;
    const std::string debajo = carpeta.substr(raiz.size());
    if (TienePartesRelativas(debajo)) return;
    fs::path parcial = raiz;
    for (const fs::path& parte : fs::path(debajo)) {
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

bool Existe(const std::string& ruta) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(ruta, ec));
}

// On the work folder's first use (it holds no settings file yet, which
// every start leaves there) each data file it lacks is copied from the
// program folder: one the program folder lacks is not, and one the work
// folder holds (in any case of its name) is the player's and is never
// replaced. A copy that fails is noted, to be told. The first use is marked
// as under way before the first copy and as done only once every copy has
// been made, so that a start killed between two copies, or a copy that
// failed, is taken up again by the next start: the settings file that the
// start-up writes anyway is no mark of it. Later starts copy nothing: a game
// the player deleted or never kept does not come back from the program
// folder's older copy.
void CopiaDatosIniciales(EstadoShell& estado, const std::string& origen, const std::string& destino,
                         const OpcionesCarpetas& opciones) {
    const std::string pendiente = destino + kArchivoCopiaPendiente;
    const bool primerUso = !Existe(RutaArchivo(destino, ArchivoDatos::Configuracion));
    if (!primerUso && !Existe(pendiente)) return;
    // A folder where not even the empty mark can be made takes no file
    // either: nothing is copied, so the next start finds it all to do.
    const rt::FileStatus sinMarca = primerUso ? rt::writeFileAtomic(pendiente, "") : std::nullopt;
    bool completa = !sinMarca;
    for (const Copia& copia : kCopias) {
        const std::string desde = RutaArchivo(origen + copia.subcarpeta, copia.archivo);
        const std::string hacia = RutaArchivo(destino + copia.subcarpeta, copia.archivo);
        if (Existe(hacia)) continue;
        if (sinMarca) {
            if (Existe(desde)) estado.CopiasFallidas.push_back({desde, sinMarca->number});
            continue;
        }
        const rt::FileStatus fallo = opciones.copia ? opciones.copia(desde, hacia) : rt::copyFileIfAbsent(desde, hacia);
        if (!fallo || fallo->number == rt::err::kFileAlreadyExists) continue;
        const bool sinOrigen = fallo->path == desde &&
                               (fallo->number == rt::err::kFileNotFound || fallo->number == rt::err::kPathNotFound);
        if (sinOrigen) continue;
        estado.CopiasFallidas.push_back({desde, fallo->number});
        completa = false;
    }
    if (completa) (void)rt::removeFile(pendiente);
}

bool AcabaEnNoCase(std::string_view texto, std::string_view fin) {
    return texto.size() >= fin.size() && rt::equalsNoCase(texto.substr(texto.size() - fin.size()), fin);
}

// Whether `nombre` is a temporary file of one of our writers: "." + the
// name of a data file, a named puzzle, a kept copy of either or the mark of
// an unfinished first use + "." + six letters or digits.
bool EsTemporalPropio(std::string_view nombre) {
    constexpr std::size_t kSufijo = 7;  // ".XXXXXX"
    if (nombre.size() < 1 + kSufijo + 1 || nombre[0] != '.' || nombre[nombre.size() - kSufijo] != '.') return false;
    for (char c : nombre.substr(nombre.size() - kSufijo + 1))
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    std::string_view base = nombre.substr(1, nombre.size() - 1 - kSufijo);
    // A copy of a damaged file is ".bak" or, when older copies are kept,
    // ".bak1" … ".bak99".
    std::string_view copia = base;
    while (!copia.empty() && std::isdigit(static_cast<unsigned char>(copia.back()))) copia.remove_suffix(1);
    if (AcabaEnNoCase(copia, ".bak")) base = copia.substr(0, copia.size() - 4);
    if (AcabaEnNoCase(base, ".puz") || rt::equalsNoCase(base, kArchivoCopiaPendiente)) return true;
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
    const bool conocida = !estado.CarpetaPrograma.empty();
    estado.CarpetaArchivo = conocida ? estado.CarpetaPrograma + "Archivo/" : "";
    estado.CarpetaImagenes = conocida ? estado.CarpetaPrograma + "Imagenes/" : "";
}

std::string CarpetaUsuario() {
    const char* datos = std::getenv("XDG_DATA_HOME");
    if (EsAbsoluta(datos)) return ConBarra(datos) + "Tanif33/";
    const char* casa = std::getenv("HOME");
    if (EsAbsoluta(casa)) return ConBarra(casa) + ".local/share/Tanif33/";
    return {};
}

std::string BaseCarpetaUsuario() {
    const std::string carpeta = CarpetaUsuario();
    const char* casa = std::getenv("HOME");
    // Below the home folder by its spelling alone: a ".." part may lead
    // anywhere, so then $XDG_DATA_HOME itself is the base and must exist.
    if (EsAbsoluta(casa) && carpeta.starts_with(ConBarra(casa)) &&
        !TienePartesRelativas(carpeta.substr(ConBarra(casa).size())))
        return ConBarra(casa);
    const char* datos = std::getenv("XDG_DATA_HOME");
    if (EsAbsoluta(datos)) return ConBarra(datos);
    return {};
}

bool SondaEscritura(const std::string& carpeta) {
    if (carpeta.empty()) return false;
    // A name of its own that nothing else has: whatever lies in the folder
    // (a link, a FIFO, a file of the same name) is neither followed, nor
    // opened, nor removed.
    std::string sonda = carpeta + "." + std::string(NombreArchivo(ArchivoDatos::Sonda)) + ".XXXXXX";
    const int fd = ::mkstemp(sonda.data());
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

// The locks of the work folder, held for the whole run. The folder's own
// lock keeps a second copy out whatever lies in place of the lock file (a
// link, a FIFO, a folder); the file names the holder. They are let go in
// one order only (DejaCarpetaTrabajo), by the program's end too: the file
// first, removed while both are held, then the folder's.
struct Bloqueos {
    rt::FolderLock carpeta;
    rt::FileLock archivo;  // declared last, so let go first
    ~Bloqueos() { Deja(); }
    void Deja() {
        archivo.release();
        carpeta.release();
    }
};
Bloqueos& BloqueosTrabajo() {
    static Bloqueos bloqueos;
    return bloqueos;
}
rt::FileLock& BloqueoTrabajo() { return BloqueosTrabajo().archivo; }
rt::FolderLock& BloqueoCarpeta() { return BloqueosTrabajo().carpeta; }

// The lock file as a signal handler finds it: its path and what it is, set
// once the lock is taken and before `anotado` says so.
struct ArchivoAnotado {
    char ruta[PATH_MAX] = {};
    dev_t dispositivo = 0;
    ino_t nodo = 0;
};
ArchivoAnotado archivoAnotado;
std::atomic<bool> anotado{false};
static_assert(std::atomic<bool>::is_always_lock_free);

void AnotaArchivoBloqueo(const std::string& ruta) {
    struct stat datos {};
    if (!BloqueoTrabajo().held() || ruta.size() >= sizeof archivoAnotado.ruta || ::lstat(ruta.c_str(), &datos) != 0)
        return;
    std::copy(ruta.begin(), ruta.end(), archivoAnotado.ruta);
    archivoAnotado.ruta[ruta.size()] = '\0';
    archivoAnotado.dispositivo = datos.st_dev;
    archivoAnotado.nodo = datos.st_ino;
    anotado.store(true);
}

enum class Ocupacion { Libre, Ocupada, SinBloqueo };
// Why the last start was refused: another copy, or no lock at all.
Ocupacion& UltimaOcupacion() {
    static Ocupacion ocupacion = Ocupacion::Libre;
    return ocupacion;
}

// Takes the work folder for this run: Ocupada when another running copy of
// the game holds it, SinBloqueo when neither the folder nor its lock file
// can be locked, so another copy could be working there unseen.
Ocupacion OcupaCarpeta(const std::string& carpeta) {
    const rt::FileLock::Outcome enCarpeta = BloqueoCarpeta().take(carpeta);
    if (enCarpeta == rt::FileLock::Outcome::Held) return Ocupacion::Ocupada;
    const rt::FileLock::Outcome enArchivo = BloqueoTrabajo().take(carpeta + kArchivoBloqueo);
    if (enArchivo == rt::FileLock::Outcome::Taken ||
        (enArchivo == rt::FileLock::Outcome::Failed && enCarpeta == rt::FileLock::Outcome::Taken)) {
        AnotaArchivoBloqueo(carpeta + kArchivoBloqueo);
        return Ocupacion::Libre;
    }
    BloqueoCarpeta().release();
    return enArchivo == rt::FileLock::Outcome::Held ? Ocupacion::Ocupada : Ocupacion::SinBloqueo;
}

// Takes the work folder, or notes why it cannot be had.
bool Ocupa(const std::string& carpeta) {
    UltimaOcupacion() = OcupaCarpeta(carpeta);
    return UltimaOcupacion() == Ocupacion::Libre;
}

}  // namespace

bool PreparaCarpetasTrabajo(EstadoShell& estado, const OpcionesCarpetas& opciones) {
    const std::string programa = ConBarra(estado.CarpetaPrograma);
    estado.CarpetasSinEscritura.clear();
    estado.CopiasFallidas.clear();
    DejaCarpetaTrabajo();
    UltimaOcupacion() = Ocupacion::Libre;
    // A program folder that could not be named cannot be written either.
    const bool escribible = !programa.empty() && (opciones.sonda ? opciones.sonda(programa) : SondaEscritura(programa));
    if (escribible) {
        (void)::chdir(programa.c_str());
        if (!Ocupa(programa)) return false;
        LimpiaCarpetaTrabajo(estado);
        return true;
    }
    const bool usuarioDado = !opciones.carpetaUsuario.empty();
    const std::string usuario = usuarioDado ? ConBarra(opciones.carpetaUsuario) : CarpetaUsuario();
    if (!usuario.empty()) {
        const std::string base =
            usuarioDado ? (opciones.baseUsuario.empty() ? usuario : opciones.baseUsuario) : BaseCarpetaUsuario();
        CreaCarpetaPrivada(usuario + "Archivo/", base);
        if (SondaEscritura(usuario)) {
            estado.CarpetaPrograma = usuario;
            estado.CarpetaArchivo = usuario + "Archivo/";
            (void)::chdir(usuario.c_str());
            if (!Ocupa(usuario)) return false;
            LimpiaCarpetaTrabajo(estado);
            if (!programa.empty()) CopiaDatosIniciales(estado, programa, usuario, opciones);
            return true;
        }
    }
    // Nowhere to write: the game reads what the program folder holds and
    // cannot keep anything, which the player is told once.
    if (!programa.empty()) estado.CarpetasSinEscritura.push_back(programa);
    if (!usuario.empty()) estado.CarpetasSinEscritura.push_back(usuario);
    if (!programa.empty()) (void)::chdir(programa.c_str());
    return true;
}

void DejaCarpetaTrabajo() {
    anotado.store(false);
    BloqueosTrabajo().Deja();
}

void DejaCarpetaTrabajoEnSenal() noexcept {
    if (!anotado.load()) return;
    // Only a file that is still this copy's: whatever took its name since
    // is left alone.
    struct stat datos {};
    if (::lstat(archivoAnotado.ruta, &datos) == 0 && datos.st_dev == archivoAnotado.dispositivo &&
        datos.st_ino == archivoAnotado.nodo)
        ::unlink(archivoAnotado.ruta);
}

std::string TextoCarpetaOcupada(const EstadoShell& estado) {
    if (UltimaOcupacion() == Ocupacion::SinBloqueo)
        return "No se puede bloquear la carpeta de trabajo " + estado.CarpetaPrograma + " :  " +
               std::string(kArchivoBloqueo) +
               " no es un archivo normal o no se puede abrir, y otra copia de Tanif33 podría estar usando la "
               "carpeta.  Si no hay ninguna abierta, borre " +
               kArchivoBloqueo + " y vuelva a iniciar el programa.  Esta copia se cierra sin guardar nada.";
    return "Tanif33 ya está abierto con la carpeta de trabajo " + estado.CarpetaPrograma +
           " :  siga jugando en esa ventana.  Esta copia se cierra sin guardar nada.";
}

void AvisaCarpetaOcupada(const EstadoShell& estado) {
    const std::string texto = TextoCarpetaOcupada(estado);
    Avisa(estado, "Carpeta de trabajo", texto, std::clamp(int(rt::charCount(texto) + 49) / 50, 3, 8), 1);
}

std::string TextoSinEscritura(const EstadoShell& estado) {
    const auto& carpetas = estado.CarpetasSinEscritura;
    if (carpetas.empty()) return {};
    std::string texto = "No se puede escribir en la carpeta " + carpetas[0];
    if (carpetas.size() > 1) texto += " ni en la carpeta " + carpetas[1];
    return texto + " :  las partidas y la configuración no se podrán guardar.";
}

std::string TextoImagenesNoGuardables(const EstadoShell& estado) {
    if (estado.CarpetaImagenes.empty() || RutaCabeEnPartida(estado.CarpetaImagenes)) return {};
    return "El nombre de la carpeta de imágenes " + estado.CarpetaImagenes +
           " lleva comillas, saltos de línea o letras que una partida no puede guardar:  el puzzle de piezas "
           "móviles no podrá usar sus imágenes.  Elija en la ventana de personalización una imagen de otra "
           "carpeta;  las partidas se guardarán como siempre.";
}

void AvisaSinEscritura(const EstadoShell& estado) {
    if (!estado.CarpetasSinEscritura.empty()) Avisa(estado, "Carpeta de trabajo", TextoSinEscritura(estado), 3, 1);
    if (const std::string texto = TextoImagenesNoGuardables(estado); !texto.empty())
        Avisa(estado, "Carpeta de imágenes", texto, std::clamp(int(rt::charCount(texto) + 49) / 50, 3, 8), 1);
    if (!estado.CopiasFallidas.empty())
        Avisa(estado, "Carpeta de trabajo", TextoCopiasFallidas(estado), 6 + int(estado.CopiasFallidas.size()), 1);
}

std::string TextoCopiasFallidas(const EstadoShell& estado) {
    std::string texto = "No se ha podido copiar en la carpeta " + estado.CarpetaPrograma + " :";
    for (const EstadoShell::CopiaFallida& copia : estado.CopiasFallidas)
        texto += "  " + copia.ruta + " (error " + std::to_string(copia.error) + ")";
    return texto + " .  El juego empieza sin los datos de " +
           (estado.CopiasFallidas.size() > 1
                ? "esos archivos, que siguen en la carpeta del programa;  se intentará copiarlos otra vez en el "
                  "próximo inicio, si para entonces no se han guardado otros en su lugar."
                : "ese archivo, que sigue en la carpeta del programa;  se intentará copiarlo otra vez en el "
                  "próximo inicio, si para entonces no se ha guardado otro en su lugar.");
}

}  // namespace tanif
