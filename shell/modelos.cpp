#include "shell/modelos.h"

#include <algorithm>
#include <filesystem>

#include "engine/reglas.h"
#include "engine/tangram.h"

#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/text1252.h"
#include "shell/nombres.h"
#include "shell/partida.h"

namespace tanif {
namespace {

constexpr int kColumnaPiezas = kLongitudNombreModelo + 1;  // 26
constexpr int kAnchoPiezaModelo = 10;
constexpr int kError_SubindiceFueraDeRango = 9;

// A model file longer than the most records a model number can name is not
// a model file.
constexpr std::uintmax_t kTamanoMaximo = std::uintmax_t{kMaxModelos} * kLongitudRegistroModelo;

bool DemasiadoGrande(const std::string& ruta) {
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec) && std::filesystem::file_size(ruta, ec) > kTamanoMaximo;
}

bool NombreLibre(std::string_view registro) {
    return rt::trim(rt::midChars(registro, 1, kLongitudNombreModelo)).empty();
}

int Lider(std::string_view texto) {
    return static_cast<int>(std::clamp<long long>(rt::cint(rt::val(texto)), -99999, 99999));
}

bool LugarValido(const Pieza& p) {
    return p.XFinal >= 0 && p.XFinal <= kFinalMaximoTangram && p.YFinal >= 0 && p.YFinal <= kFinalMaximoTangram &&
           p.GiroFinal >= 0 && p.GiroFinal <= 7 && p.VolteoFinal >= 0 && p.VolteoFinal <= 1;
}

std::string RutaModelos(const EstadoShell& estado) { return RutaArchivo(estado.CarpetaArchivo, ArchivoDatos::Modelos); }

// The places of the seven entries of a record's piece columns, each field
// read by the leading-number rule. "" when every place is one the game can
// use; otherwise which is not.
std::string LeeLugaresModelo(std::string_view lineaPiezas, std::array<Pieza, 8>& lugares) {
    for (int i = 1; i <= 7; ++i) {
        const std::size_t base = kAnchoPiezaModelo * (i - 1) + 1;
        Pieza& p = lugares[i];
        p = Pieza{};
        p.XFinal = Lider(rt::midChars(lineaPiezas, base, 4));
        p.YFinal = Lider(rt::midChars(lineaPiezas, base + 4, 4));
        p.GiroFinal = Lider(rt::midChars(lineaPiezas, base + 8, 1));
        p.VolteoFinal = Lider(rt::midChars(lineaPiezas, base + 9, 1));
        if (!LugarValido(p))
            return "la pieza " + std::to_string(i) + " tiene un lugar imposible (" + std::to_string(p.XFinal) + ", " +
                   std::to_string(p.YFinal) + ", giro " + std::to_string(p.GiroFinal) + ", volteo " +
                   std::to_string(p.VolteoFinal) + ")";
    }
    return {};
}

// Why the 126 bytes at a record's place are not a whole record: a record
// ends in CR LF and holds no control byte before it. A file whose records
// were shifted (LF line ends, a byte lost or added) fails here from the
// shift on, so no record is read across two. "" when whole.
std::string MotivoRegistroRoto(std::string_view crudo) {
    if (crudo.size() != kLongitudRegistroModelo || crudo.substr(kLongitudRegistroModelo - 2) != "\r\n")
        return "no acaba en CR LF";
    if (std::any_of(crudo.begin(), crudo.end() - 2, [](unsigned char c) { return c < 0x20 || c == 0x7F; }))
        return "tiene bytes de control";
    return {};
}

// Why the model of a whole record cannot be played: a name a game state
// cannot keep (it is written between double quotes), or a place the game
// cannot use. "" when it loads.
std::string MotivoModeloNoValido(const std::string& registro) {
    if (rt::midChars(registro, 1, kLongitudNombreModelo).find('"') != std::string::npos)
        return "el nombre lleva comillas (\")";
    std::array<Pieza, 8> lugares{};
    return LeeLugaresModelo(rt::midChars(registro, kColumnaPiezas, 7 * kAnchoPiezaModelo), lugares);
}

// A model file's bytes judged record by record, as the checker and the list
// both judge them.
struct JuicioModelos {
    std::string danado;  // what is wrong with the file itself; "" nothing
    // The only damage is a last record cut short: the records before it are
    // all whole.
    bool soloCortado = false;
    std::vector<RevisionModelo> modelos;  // every record with a name, and why it is refused
    std::vector<ElementoModelo> lista;    // the ones that load
};

JuicioModelos JuzgaModelos(std::string_view bytes) {
    JuicioModelos j;
    const std::size_t completos = bytes.size() / kLongitudRegistroModelo;
    for (std::size_t n = 1; n <= completos; ++n) {
        const std::string_view crudo = bytes.substr((n - 1) * kLongitudRegistroModelo, kLongitudRegistroModelo);
        const std::string roto = MotivoRegistroRoto(crudo);
        if (!roto.empty() && j.danado.empty()) j.danado = "el registro " + std::to_string(n) + " " + roto;
        const std::string registro = rt::fromCp1252(crudo);
        if (NombreLibre(registro)) continue;
        const std::string nombre = rt::midChars(registro, 1, kLongitudNombreModelo);
        RevisionModelo revision{static_cast<int>(n), std::string(rt::trim(nombre)),
                                roto.empty() ? MotivoModeloNoValido(registro) : "el registro " + roto};
        if (revision.motivo.empty()) j.lista.push_back({nombre, static_cast<int>(n)});
        j.modelos.push_back(std::move(revision));
    }
    if (const std::size_t sobran = bytes.size() % kLongitudRegistroModelo; sobran != 0) {
        j.soloCortado = j.danado.empty();
        if (j.danado.empty())
            j.danado = "su tamaño (" + std::to_string(bytes.size()) +
                       " bytes) no es un número entero de registros de " + std::to_string(kLongitudRegistroModelo) +
                       " bytes";
    }
    return j;
}

// Reads a whole model file, no larger than the most records a model number
// can name: 0 or the error number.
int LeeArchivoModelos(const std::string& ruta, std::string& bytes) {
    if (DemasiadoGrande(ruta)) return rt::err::kOverflow;
    if (const rt::FileStatus fallo = rt::readFileBytes(ruta, bytes, kTamanoMaximo))
        return fallo->number == rt::err::kTooLarge ? rt::err::kOverflow : fallo->number;
    return 0;
}

}  // namespace

