#include "records/archivo_historial.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCollator>
#include <QCollatorSortKey>
#include <QLocale>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <ctime>
#include <variant>

#include "engine/estado.h"
#include "engine/reglas.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text1252.h"
#include "shell/estado_shell.h"
#include "shell/nombres.h"
#include "shell/partida.h"

namespace tanif {
namespace {

// --- the items ---------------------------------------------------------------

enum class Tipo { Texto, Entero16, Entero32, Real };

struct Item {
    const char* nombre;
    Tipo tipo;
    std::variant<std::string RegistroHistorico::*, int RegistroHistorico::*, float RegistroHistorico::*> miembro;
    std::size_t ancho = 0;  // texts of fixed width, cut or padded to it; 0 for the others
    // The longest text the game can hold here, which the writer writes and
    // the reader takes; 0 for the fixed ones and the numbers.
    std::size_t maximo = 0;
};

using R = RegistroHistorico;
const Item kItems[kItemsHistorico] = {
    {"Fecha", Tipo::Texto, &R::Fecha, kAnchoFecha},
    {"Hora", Tipo::Texto, &R::Hora, kAnchoHora},
    {"Juego", Tipo::Entero16, &R::Juego},
    {"ArchivoImagen", Tipo::Texto, &R::ArchivoImagen, 0, kMaxArchivoImagen},
    {"CarpetaImagen", Tipo::Texto, &R::CarpetaImagen, 0, kMaxCarpetaImagen},
    {"NombreModelo", Tipo::Texto, &R::NombreModelo, 0, kMaxNombreModelo},
    {"AnchoImagen", Tipo::Entero16, &R::AnchoImagen},
    {"AltoImagen", Tipo::Entero16, &R::AltoImagen},
    {"ZoomImagen", Tipo::Entero16, &R::ZoomImagen},
    {"AnchoPuzzle", Tipo::Entero16, &R::AnchoPuzzle},
    {"AltoPuzzle", Tipo::Entero16, &R::AltoPuzzle},
    {"PiezasPorLado", Tipo::Entero16, &R::PiezasPorLado},
    {"PiezasPorCelda", Tipo::Entero16, &R::PiezasPorCelda},
    {"FormaPiezas", Tipo::Entero16, &R::FormaPiezas},
    {"NumPiezas", Tipo::Entero16, &R::NumPiezas},
    {"AnchoPiezas", Tipo::Entero16, &R::AnchoPiezas},
    {"AltoPiezas", Tipo::Entero16, &R::AltoPiezas},
    {"Dificultad", Tipo::Real, &R::Dificultad},
    {"Segundos", Tipo::Entero32, &R::Segundos},
    {"FactorAtraccion", Tipo::Entero16, &R::FactorAtraccion},
    {"TipoFondo", Tipo::Entero16, &R::TipoFondo},
    {"Reservado", Tipo::Entero16, &R::Reservado},
    {"NombreJugador", Tipo::Texto, &R::NombreJugador, kAnchoNombre},
};

// Shortest decimal text that reads back as the same float, with a point.
std::string TextoReal(float valor) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor);
    return std::string(buf, r.ptr);
}

std::string TextoItem(const RegistroHistorico& r, const Item& item) {
    switch (item.tipo) {
    case Tipo::Texto: {
        const std::string& texto = r.*std::get<std::string R::*>(item.miembro);
        return item.ancho ? rt::fixedField(texto, item.ancho) : texto;
    }
    case Tipo::Real: return TextoReal(r.*std::get<float R::*>(item.miembro));
    default: return std::to_string(r.*std::get<int R::*>(item.miembro));
    }
}

