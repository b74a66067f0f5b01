#include "records/puzzles_archivados.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "platform/forms/controls.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "shell/modelos.h"

namespace tanif {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kLargoExtension = 4;

bool AcabaEnPuz(const std::string& archivo) {
    if (archivo.size() <= kLargoExtension) return false;
    const std::string fin = archivo.substr(archivo.size() - kLargoExtension);
    return std::equal(fin.begin(), fin.end(), kExtensionPuzzle,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

QString Plegado(const std::string& texto) { return QString::fromStdString(texto).toCaseFolded(); }

// A name as the file system spells it, read as text: one that is not UTF-8
// (written in Latin-1) is read a byte a character, as Windows-1252.
std::string ComoTexto(const std::string& nombre) { return rt::isUtf8(nombre) ? nombre : rt::fromCp1252Exact(nombre); }

// Device names the file rules of the other system reserve, whatever follows
// the first dot: a puzzle carried there under such a name could not be read.
// The ports take a digit or one of the superscripts ¹ ² ³.
bool NombreReservado(const std::string& nombre) {
    std::string base = nombre.substr(0, nombre.find('.'));
    while (!base.empty() && base.back() == ' ') base.pop_back();
    for (char& c : base) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (const char* dispositivo : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (base == dispositivo) return true;
    if (!base.starts_with("COM") && !base.starts_with("LPT")) return false;
    const std::string numero = base.substr(3);
    if (numero.size() == 1) return numero[0] >= '0' && numero[0] <= '9';
    return numero == "\u00B9" || numero == "\u00B2" || numero == "\u00B3";
}

}  // namespace

std::string NombreDeTexto(const std::string& texto) {
    return std::string(rt::trim(rt::midChars(texto, 1, kLongitudNombrePuzzle)));
}

std::string MotivoNombrePuzzle(const std::string& nombre) {
    if (nombre.empty()) return {};
    if (nombre.find_first_of("/\\") != std::string::npos)
        return " El nombre no puede llevar los caracteres  /  ni  \\ .";
    // The other system's file rules refuse these in any name; a puzzle carried
    // there under such a name could not be kept, like one named after a device.
    if (nombre.find_first_of("<>:|?*") != std::string::npos)
        return " El nombre no puede llevar los caracteres  <  >  :  |  ?  ni  * .";
    if (nombre.find("..") != std::string::npos) return " El nombre no puede llevar dos puntos seguidos.";
    if (nombre.front() == '.') return " El nombre no puede empezar por un punto.";
    // The other system drops a dot at the end of a file name: "abc." would
    // be kept as "abc..puz" here and come back as another puzzle there.
    if (nombre.back() == '.') return " El nombre no puede acabar en un punto.";
    if (std::string motivo = MotivoNombreNoValido(nombre); !motivo.empty()) return " " + motivo;
    if (NombreReservado(nombre)) return " Ese nombre está reservado para un dispositivo del sistema.";
    return {};
}

std::string MotivoArchivoPuzzle(const std::string& nombre) { return MotivoNombrePuzzle(ComoTexto(nombre)); }

std::string RutaPuzzle(const std::string& carpeta, const std::string& nombre) {
    const std::string archivo = nombre + kExtensionPuzzle;
    std::error_code ec;
    if (fs::exists(carpeta + archivo, ec)) return carpeta + archivo;
    // Several spellings can exist side by side; the first in byte order
    // wins, so the choice does not depend on the listing order.
    const QString buscado = Plegado(archivo);
    std::string mejor;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string candidato = it->path().filename().string();
        if (Plegado(candidato) == buscado && (mejor.empty() || candidato < mejor)) mejor = candidato;
    }
    return carpeta + (mejor.empty() ? archivo : mejor);
}

bool PuzzleSeAbre(const std::string& carpeta, const std::string& nombre) {
    if (nombre.empty() || !MotivoArchivoPuzzle(nombre).empty()) return false;
    const std::string ruta = RutaPuzzle(carpeta, nombre);
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec)) return false;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

std::vector<std::string> ListaPuzzles(const std::string& carpeta) {
    std::vector<std::string> nombres;
    std::error_code ec;
    for (fs::directory_iterator it(carpeta, ec), fin; !ec && it != fin; it.increment(ec)) {
        const std::string archivo = it->path().filename().string();
        std::error_code ec2;
        if (!AcabaEnPuz(archivo) || !it->is_regular_file(ec2)) continue;
        std::string nombre = archivo.substr(0, archivo.size() - kLargoExtension);
        if (MotivoArchivoPuzzle(nombre).empty() && ComoTexto(nombre) == NombreDeTexto(ComoTexto(nombre)))
            nombres.push_back(std::move(nombre));
    }
    // Names equal but for their case by their characters' codes: the
    // folder's own order differs from one machine to another.
    std::sort(nombres.begin(), nombres.end(), [](const std::string& a, const std::string& b) {
        const int orden = forms::compareNames(QString::fromStdString(a), QString::fromStdString(b));
        return orden != 0 ? orden < 0 : a < b;
    });
    return nombres;
}

int BorraPuzzle(const std::string& carpeta, const std::string& nombre) {
    if (nombre.empty() || !MotivoArchivoPuzzle(nombre).empty()) return rt::err::kFileNotFound;
    const std::string ruta = RutaPuzzle(carpeta, nombre);
    std::error_code ec;
    if (!fs::is_regular_file(ruta, ec)) return rt::err::kFileNotFound;
    const rt::FileStatus fallo = rt::removeFile(ruta);
    return fallo ? fallo->number : 0;
}

std::string TextoNoArchivado(const std::string& ruta) {
    return " No se ha podido archivar el puzzle en " + ruta + " .  Si ya había un archivo, sigue como estaba.";
}

std::string TextoNoBorrado(const std::string& nombre, int error) {
    return " No se ha podido borrar el puzzle " + nombre + " (error " + std::to_string(error) + ").";
}

}  // namespace tanif