std::string RegistroLibre() { return std::string(kLongitudNombreModelo, ' ') + std::string(99, '0') + "\r\n"; }

std::string EmpaquetaModelo(const ModeloTangram& modelo) {
    std::string registro = RegistroLibre();
    if (modelo.nombre.find_first_of("\r\n") != std::string::npos ||
        !rt::overwriteAt(registro, 1, modelo.nombre, kLongitudNombreModelo))
        return {};
    for (int i = 1; i <= 7; ++i) {
        const Pieza& p = modelo.piezas[i];
        const Pieza lugar{.XFinal = p.X, .YFinal = p.Y, .GiroFinal = p.Giro, .VolteoFinal = p.Volteo};
        if (!LugarValido(lugar)) return {};
        rt::overwriteAt(registro, kColumnaPiezas + kAnchoPiezaModelo * (i - 1), PiezaModelo(p), kAnchoPiezaModelo);
    }
    return registro;
}

std::string PiezaModelo(const Pieza& pieza) {
    return rt::format(pieza.X, "0000") + rt::format(pieza.Y, "0000") + rt::format(pieza.Giro, "0") +
           rt::format(pieza.Volteo, "0");
}

int CargaListaModelos(const std::string& ruta, std::vector<ElementoModelo>& lista) {
    std::string bytes;
    if (const int error = LeeArchivoModelos(ruta, bytes)) return error;
    JuicioModelos juicio = JuzgaModelos(bytes);
    if (juicio.soloCortado) return rt::err::kInputPastEnd;
    if (!juicio.danado.empty()) return rt::err::kBadRecordLength;
    lista = std::move(juicio.lista);
    return 0;
}