// Stores the text of an item into the record; false when a numeric item
// holds no number or one beyond its width.
bool GuardaItem(RegistroHistorico& r, const Item& item, const std::string& texto) {
    switch (item.tipo) {
    case Tipo::Texto: {
        std::string& destino = r.*std::get<std::string R::*>(item.miembro);
        destino = item.ancho ? rt::fixedField(texto, item.ancho) : texto;
        return true;
    }
    case Tipo::Real: {
        const auto v = rt::toSingle(texto);
        if (!v || !std::isfinite(*v)) return false;
        r.*std::get<float R::*>(item.miembro) = *v;
        return true;
    }
    case Tipo::Entero16: {
        const auto v = rt::toInteger(texto);
        if (!v) return false;
        r.*std::get<int R::*>(item.miembro) = *v;
        return true;
    }
    case Tipo::Entero32: {
        const auto v = rt::toLong(texto);
        if (!v) return false;
        r.*std::get<int R::*>(item.miembro) = *v;
        return true;
    }
    }
    return false;
}

// --- reading items -----------------------------------------------------------

// How an item ended.
enum class Fin { Coma, Linea, Archivo };

class Lector {
public:
    explicit Lector(std::string_view bytes) : bytes_(bytes) {}

    bool alFinal() const { return pos_ >= bytes_.size(); }
    int linea() const { return linea_; }
    std::size_t posicion() const { return pos_; }

    // Goes past the end of the line it is in (or to the end of the file).
    void saltaLinea() {
        pos_ = std::min(bytes_.find_first_of("\r\n", pos_), bytes_.size());
        finDeLinea();
    }

    // Skips blank lines (and blanks) between records; false at the end.
    bool siguienteRegistro() {
        for (;;) {
            saltaBlancos();
            if (alFinal()) return false;
            if (!finDeLinea()) return true;
        }
    }

    // Reads one item of at most `maximo` characters (one byte each); false
    // (with `motivo`) when it is malformed or longer.
    bool item(std::string& valor, Fin& fin, std::string& motivo, std::size_t maximo) {
        saltaBlancos();
        if (!alFinal() && bytes_[pos_] == '"') {
            const std::size_t cierre = bytes_.find_first_of("\"\r\n", pos_ + 1);
            if (cierre == std::string_view::npos || bytes_[cierre] != '"') {
                motivo = "un texto entre comillas no se cierra";
                return false;
            }
            if (cierre - pos_ - 1 > maximo) return Largo(motivo, maximo);
            Texto(bytes_.substr(pos_ + 1, cierre - pos_ - 1), valor);
            pos_ = cierre + 1;
            saltaBlancos();
            if (!alFinal() && bytes_[pos_] != ',' && bytes_[pos_] != '\r' && bytes_[pos_] != '\n') {
                motivo = "hay algo pegado a un texto entre comillas";
                return false;
            }
        } else {
            const std::size_t fin = std::min(bytes_.find_first_of(",\r\n", pos_), bytes_.size());
            const std::string_view crudo = bytes_.substr(pos_, fin - pos_);
            // No item can hold a double quote: the file could not write it back.
            if (crudo.find('"') != std::string_view::npos) {
                motivo = "hay unas comillas sueltas";
                return false;
            }
            if (rt::trim(crudo).size() > maximo) return Largo(motivo, maximo);
            Texto(rt::trim(crudo), valor);
            pos_ = fin;
        }
        if (alFinal()) {
            fin = Fin::Archivo;
        } else if (bytes_[pos_] == ',') {
            ++pos_;
            fin = Fin::Coma;
        } else {
            finDeLinea();
            fin = Fin::Linea;
        }
        return true;
    }

    static constexpr std::string_view kLargo = "tiene más de ";

private:
    static bool Largo(std::string& motivo, std::size_t maximo) {
        motivo = std::string(kLargo) + std::to_string(maximo) + " caracteres";
        return false;
    }

