#include "shell/modelos.h"

#include <algorithm>
#include <filesystem>

#include "runtime/convert.h"
#include "runtime/files.h"
#include "runtime/format.h"
#include "runtime/numeric.h"
#include "runtime/text1252.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

constexpr int kColumnaPiezas = kLongitudNombreModelo + 1;  // 26
constexpr int kAnchoPiezaModelo = 10;
constexpr int kError_SubindiceFueraDeRango = 9;

// A model file longer than the most records a model number can name is not
// a model file.
constexpr std::uintmax_t kTamanoMaximo = std::uintmax_t{kMaxModelos} * kLongitudRegistroModelo;

bool DemasiadoGrande(const std::string& ruta)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec) && std::filesystem::file_size(ruta, ec) > kTamanoMaximo;
}

bool NombreLibre(std::string_view registro)
{
    return rt::trim(rt::midChars(registro, 1, kLongitudNombreModelo)).empty();
}

int Lider(std::string_view texto)
{
    return static_cast<int>(std::clamp<long long>(rt::cint(rt::val(texto)), -99999, 99999));
}

bool LugarValido(const Pieza& p)
{
    return p.XFinal >= 0 && p.XFinal <= 9999 && p.YFinal >= 0 && p.YFinal <= 9999 && p.GiroFinal >= 0 &&
           p.GiroFinal <= 7 && p.VolteoFinal >= 0 && p.VolteoFinal <= 1;
}

std::string RutaModelos(const EstadoShell& estado)
{
    return RutaArchivo(estado.CarpetaArchivo, ArchivoDatos::Modelos);
}

}  // namespace

std::string RegistroLibre()
{
    return std::string(kLongitudNombreModelo, ' ') + std::string(99, '0') + "\r\n";
}

std::string EmpaquetaModelo(const ModeloTangram& modelo)
{
    std::string registro = RegistroLibre();
    if (modelo.nombre.find_first_of("\r\n") != std::string::npos ||
        !rt::overwriteAt(registro, 1, modelo.nombre, kLongitudNombreModelo))
        return {};
    for (int i = 1; i <= 7; ++i) {
        const Pieza& p = modelo.piezas[i];
        const Pieza lugar{.XFinal = p.X, .YFinal = p.Y, .GiroFinal = p.Giro, .VolteoFinal = p.Volteo};
        if (!LugarValido(lugar))
            return {};
        const std::size_t base = kColumnaPiezas + kAnchoPiezaModelo * (i - 1);
        rt::overwriteAt(registro, base, rt::format(p.X, "0000"), 4);
        rt::overwriteAt(registro, base + 4, rt::format(p.Y, "0000"), 4);
        rt::overwriteAt(registro, base + 8, rt::format(p.Giro, "0"), 1);
        rt::overwriteAt(registro, base + 9, rt::format(p.Volteo, "0"), 1);
    }
    return registro;
}

int CargaListaModelos(const std::string& ruta, std::vector<ElementoModelo>& lista)
{
    if (DemasiadoGrande(ruta))
        return rt::err::kOverflow;
    rt::InputFile archivo;
    if (rt::FileStatus fallo = archivo.open(ruta))
        return fallo->number;
    std::vector<ElementoModelo> leidos;
    for (int n = 1; !archivo.atEnd(); ++n) {
        std::string registro;
        if (rt::FileStatus fallo = archivo.readChars(kLongitudRegistroModelo, registro))
            return fallo->number;
        if (!NombreLibre(registro))
            leidos.push_back({rt::midChars(registro, 1, kLongitudNombreModelo), n});
    }
    lista = std::move(leidos);
    return 0;
}

int CargaListaModelos(const EstadoShell& estado, std::vector<ElementoModelo>& lista)
{
    return CargaListaModelos(RutaModelos(estado), lista);
}

int CargaModeloTangram(EstadoShell& estado, int numeroModelo, std::vector<Pieza>& piezas)
{
    if (numeroModelo < 1)
        return rt::err::kBadRecordNumber;
    if (piezas.size() < 8)
        return kError_SubindiceFueraDeRango;
    const std::string ruta = RutaModelos(estado);
    if (DemasiadoGrande(ruta))
        return rt::err::kOverflow;
    rt::RecordFile archivo;
    std::string registro;
    if (rt::FileStatus fallo = archivo.open(ruta, kLongitudRegistroModelo))
        return fallo->number;
    if (rt::FileStatus fallo = archivo.get(numeroModelo, registro))
        return fallo->number;
    if (NombreLibre(registro))
        registro = RegistroLibre();

    const std::string lineaPiezas = rt::midChars(registro, kColumnaPiezas, 7 * kAnchoPiezaModelo);
    std::array<Pieza, 8> lugares{};
    for (int i = 1; i <= 7; ++i) {
        const std::size_t base = kAnchoPiezaModelo * (i - 1) + 1;
        Pieza& p = lugares[i];
        p.XFinal = Lider(rt::midChars(lineaPiezas, base, 4));
        p.YFinal = Lider(rt::midChars(lineaPiezas, base + 4, 4));
        p.GiroFinal = Lider(rt::midChars(lineaPiezas, base + 8, 1));
        p.VolteoFinal = Lider(rt::midChars(lineaPiezas, base + 9, 1));
        if (!LugarValido(p))
            return rt::err::kInvalidValue;
    }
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
    {"Cuadrado", kPasoHipotenusas,
     {{0, 0, 4, 0}, {0, 0, 2, 0}, {2, 2, 3, 0}, {3, 0, 6, 0}, {1, 2, 0, 0}, {2, 1, 1, 0}, {0, 3, 0, 1, 1, 0}}},
    {"Triángulo", kPasoHipotenusas,
     {{4, 2, 0, 0}, {4, 0, 2, 0}, {2, 2, 3, 0}, {0, 3, 0, 0}, {2, 1, 6, 0}, {1, 2, 1, 0}, {3, 0, 2, 0, 0, 1}}},
    {"Casa", kPasoCatetos,
     {{0, 0, 3, 0}, {2, 0, 5, 0}, {1, 3, 0, 0, 0, 1}, {2, 2, 1, 0}, {1, 3, 7, 0}, {1, 2, 0, 0}, {2, 2, 1, 0}}},
    {"Gato", kPasoHipotenusas,
     {{1, 2, 0, 0}, {1, 4, 4, 0}, {3, 4, 3, 0}, {1, 0, 2, 0}, {2, 0, 6, 0}, {1, 1, 1, 0}, {0, 5, 0, 0}}},
    {"Barco", kPasoHipotenusas,
     {{2, 4, 4, 0}, {2, 0, 6, 0}, {2, 2, 5, 0}, {1, 4, 0, 0}, {1, 2, 6, 0}, {0, 3, 1, 0}, {1, 5, 0, 0}}},
};

}  // namespace

std::vector<ModeloTangram> ModelosIniciales(int origen)
{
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

std::string ArchivoModelosInicial(int origen)
{
    std::string archivo;
    for (const ModeloTangram& modelo : ModelosIniciales(origen))
        archivo += rt::toCp1252(EmpaquetaModelo(modelo));
    return archivo;
}

}  // namespace tanif