int CargaListaModelos(EstadoShell& estado, std::vector<ElementoModelo>& lista, bool apartarDanado) {
    const std::string ruta = RutaModelos(estado);
    std::string bytes;
    if (const int error = LeeArchivoModelos(ruta, bytes)) return error;
    JuicioModelos juicio = JuzgaModelos(bytes);
    if (juicio.danado.empty()) {
        lista = std::move(juicio.lista);
        return 0;
    }
    if (!apartarDanado) return juicio.soloCortado ? rt::err::kInputPastEnd : rt::err::kBadRecordLength;
    std::string texto;
    if (juicio.soloCortado) {
        // A save cut short leaves a record that names no model: the models
        // before it are whole, and a new one can only be saved in a file of
        // whole records.
        const std::size_t sobran = bytes.size() % kLongitudRegistroModelo;
        bytes.resize(bytes.size() - sobran);
        texto = "El último registro del archivo de modelos " + ruta + " está cortado (" + std::to_string(sobran) +
                " de " + std::to_string(kLongitudRegistroModelo) + " caracteres) y no es ningún modelo. ";
        if (const std::string copia = GuardaCopiaPartida(ruta); !copia.empty() && !rt::writeFileAtomic(ruta, bytes))
            texto += "Se ha apartado; el archivo tal como estaba se ha guardado en " + copia + " .";
        else texto += "El archivo no se ha podido corregir y sigue como estaba.";
    } else {
        // Records shifted from their places cannot be told apart from the
        // bytes of their neighbours: only the whole ones are offered, and
        // the file is left for the player to mend. Told once a run.
        const std::string aviso = ruta + "\n" + juicio.danado + "\n" + std::to_string(bytes.size());
        if (estado.ModelosDanadosAvisados.insert(aviso).second)
            texto = "El archivo de modelos " + ruta + " está dañado: " + juicio.danado +
                    ".  Sólo se ofrecen los modelos de los registros enteros; el archivo no se ha modificado.";
    }
    if (!texto.empty())
        Avisa(estado, "Modelos de Tangram", texto, std::clamp(int(rt::charCount(texto) + 49) / 50, 1, 8), 1);
    lista = std::move(JuzgaModelos(bytes).lista);
    return 0;
}

int CargaModeloTangram(EstadoShell& estado, int numeroModelo, std::vector<Pieza>& piezas) {
    if (numeroModelo < 1) return rt::err::kBadRecordNumber;
    if (piezas.size() < 8) return kError_SubindiceFueraDeRango;
    const std::string ruta = RutaModelos(estado);
    if (DemasiadoGrande(ruta)) return rt::err::kOverflow;
    rt::RecordFile archivo;
    std::string registro;
    if (rt::FileStatus fallo = archivo.open(ruta, kLongitudRegistroModelo)) return fallo->number;
    if (rt::FileStatus fallo = archivo.get(numeroModelo, registro)) return fallo->number;
    if (NombreLibre(registro)) registro = RegistroLibre();
    // A record that is not whole, or whose model the list would not offer,
    // is no model.
    if (!MotivoRegistroRoto(rt::toCp1252(registro)).empty() || !MotivoModeloNoValido(registro).empty())
        return rt::err::kInvalidValue;

    const std::string lineaPiezas = rt::midChars(registro, kColumnaPiezas, 7 * kAnchoPiezaModelo);
    std::array<Pieza, 8> lugares{};
    LeeLugaresModelo(lineaPiezas, lugares);
    estado.RegistroModelo = registro;
    estado.LineaPiezas = lineaPiezas;
    for (int i = 1; i <= 7; ++i) {
        piezas[i].XFinal = lugares[i].XFinal;
        piezas[i].YFinal = lugares[i].YFinal;
        piezas[i].GiroFinal = lugares[i].GiroFinal;
        piezas[i].VolteoFinal = lugares[i].VolteoFinal;
    }
    return 0;
}

std::string MotivoNombreNoValido(std::string_view nombre) {
    if (nombre.find('"') != std::string_view::npos) return "El nombre no puede llevar comillas (\").";
    for (const unsigned char c : nombre)
        if (c < 0x20 || c == 0x7F) return "El nombre no puede llevar caracteres de control.";
    // Control characters of the Latin-1 block (U+0080..U+009F).
    for (std::size_t i = 0; i + 1 < nombre.size(); ++i)
        if (static_cast<unsigned char>(nombre[i]) == 0xC2 && static_cast<unsigned char>(nombre[i + 1]) >= 0x80 &&
            static_cast<unsigned char>(nombre[i + 1]) <= 0x9F)
            return "El nombre no puede llevar caracteres de control.";
    // The files keep one byte per character: a character without one would
    // come back as another.
    if (rt::fromCp1252(rt::toCp1252(nombre)) != nombre) return "El nombre lleva caracteres que no se pueden guardar.";
    return {};
}