    // The bytes as text: plain ASCII is the same in both encodings, and
    // nearly every item is, so only the others are converted.
    static void Texto(std::string_view crudo, std::string& valor) {
        if (std::all_of(crudo.begin(), crudo.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            valor.assign(crudo);
        else valor = rt::fromCp1252(crudo);
    }

    void saltaBlancos() {
        while (!alFinal() && (bytes_[pos_] == ' ' || bytes_[pos_] == '\t')) ++pos_;
    }
    // Consumes one line end (CR LF, LF or CR); false when there is none here.
    bool finDeLinea() {
        if (alFinal()) return false;
        if (bytes_[pos_] == '\r') {
            ++pos_;
            if (!alFinal() && bytes_[pos_] == '\n') ++pos_;
        } else if (bytes_[pos_] == '\n') {
            ++pos_;
        } else {
            return false;
        }
        ++linea_;
        return true;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
    int linea_ = 1;
};

// Reads the 23 items of the record that starts here.
bool LeeRegistro(Lector& lector, RegistroHistorico& r, std::string& motivo) {
    for (int n = 0; n < kItemsHistorico; ++n) {
        const Item& item = kItems[n];
        std::string valor;
        Fin fin = Fin::Coma;
        // A text the game never holds (a picture name of megabytes) is not
        // read, nor laid out later: the record is damaged.
        if (!lector.item(valor, fin, motivo, item.maximo ? item.maximo : std::string_view::npos)) {
            if (motivo.starts_with(Lector::kLargo))
                motivo = "el dato " + std::to_string(n + 1) + " (" + item.nombre + ") " + motivo;
            return false;
        }
        const bool ultimo = n == kItemsHistorico - 1;
        if (!ultimo && fin != Fin::Coma) {
            motivo = fin == Fin::Archivo
                         ? "el registro está cortado"
                         : "tiene " + std::to_string(n + 1) + (n == 0 ? " dato" : " datos") + " en lugar de 23";
            return false;
        }
        if (ultimo && fin == Fin::Coma) {
            motivo = "tiene más de 23 datos";
            return false;
        }
        if (!GuardaItem(r, item, valor)) {
            motivo = "el dato " + std::to_string(n + 1) + " (" + item.nombre + ") no es un número válido";
            return false;
        }
    }
    return true;
}

// --- sort keys -----------------------------------------------------------------

// 100 minus the difficulty: the hardest puzzle sorts first.
std::string ClaveDificultad(float dificultad) {
    const float d = 100.0f - dificultad;
    return rt::format(static_cast<double>(d), "00.0000");
}

// --- messages ------------------------------------------------------------------

constexpr const char* kTituloLectura = "Error leyendo el fichero histórico";

// Text lines a message takes in the message box (about 50 characters each).
int LineasDe(const std::string& texto) { return std::clamp(int(rt::charCount(texto) + 49) / 50, 1, 8); }

void AvisaApertura(int error) {
    if (error == rt::err::kOverflow || error == rt::err::kInputPastEnd) return;
    if (error == rt::err::kFileNotFound) {
        Avisa(shell, kTituloLectura,
              "No se encuentra el fichero Histórico. Se creará de nuevo la próxima vez que termine "
              "de resolver "
              "un puzzle.",
              2, 1);
    } else if (error == rt::err::kPathNotFound) {
        Avisa(shell, kTituloLectura, "HIS ERROR 76: No existe el fichero Histórico", 1, 1);
    } else {
        Avisa(shell, kTituloLectura, "HIS ERROR " + std::to_string(error), 1, 1);
    }
}

void AvisaDanado(const std::string& ruta, const std::string& motivo) {
    const std::string texto = "No se puede mostrar el fichero Histórico " + ruta + " porque está dañado (" + motivo +
                              "). El fichero no se ha modificado.";
    Avisa(shell, kTituloLectura, texto, LineasDe(texto), 1);
}

std::string TextoDanados(const LecturaHistorico& lectura) {
    const std::size_t n = lectura.Danados.size();
    return std::to_string(n) + (n == 1 ? " registro dañado" : " registros dañados") + " (" + lectura.Motivo + ")";
}

// What became of the damaged records: set aside with the file as it was
// kept in `copia`, or why the file is as it was.
std::string TextoApartados(const std::string& copia, const std::string& fallo) {
    if (fallo.empty())
        return "Se han apartado del fichero; el fichero tal como estaba se ha guardado en " + copia + " .";
    return "El fichero no se ha modificado: " + fallo + ".";
}

// Reads the whole file. The file is opened first and then checked, so what
// is read is what was checked: anything but a regular file (a folder, a
// pipe that would block) is refused, and a file larger than the limit is
// not read at all.
rt::FileStatus LeeBytes(const std::string& ruta, std::string& bytes, bool& demasiadoGrande) {
    demasiadoGrande = false;
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return rt::FileError{rt::errorNumberFromErrno(errno, ruta), ruta};
    struct stat st {};
    rt::FileStatus estado;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        estado = rt::FileError{rt::err::kPathFileAccess, ruta};
    } else if (std::size_t(st.st_size) > kMaxBytesHistorico) {
        demasiadoGrande = true;
    } else {
        std::string contenido;
        contenido.reserve(std::size_t(st.st_size) + 1);
        char buf[65536];
        for (;;) {
            const ssize_t n = ::read(fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                estado = rt::FileError{rt::errorNumberFromErrno(errno, ruta), ruta};
                break;
            }
            if (n == 0) break;
            contenido.append(buf, std::size_t(n));
            // A file that grows while it is read stops at the limit.
            if (contenido.size() > kMaxBytesHistorico) {
                demasiadoGrande = true;
                break;
            }
        }
        if (!estado && !demasiadoGrande) bytes = std::move(contenido);
    }
    ::close(fd);
    return estado;
}

std::string Dos(int n) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n % 100);
    return buf;
}

}  // namespace