int BuscaRegistroModelo(const std::string& ruta, int& numero, std::string& motivo) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status estado = fs::status(ruta, ec);
    if (estado.type() == fs::file_type::not_found) {
        numero = 1;
        return 0;
    }
    if (estado.type() != fs::file_type::regular) {
        motivo = "no es un archivo de modelos";
        return rt::err::kPathFileAccess;
    }
    const std::uintmax_t tamano = fs::file_size(ruta, ec);
    if (ec || tamano % kLongitudRegistroModelo != 0) {
        motivo = "su tamaño (" + std::to_string(tamano) + " bytes) no es un número entero de registros de " +
                 std::to_string(kLongitudRegistroModelo) + " bytes";
        return rt::err::kBadRecordLength;
    }
    if (tamano > kTamanoMaximo) {
        motivo = "tiene más de " + std::to_string(kMaxModelos) + " registros";
        return rt::err::kOverflow;
    }
    std::string bytes;
    if (const rt::FileStatus fallo = rt::readFileBytes(ruta, bytes, kTamanoMaximo)) {
        motivo = "no se puede leer (error " + std::to_string(fallo->number) + ")";
        return fallo->number;
    }
    // A record written among shifted ones would be read across two.
    const std::size_t registros = bytes.size() / kLongitudRegistroModelo;
    for (std::size_t k = 0; k < registros; ++k) {
        const std::string roto = MotivoRegistroRoto(bytes.substr(k * kLongitudRegistroModelo, kLongitudRegistroModelo));
        if (!roto.empty()) {
            motivo = "el registro " + std::to_string(k + 1) + " " + roto;
            return rt::err::kBadRecordLength;
        }
    }
    int n = 1;
    for (; n <= static_cast<int>(registros); ++n) {
        if (NombreLibre(rt::fromCp1252(bytes.substr((n - 1) * kLongitudRegistroModelo, kLongitudRegistroModelo)))) {
            numero = n;
            return 0;
        }
    }
    if (n > kMaxModelos) {
        motivo = "ya tiene " + std::to_string(kMaxModelos) + " modelos";
        return rt::err::kOverflow;
    }
    numero = n;
    return 0;
}

int GuardaModeloTangram(EstadoShell& estado, const std::string& nombre, std::string& motivo) {
    const std::vector<Pieza>& piezas = puzzle.Piezas;
    const std::string recortado = rt::midChars(rt::trim(nombre), 1, kLongitudNombreModelo);
    if (recortado.empty()) {
        motivo = "el modelo no tiene nombre";
        return rt::err::kInvalidValue;
    }
    if (!Reglas().TieneModelos || piezas.size() < 8) {
        motivo = "no hay ninguna figura de Tangram en la mesa";
        return rt::err::kInvalidValue;
    }
    if (std::string texto = MotivoNombreNoValido(recortado); !texto.empty()) {
        motivo = texto;
        return rt::err::kInvalidValue;
    }
    // The record takes the figure moved to the puzzle's origin; the pieces
    // themselves never move, so the table stays as it is whatever happens.
    CalculaLimitesFigura(1);
    const Geometria& g = geometria;
    const std::int64_t dx = std::int64_t{g.FiguraMinX} - g.OrigenX, dy = std::int64_t{g.FiguraMinY} - g.OrigenY;
    ModeloTangram modelo{.nombre = recortado};
    for (int i = 1; i <= 7; ++i) {
        const Pieza& p = piezas[i];
        modelo.piezas[i] = Pieza{.X = static_cast<int>(std::clamp<std::int64_t>(p.X - dx, -1, 99999)),
                                 .Y = static_cast<int>(std::clamp<std::int64_t>(p.Y - dy, -1, 99999)),
                                 .Giro = p.Giro,
                                 .Volteo = p.Volteo};
    }
    const std::string registro = EmpaquetaModelo(modelo);
    if (registro.empty()) {
        motivo = "la figura no cabe en un registro de modelo";
        return rt::err::kInvalidValue;
    }
    const std::string ruta = RutaModelos(estado);
    int numero = 0;
    if (const int error = BuscaRegistroModelo(ruta, numero, motivo)) return error;
    rt::RecordFile archivo;
    rt::FileStatus fallo = archivo.open(ruta, kLongitudRegistroModelo);
    if (!fallo) fallo = archivo.put(numero, registro);
    if (fallo) {
        motivo = "no se puede escribir (error " + std::to_string(fallo->number) + ")";
        return fallo->number;
    }
    juego.NumeroModelo = numero;
    estado.RegistroModelo = registro;
    estado.LineaPiezas = rt::midChars(registro, kColumnaPiezas, 7 * kAnchoPiezaModelo);
    return 0;
}