std::array<std::string, kItemsHistorico> ItemsHistorico(const RegistroHistorico& r) {
    std::array<std::string, kItemsHistorico> items;
    for (int n = 0; n < kItemsHistorico; ++n) items[std::size_t(n)] = TextoItem(r, kItems[n]);
    return items;
}

std::string LineaHistorico(const RegistroHistorico& r, std::string& motivo) {
    const auto items = ItemsHistorico(r);
    std::string linea;
    for (int n = 0; n < kItemsHistorico; ++n) {
        const std::string& texto = items[std::size_t(n)];
        if (n > 0) linea += ',';
        if (kItems[n].tipo != Tipo::Texto) {
            linea += texto;
            continue;
        }
        if (texto.find_first_of("\"\r\n") != std::string::npos) {
            motivo = std::string("el dato ") + kItems[n].nombre + " contiene comillas o saltos de línea";
            return {};
        }
        if (kItems[n].maximo && rt::charCount(texto) > kItems[n].maximo) {
            motivo = std::string("el dato ") + kItems[n].nombre + " tiene más de " + std::to_string(kItems[n].maximo) +
                     " caracteres";
            return {};
        }
        linea += '"' + texto + '"';
    }
    return linea + "\r\n";
}

LecturaHistorico DecodificaHistorico(std::string_view bytes, int juego) {
    LecturaHistorico lectura;
    if (juego != kNingunJuego) lectura.Registros.reserve(std::size_t(std::count(bytes.begin(), bytes.end(), '\n')) + 1);
    Lector lector(bytes);
    RegistroHistorico r;
    while (lector.siguienteRegistro()) {
        const int linea = lector.linea();
        const std::size_t inicio = lector.posicion();
        std::string motivo;
        if (!LeeRegistro(lector, r, motivo)) {
            // Items never run across a line end, so the record ends with its
            // line: the lines after it are read as they are.
            if (lector.linea() == linea) lector.saltaLinea();
            if (lectura.Motivo.empty()) lectura.Motivo = "línea " + std::to_string(linea) + ": " + motivo;
            lectura.Danados.push_back({inicio, lector.posicion()});
            continue;
        }
        if (juego == 0 || r.Juego == juego) lectura.Registros.push_back(std::move(r));
    }
    return lectura;
}

std::string SinDanados(std::string_view bytes, const LecturaHistorico& lectura) {
    std::string limpio;
    limpio.reserve(bytes.size());
    std::size_t desde = 0;
    for (const auto& [inicio, fin] : lectura.Danados) {
        limpio.append(bytes.substr(desde, inicio - desde));
        desde = fin;
    }
    limpio.append(bytes.substr(std::min(desde, bytes.size())));
    return limpio;
}

std::string ClaveOrden(const RegistroHistorico& r, int indice, int tecla) {
    switch (tecla) {
    case kOrdenNombre: return rt::fixedField(r.NombreJugador, kAnchoNombre) + ClaveDificultad(r.Dificultad);
    case kOrdenFondo: {
        // What the puzzle was played on: the model solved, the tiles' face
        // when it is not the picture, else the picture. A record of a game
        // this program does not know sorts by its picture too.
        const ReglasJuego* reglas = BuscaReglas(r.Juego);
        std::string fondo = r.ArchivoImagen;
        if (reglas && reglas->TieneModelos) fondo = r.NombreModelo;
        else if (reglas && reglas->FondoElegible && r.TipoFondo != 1) fondo = std::to_string(r.TipoFondo);
        return fondo + ClaveDificultad(r.Dificultad);
    }
    case kOrdenDificultad:
        // Ten digits hold any time a record can keep: a game of a million
        // seconds or more still sorts after shorter ones of its difficulty.
        return ClaveDificultad(r.Dificultad) + rt::format(std::max(r.Segundos, 0), "0000000000");
    default: return rt::format(indice, "0000");
    }
}

void OrdenaClaves(std::vector<EntradaOrden>& lista) {
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Each key is turned once into a form whose plain comparison is the
    // collator's, so the sort costs no more than the keys: the locale's
    // collation key, or in the C locale (whose collation keys keep case) the
    // case-folded text.
    std::vector<std::uint32_t> orden(lista.size());
    for (std::size_t i = 0; i < orden.size(); ++i) orden[i] = std::uint32_t(i);
    if (collator.locale().language() == QLocale::C) {
        std::vector<QString> formas;
        formas.reserve(lista.size());
        for (const EntradaOrden& e : lista) formas.push_back(QString::fromStdString(e.Clave).toCaseFolded());
        std::stable_sort(orden.begin(), orden.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return formas[a] < formas[b]; });
    } else {
        std::vector<QCollatorSortKey> formas;
        formas.reserve(lista.size());
        for (const EntradaOrden& e : lista) formas.push_back(collator.sortKey(QString::fromStdString(e.Clave)));
        std::stable_sort(orden.begin(), orden.end(),
                         [&](std::uint32_t a, std::uint32_t b) { return formas[a].compare(formas[b]) < 0; });
    }
    std::vector<EntradaOrden> ordenada;
    ordenada.reserve(lista.size());
    for (const std::uint32_t i : orden) ordenada.push_back(std::move(lista[i]));
    lista = std::move(ordenada);
}

void LlenaHistorial(Historial& h, std::vector<RegistroHistorico> registros, int juego, int tecla) {
    // The records of the kind are moved to the front of `registros` in file
    // order, which then becomes Historico. Its upper bound is the one a
    // growth by 40 reaches: it grows whenever the index about to be read,
    // a skipped record's too, reaches it.
    int i = -1, limite = kLimiteInicialHistorico;
    std::size_t guardados = 0;
    for (std::size_t n = 0; n < registros.size(); ++n) {
        ++i;
        if (i >= limite) limite += kCrecimientoHistorico;
        if (juego != 0 && registros[n].Juego != juego) {
            --i;  // the next record is read into the same place
            continue;
        }
        if (guardados != n) registros[guardados] = std::move(registros[n]);
        ++guardados;
    }
    registros.resize(std::size_t(limite) + 1);
    h.Historico = std::move(registros);
    h.Lis_Ordenar.clear();
    h.Lis_Ordenar.reserve(guardados);
    for (int k = 0; k <= i; ++k) h.Lis_Ordenar.push_back({ClaveOrden(h.Historico[std::size_t(k)], k, tecla), k});
    // The date order is the order of completion, which the list already has:
    // its keys are numbers, and as texts "10000" would come before "9999".
    if (tecla != kOrdenFecha) OrdenaClaves(h.Lis_Ordenar);
    h.UltimoHistorico = i;
}