RevisionModelos RevisaArchivoModelos(const std::string& ruta) {
    RevisionModelos r;
    std::string bytes;
    if (DemasiadoGrande(ruta)) {
        r.danado = "tiene más de " + std::to_string(kMaxModelos) + " registros";
        return r;
    }
    if (rt::FileStatus fallo = rt::readFileBytes(ruta, bytes)) {
        r.error = fallo->number;
        return r;
    }
    JuicioModelos juicio = JuzgaModelos(bytes);
    r.danado = std::move(juicio.danado);
    r.modelos = std::move(juicio.modelos);
    return r;
}

namespace {

// A figure on one of the two lattices the seven pieces share: with the
// triangles' hypotenuses level (a step of 44 pixels, a quarter of the
// square the pieces form) or with their legs level (a step of 62 pixels,
// the side of the small square). Places are box corners in steps, with
// Giro and Volteo, then a nudge in pixels.
//
// The parallelogram's polygon does not follow the lattice exactly. On the
// first lattice it is a pixel thinner than a step, and lying flat mirrored
// or upright unmirrored its slanted sides fall a pixel short of the lattice
// line: it is nudged a pixel on. On the second lattice it is a pixel thicker
// than a step across its slanted sides: a neighbour along one of them stands
// a pixel off. Otherwise two pieces would share pixels at their places, and
// a piece dropped on its place would be pushed off its neighbour.
struct Figura {
    const char* nombre;
    int paso;
    int lugar[7][6];  // x, y, Giro, Volteo, nudge x, nudge y of pieces 1..7
};

constexpr int kPasoHipotenusas = 44;
constexpr int kPasoCatetos = 62;

constexpr Figura kFiguras[] = {
    {"Cuadrado",
     kPasoHipotenusas,
     {{0, 0, 4, 0}, {0, 0, 2, 0}, {2, 2, 3, 0}, {3, 0, 6, 0}, {1, 2, 0, 0}, {2, 1, 1, 0}, {0, 3, 0, 1, 1, 0}}},
    {"Triángulo",
     kPasoHipotenusas,
     {{4, 2, 0, 0}, {4, 0, 2, 0}, {2, 2, 3, 0}, {0, 3, 0, 0}, {2, 1, 6, 0}, {1, 2, 1, 0}, {3, 0, 2, 0, 0, 1}}},
    {"Casa",
     kPasoCatetos,
     {{0, 0, 3, 0}, {2, 0, 5, 0}, {1, 3, 0, 0, 0, 1}, {2, 2, 1, 0}, {1, 3, 7, 0}, {1, 2, 0, 0}, {2, 2, 1, 0}}},
    {"Gato",
     kPasoHipotenusas,
     {{1, 2, 0, 0}, {1, 4, 4, 0}, {3, 4, 3, 0}, {1, 0, 2, 0}, {2, 0, 6, 0}, {1, 1, 1, 0}, {0, 5, 0, 0}}},
    {"Barco",
     kPasoHipotenusas,
     {{2, 4, 4, 0}, {2, 0, 6, 0}, {2, 2, 5, 0}, {1, 4, 0, 0}, {1, 2, 6, 0}, {0, 3, 1, 0}, {1, 5, 0, 0}}},
};

}  // namespace

std::vector<ModeloTangram> ModelosIniciales(int origen) {
    std::vector<ModeloTangram> modelos;
    for (const Figura& figura : kFiguras) {
        ModeloTangram modelo{.nombre = figura.nombre};
        for (int i = 1; i <= 7; ++i) {
            const int* lugar = figura.lugar[i - 1];
            modelo.piezas[i] = Pieza{.X = origen + figura.paso * lugar[0] + lugar[4],
                                     .Y = origen + figura.paso * lugar[1] + lugar[5],
                                     .Giro = lugar[2],
                                     .Volteo = lugar[3]};
        }
        modelos.push_back(modelo);
    }
    return modelos;
}

std::string ArchivoModelosInicial(int origen) {
    std::string archivo;
    for (const ModeloTangram& modelo : ModelosIniciales(origen)) archivo += rt::toCp1252(EmpaquetaModelo(modelo));
    return archivo;
}

}  // namespace tanif