std::string ApartaDanados(const std::string& ruta, std::string_view bytes, const LecturaHistorico& lectura,
                          const std::string& anadido, std::string* copia) {
    std::string limpio = SinDanados(bytes, lectura);
    if (!anadido.empty() && !limpio.empty() && limpio.back() != '\n' && limpio.back() != '\r') limpio += "\r\n";
    limpio += anadido;
    if (limpio.size() > kMaxBytesHistorico) return "el fichero Histórico está lleno";
    const std::string guardada = GuardaCopiaPartida(ruta);
    if (guardada.empty()) return "no se ha podido guardar una copia del fichero";
    if (copia) *copia = guardada;
    if (const rt::FileStatus fallo = rt::writeFileAtomic(ruta, limpio))
        return "no se puede escribir (error " + std::to_string(fallo->number) + ")";
    return {};
}

ResultadoCarga CargaLisOrdenar(Historial& h, const std::string& ruta, int juego, int tecla, bool apartar) {
    ResultadoCarga resultado;
    shell.ErrorArchivo = 0;
    std::string bytes;
    bool demasiadoGrande = false;
    if (const rt::FileStatus fallo = LeeBytes(ruta, bytes, demasiadoGrande)) {
        resultado.Error = fallo->number;
        shell.ErrorArchivo = fallo->number;
        AvisaApertura(fallo->number);
        h.UltimoHistorico = 0;
        return resultado;
    }
    if (demasiadoGrande) {
        resultado.Motivo = "es demasiado grande";
        AvisaDanado(ruta, resultado.Motivo);
        h.UltimoHistorico = 0;
        return resultado;
    }
    // What the last load held is replaced whatever the file holds: it goes
    // first, so that two loads are never held at once.
    h.Historico = {};
    h.Lis_Ordenar = {};
    LecturaHistorico lectura = DecodificaHistorico(bytes, juego);
    if (!lectura.valida()) {
        resultado.Motivo = lectura.Motivo;
        resultado.Danados = int(lectura.Danados.size());
        if (apartar) {
            std::string copia;
            const std::string fallo = ApartaDanados(ruta, bytes, lectura, "", &copia);
            const std::string texto = "El fichero Histórico " + ruta + " tenía " + TextoDanados(lectura) +
                                      ". Se muestran los demás registros. " + TextoApartados(copia, fallo);
            Avisa(shell, kTituloLectura, texto, LineasDe(texto), 1);
        }
    }
    bytes = {};
    LlenaHistorial(h, std::move(lectura.Registros), juego, tecla);
    return resultado;
}

std::string RutaHistorico() { return RutaArchivo(shell.CarpetaPrograma, ArchivoDatos::Historico); }

ResultadoCarga CargaLisOrdenar(Historial& h, int tecla) {
    return CargaLisOrdenar(h, RutaHistorico(), juego.JuegoActual, tecla, true);
}

RegistroHistorico RegistroDelJuego(const std::string& Fecha, const std::string& Hora) {
    RegistroHistorico r;
    r.Fecha = rt::fixedField(Fecha, kAnchoFecha);
    r.Hora = rt::fixedField(Hora, kAnchoHora);
    r.Juego = juego.JuegoActual;
    r.ArchivoImagen = juego.ArchivoImagen;
    // A folder the line cannot quote (a program folder whose name holds a
    // quote or a line break, left open in the personalization window for a
    // game without a picture) is kept as no folder, as the state file keeps
    // it, so that the solved game still reaches the history.
    r.CarpetaImagen = juego.CarpetaImagen.find_first_of("\"\r\n") == std::string::npos ? juego.CarpetaImagen : "";
    r.NombreModelo = juego.NombreModelo;
    r.AnchoImagen = geometria.AnchoImagenReal;
    r.AltoImagen = geometria.AltoImagenReal;
    r.ZoomImagen = juego.ZoomImagen;
    r.AnchoPuzzle = geometria.AnchoPuzzle;
    r.AltoPuzzle = geometria.AltoPuzzle;
    r.PiezasPorLado = juego.PiezasPorLado;
    r.PiezasPorCelda = Forma().PiezasPorCelda;
    r.FormaPiezas = juego.FormaPiezas;
    r.NumPiezas = geometria.NumPiezas;
    r.AnchoPiezas = geometria.AnchoCasilla;
    r.AltoPiezas = geometria.AltoCasilla;
    r.Dificultad = progreso.Dificultad;
    r.Segundos = progreso.SegundosJuego;
    r.FactorAtraccion = juego.FactorAtraccion;
    r.TipoFondo = juego.TipoFondo;
    r.Reservado = 0;
    r.NombreJugador = rt::fixedField(juego.NombreJugador, kAnchoNombre);
    return r;
}

std::string AnadeRegistro(const std::string& ruta, const RegistroHistorico& r, std::string* apartados,
                          std::string* copia) {
    std::string motivo;
    const std::string linea = LineaHistorico(r, motivo);
    if (linea.empty()) return motivo;
    std::string contenido;
    bool demasiadoGrande = false;
    if (const rt::FileStatus fallo = LeeBytes(ruta, contenido, demasiadoGrande);
        fallo && fallo->number != rt::err::kFileNotFound)
        return "no se puede leer (error " + std::to_string(fallo->number) + ")";
    if (demasiadoGrande) return "es demasiado grande";
    const std::string nueva = rt::toCp1252(linea);
    // The file is read as the window reads it: damaged records are set aside
    // first, so the new one is never added unseen behind them.
    const LecturaHistorico lectura = DecodificaHistorico(contenido, kNingunJuego);
    if (!lectura.valida()) {
        if (std::string fallo = ApartaDanados(ruta, contenido, lectura, nueva, copia); !fallo.empty()) return fallo;
        if (apartados) *apartados = TextoDanados(lectura);
        return {};
    }
    if (!contenido.empty() && contenido.back() != '\n' && contenido.back() != '\r') contenido += "\r\n";
    contenido += nueva;
    // Nothing is written that the window would refuse to read.
    if (contenido.size() > kMaxBytesHistorico) return "el fichero Histórico está lleno";
    // The old bytes and the new line go to a new file that replaces the old
    // one only once it is complete.
    if (const rt::FileStatus fallo = rt::writeFileAtomic(ruta, contenido))
        return "no se puede escribir (error " + std::to_string(fallo->number) + ")";
    return {};
}

bool GuardaHistorico() {
    constexpr const char* kTitulo = "Histórico de puzzles resueltos";
    if (!progreso.PasaraHistorico) {
        const std::string texto =
            "Este puzzle no pasa al Histórico porque durante la partida se ha usado el Tutor o se "
            "ha cambiado "
            "el factor de atracción.";
        Avisa(shell, kTitulo, texto, LineasDe(texto), 1);
        return false;
    }
    const std::time_t ahora = std::time(nullptr);
    std::tm t{};
    localtime_r(&ahora, &t);
    const std::string fecha = Dos(t.tm_mday) + "/" + Dos(t.tm_mon + 1) + "/" + std::to_string(t.tm_year + 1900);
    const std::string hora = Dos(t.tm_hour) + ":" + Dos(t.tm_min) + ":" + Dos(t.tm_sec);
    const std::string ruta = RutaHistorico();
    std::string apartados, copia;
    const std::string motivo = AnadeRegistro(ruta, RegistroDelJuego(fecha, hora), &apartados, &copia);
    if (motivo.empty() && !apartados.empty()) {
        const std::string texto = "El puzzle se ha añadido al fichero Histórico " + ruta + ", que tenía " + apartados +
                                  ". " + TextoApartados(copia, "");
        Avisa(shell, kTitulo, texto, LineasDe(texto), 1);
    }
    if (motivo.empty()) return true;
    const std::string texto = "No se ha podido añadir el puzzle al fichero Histórico " + ruta + ": " + motivo + ".";
    Avisa(shell, kTitulo, texto, LineasDe(texto), 1);
    return false;
}

}  // namespace tanif
