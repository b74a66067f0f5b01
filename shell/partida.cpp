// Building the seven lines of a game state and writing them, a copy kept of
// a state file before other content replaces it, and the picture a state's
// lines name.
#include "shell/partida.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>

#include "engine/reglas.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"
#include "platform/runtime/format.h"
#include "platform/runtime/text1252.h"
#include "shell/formato_partida.h"
#include "shell/modelos.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

using formato::CampoCabecera;

// The name of a field in a message: the header field's own name, an element
// of a vector ("OrdenPiezas(3)") or a member of one ("Piezas(3).X"). Put
// together only for a value that does not fit, not for every field of the
// thousands a game has.
struct NombreCampo {
    const char* nombre;
    int indice = 0;  // 0: not an element
    const char* miembro = nullptr;

    std::string Texto() const {
        if (indice == 0) return nombre;
        std::string texto = std::string(nombre) + "(" + std::to_string(indice) + ")";
        return miembro ? texto + "." + miembro : texto;
    }
};

// Writes the fields of a line, remembering the first one that does not fit.
class Escritor {
public:
    explicit Escritor(std::size_t longitud) : linea_(std::string(longitud, ' ')) {}

    // A value of `ancho` digits; with `negativo`, a negative one as a minus
    // sign and ancho - 1 digits.
    void Numero(const NombreCampo& nombre, std::size_t columna, int ancho, long long valor, bool negativo = false) {
        long long limite = 1;
        for (int i = 0; i < ancho; ++i) limite *= 10;
        const long long minimo = negativo ? -(limite / 10 - 1) : 0;
        if (valor < minimo || valor >= limite)
            return Falla(nombre, "no cabe en " + std::to_string(ancho) + " columnas (" + std::to_string(valor) + ")");
        const std::string texto = valor < 0 ? "-" + Cifras(-valor, ancho - 1) : Cifras(valor, ancho);
        linea_.overwriteAt(columna, texto, ancho);
    }

    void Booleano(std::size_t columna, bool valor) { linea_.overwriteAt(columna, rt::format(valor, "0"), 2); }

    void Texto(const NombreCampo& nombre, std::size_t columna, int ancho, const std::string& valor) {
        if (!linea_.overwriteAt(columna, valor, ancho))
            Falla(nombre, "tiene más de " + std::to_string(ancho) + " caracteres");
    }

    void Decimal(const NombreCampo& nombre, std::size_t columna, int ancho, float valor) {
        const std::string texto = rt::format(static_cast<double>(valor), "00.0000");
        if (!(valor >= 0) || static_cast<int>(texto.size()) != ancho)
            return Falla(nombre, "no cabe en el formato 00.0000");
        linea_.overwriteAt(columna, texto, ancho);
    }

    void Falla(const NombreCampo& nombre, const std::string& porque) {
        if (motivo_.empty()) motivo_ = nombre.Texto() + " " + porque;
    }

    const std::string& linea() const { return linea_.line(); }
    const std::string& motivo() const { return motivo_; }

private:
    // The digits of 0 <= valor < 10^ancho, zeros in front, as a pattern of
    // `ancho` zeros formats them: a start writes the game it read back,
    // thousands of numbers with a full recorder.
    static std::string Cifras(long long valor, int ancho) {
        std::string texto(static_cast<std::size_t>(ancho), '0');
        for (std::size_t i = texto.size(); i-- > 0 && valor > 0; valor /= 10)
            texto[i] = static_cast<char>('0' + valor % 10);
        return texto;
    }

    // Lines 6 and 7 hold thousands of fields: each is written where it
    // belongs without counting the line's characters again.
    rt::ColumnWriter linea_;
    std::string motivo_;
};

void EscribeCampo(Escritor& escritor, const CampoCabecera& campo, const PartidaGuardada& partida) {
    std::visit(
        [&](auto miembro) {
            const auto& valor = partida.*miembro;
            using Tipo = std::decay_t<decltype(valor)>;
            if constexpr (std::is_same_v<Tipo, std::string>)
                escritor.Texto({campo.nombre}, campo.columna, campo.ancho, valor);
            else if constexpr (std::is_same_v<Tipo, bool>) escritor.Booleano(campo.columna, valor);
            else if constexpr (std::is_same_v<Tipo, float>)
                escritor.Decimal({campo.nombre}, campo.columna, campo.ancho, valor);
            else escritor.Numero({campo.nombre}, campo.columna, campo.ancho, valor);
        },
        campo.miembro);
}

// Lines 6 and 7: one 23-character entry per element 1..cuenta.
template <typename Registro, std::size_t N>
void EscribeEntradas(Escritor& escritor, const char* vector, const std::vector<Registro>& registros, int cuenta,
                     const formato::CampoEntrada<Registro> (&campos)[N]) {
    for (int i = 1; i <= cuenta; ++i) {
        const std::size_t base = static_cast<std::size_t>(kAnchoEntrada) * (i - 1);
        for (const auto& campo : campos)
            escritor.Numero({vector, i, campo.nombre}, base + campo.posicion, campo.ancho, registros[i].*campo.miembro,
                            campo.coordenada);
    }
}

}  // namespace

void formato::GuardaLineas(EstadoShell& estado, const LineasPartida& lineas) {
    estado.LineaUnidad = lineas[0];
    estado.LineaCarpeta = lineas[1];
    estado.LineaArchivo = lineas[2];
    estado.LineaRuta = lineas[3];
    estado.LineaCabecera = lineas[4];
    estado.LineaPiezas = lineas[5];
    estado.LineaMovimientos = lineas[6];
}

int PiezasPorCelda(const ReglasJuego& reglas, int forma) {
    return reglas.UsaFormas ? FormaDe(forma).PiezasPorCelda : 1;
}

int PiezasDelJuego(int juego, int lado, int forma) {
    const ReglasJuego& reglas = ReglasDe(juego);
    if (reglas.PiezasFijas > 0) return reglas.PiezasFijas;
    return lado * lado * PiezasPorCelda(reglas, forma) - reglas.CeldasVacias;
}

int LadoMaximo(const ReglasJuego& reglas, int forma) {
    return reglas.UsaFormas ? std::min(reglas.LadoMaximo, FormaDe(forma).LadoMaximo) : reglas.LadoMaximo;
}

LadosImagen LadosEnArchivo(LadosImagen lados) {
    const std::int32_t mayor = std::max(lados.ancho, lados.alto);
    if (mayor <= kLadoRealMaximo) return lados;
    const std::int32_t divisor = (mayor + kLadoRealMaximo - 1) / kLadoRealMaximo;
    return {lados.ancho / divisor, lados.alto / divisor};
}

namespace {

// Divided sides are at least half of 10000 on the longer side: a smaller
// picture is never measured again.
bool PuedenSerDivididos(LadosImagen lados) { return std::max(lados.ancho, lados.alto) >= (kLadoRealMaximo + 1) / 2; }

}  // namespace

LadosImagen LadosDeImagen(LadosImagen leidos, const std::string& ruta) {
    if (!PuedenSerDivididos(leidos)) return leidos;
    const std::optional<QSize> tamano = raster::pictureSize(ruta);
    if (!tamano) return leidos;
    const LadosImagen propios{tamano->width(), tamano->height()};
    return propios != leidos && LadosEnArchivo(propios) == leidos ? propios : leidos;
}

std::vector<LadosImagen> LadosSinMedir(LadosImagen leidos, const std::string& ruta) {
    std::vector<LadosImagen> lados;
    if (!PuedenSerDivididos(leidos) || raster::pictureSize(ruta)) return lados;
    // A side divided by d, rounding down, was d times it plus less than d.
    const int divisorMaximo = (raster::kMaxPictureSide + kLadoRealMaximo - 1) / kLadoRealMaximo;
    for (int d = 2; d <= divisorMaximo; ++d)
        for (int restoAncho = 0; restoAncho < d; ++restoAncho)
            for (int restoAlto = 0; restoAlto < d; ++restoAlto) {
                const LadosImagen propios{leidos.ancho * d + restoAncho, leidos.alto * d + restoAlto};
                if (std::max(propios.ancho, propios.alto) <= raster::kMaxPictureSide &&
                    LadosEnArchivo(propios) == leidos)
                    lados.push_back(propios);
            }
    return lados;
}

PartidaGuardada CapturaPartida() {
    PartidaGuardada p;
    p.UnidadImagen = juego.UnidadImagen;
    p.CarpetaImagen = juego.CarpetaImagen;
    p.ArchivoImagen = juego.ArchivoImagen;
    p.RutaImagen = juego.RutaImagen;
    p.NombreJugador = juego.NombreJugador;
    p.ColorFondo = juego.ColorFondo;
    p.ColorPiezas = juego.ColorPiezas;
    p.ColorContraste = juego.ColorContraste;
    p.MostrarMuestra = juego.MostrarMuestra;
    p.PosGrabacion = grabadora.PosGrabacion;
    p.NumeroModelo = juego.NumeroModelo;
    p.ZoomImagen = juego.ZoomImagen;
    p.PiezasPorLado = juego.PiezasPorLado;
    p.FormaPiezas = juego.FormaPiezas;
    p.NumPiezas = geometria.NumPiezas;
    p.SegundosJuego = progreso.SegundosJuego;
    p.PuzzleResuelto = progreso.PuzzleResuelto;
    p.PasaraHistorico = progreso.PasaraHistorico;
    p.ModoTangram = int(juego.ModoTangram);
    p.TipoFondo = juego.TipoFondo;
    p.HuecoX = geometria.HuecoX;
    p.HuecoY = geometria.HuecoY;
    p.AnchoImagenReal = geometria.AnchoImagenReal;
    p.AltoImagenReal = geometria.AltoImagenReal;
    p.JuegoActual = juego.JuegoActual;
    p.FactorAtraccion = juego.FactorAtraccion;
    p.GiroPiezas = juego.GiroPiezas;
    p.BordePiezas = juego.BordePiezas;
    p.AtraccionPiezas = juego.AtraccionPiezas;
    p.NombreModelo = juego.NombreModelo;
    p.Dificultad = progreso.Dificultad;
    p.Piezas = puzzle.Piezas;
    p.OrdenPiezas = puzzle.OrdenPiezas;
    p.Grabacion = grabadora.Grabacion;
    return p;
}

void AplicaPartida(const PartidaGuardada& p) {
    juego.UnidadImagen = p.UnidadImagen;
    juego.CarpetaImagen = p.CarpetaImagen;
    juego.ArchivoImagen = p.ArchivoImagen;
    juego.RutaImagen = p.RutaImagen;
    juego.NombreJugador = p.NombreJugador;
    juego.ColorFondo = p.ColorFondo;
    juego.ColorPiezas = p.ColorPiezas;
    juego.ColorContraste = p.ColorContraste;
    juego.MostrarMuestra = p.MostrarMuestra;
    juego.NumeroModelo = p.NumeroModelo;
    juego.ZoomImagen = p.ZoomImagen;
    juego.PiezasPorLado = p.PiezasPorLado;
    juego.FormaPiezas = p.FormaPiezas;
    geometria.NumPiezas = p.NumPiezas;
    progreso.SegundosJuego = p.SegundosJuego;
    progreso.PuzzleResuelto = p.PuzzleResuelto;
    progreso.PasaraHistorico = p.PasaraHistorico;
    juego.ModoTangram = static_cast<ModoTangram>(p.ModoTangram);
    juego.TipoFondo = p.TipoFondo;
    geometria.HuecoX = p.HuecoX;
    geometria.HuecoY = p.HuecoY;
    geometria.AnchoImagenReal = p.AnchoImagenReal;
    geometria.AltoImagenReal = p.AltoImagenReal;
    juego.JuegoActual = p.JuegoActual;
    juego.FactorAtraccion = p.FactorAtraccion;
    juego.GiroPiezas = p.GiroPiezas;
    juego.BordePiezas = p.BordePiezas;
    juego.AtraccionPiezas = p.AtraccionPiezas;
    juego.NombreModelo = p.NombreModelo;
    progreso.Dificultad = p.Dificultad;
    puzzle.Piezas = p.Piezas;
    puzzle.OrdenPiezas = p.OrdenPiezas;
    grabadora.Grabacion = p.Grabacion;
    grabadora.PosGrabacion = p.PosGrabacion;
    // Moves past the recorder's position are not kept in the file.
    grabadora.PosFinGrabacion = p.PosGrabacion;
}

std::string LineaDeRuta(const std::string& ruta) { return rt::isUtf8(ruta) ? ruta : rt::fromCp1252Exact(ruta); }

bool RutaCabeEnPartida(const std::string& ruta) {
    if (!rt::fitsQuotedItem(ruta)) return false;
    return !rt::isUtf8(ruta) || rt::fromCp1252Exact(rt::toCp1252(ruta)) == ruta;
}

std::string ImagenNoGuardable(const RutasImagen& imagen) {
    for (const std::string* ruta : {&imagen.carpeta, &imagen.archivo, &imagen.ruta})
        if (!RutaCabeEnPartida(*ruta))
            return "el nombre del archivo o de su carpeta lleva comillas, saltos de línea o letras que la partida no "
                   "puede guardar";
    if (LeeRutasImagen(LineaDeRuta(imagen.carpeta), LineaDeRuta(imagen.archivo), LineaDeRuta(imagen.ruta)) != imagen)
        return "la partida guardaría su nombre como el de otro archivo o carpeta que también existe";
    return {};
}

std::optional<LineasPartida> EmpaquetaPartida(const PartidaGuardada& partida, std::string& motivo) {
    motivo.clear();
    const PartidaGuardada& p = partida;
    // A picture path must come back as the same path; a name only has to
    // come back as a name. The folder only says where the personalization
    // window starts looking: one the file cannot hold (the program folder's
    // own name may hold a quote) is kept as no folder, and the window starts
    // in the program folder, rather than the whole game being lost.
    for (const std::string* ruta : {&p.UnidadImagen, &p.ArchivoImagen, &p.RutaImagen}) {
        if (!RutaCabeEnPartida(*ruta)) {
            motivo = "la ruta de la imagen tiene caracteres que no se pueden guardar: " + *ruta;
            return std::nullopt;
        }
    }
    for (const std::string* texto : {&p.NombreJugador, &p.NombreModelo}) {
        if (!rt::fitsQuotedItem(*texto)) {
            motivo = "un texto contiene comillas o un salto de línea: " + *texto;
            return std::nullopt;
        }
    }
    if (p.NumPiezas < 0 || static_cast<int>(p.Piezas.size()) <= p.NumPiezas ||
        static_cast<int>(p.OrdenPiezas.size()) <= p.NumPiezas) {
        motivo = "faltan piezas para NumPiezas " + std::to_string(p.NumPiezas);
        return std::nullopt;
    }
    if (p.PosGrabacion < 0 || p.PosGrabacion > kMaxMovimientosGrabados ||
        static_cast<int>(p.Grabacion.size()) <= p.PosGrabacion) {
        motivo = "la grabación no puede guardar " + std::to_string(p.PosGrabacion) + " movimientos";
        return std::nullopt;
    }
    // The reader takes the solution places of a figure only where a model
    // can put them; a state it would refuse is never written.
    if (ReglasDe(p.JuegoActual).SolucionEnSilueta) {
        for (int i = 1; i <= p.NumPiezas; ++i) {
            const Pieza& pieza = p.Piezas[std::size_t(i)];
            if (std::min(pieza.XFinal, pieza.YFinal) < 0 ||
                std::max(pieza.XFinal, pieza.YFinal) > kFinalMaximoTangram) {
                motivo = "Piezas(" + std::to_string(i) + ") tiene su sitio en (" + std::to_string(pieza.XFinal) + ", " +
                         std::to_string(pieza.YFinal) + "), fuera de 0.." + std::to_string(kFinalMaximoTangram);
                return std::nullopt;
            }
        }
    }

    // A picture too large for the sides' four digits is kept divided; its
    // file gives its own size back (LadosDeImagen).
    const LadosImagen enArchivo = LadosEnArchivo({p.AnchoImagenReal, p.AltoImagenReal});
    std::optional<PartidaGuardada> dividida;
    if (enArchivo != LadosImagen{p.AnchoImagenReal, p.AltoImagenReal}) {
        dividida = p;
        dividida->AnchoImagenReal = enArchivo.ancho;
        dividida->AltoImagenReal = enArchivo.alto;
    }
    Escritor cabecera(kColumnasCabecera);
    for (const CampoCabecera& campo : formato::kCabecera) EscribeCampo(cabecera, campo, dividida ? *dividida : p);

    Escritor piezas(static_cast<std::size_t>(kAnchoEntrada) * p.NumPiezas);
    EscribeEntradas(piezas, "Piezas", p.Piezas, p.NumPiezas, formato::kPieza);
    for (int i = 1; i <= p.NumPiezas; ++i)
        piezas.Numero({"OrdenPiezas", i}, kAnchoEntrada * (i - 1) + formato::kPosicionOrden, formato::kAnchoOrden,
                      p.OrdenPiezas[i]);

    Escritor movimientos(static_cast<std::size_t>(kAnchoEntrada) * p.PosGrabacion);
    EscribeEntradas(movimientos, "Grabacion", p.Grabacion, p.PosGrabacion, formato::kMovimiento);

    for (const Escritor* escritor : {&cabecera, &piezas, &movimientos}) {
        if (!escritor->motivo().empty()) {
            motivo = escritor->motivo();
            return std::nullopt;
        }
    }
    return LineasPartida{LineaDeRuta(p.UnidadImagen),
                         RutaCabeEnPartida(p.CarpetaImagen) ? LineaDeRuta(p.CarpetaImagen) : std::string(),
                         LineaDeRuta(p.ArchivoImagen),
                         LineaDeRuta(p.RutaImagen),
                         cabecera.linea(),
                         piezas.linea(),
                         movimientos.linea()};
}

namespace {

// Writes `partida` to `ruta`, whole or not at all; with `guardaLineas`
// (the running game) its seven lines are kept in `estado`. A state file this run has not written yet is kept as
// ".bak" first when the new content differs from what it holds (or it
// cannot be read): the player's game is never lost to a default or a
// repaired one. When no copy can be made the file stays as it is and the
// player is told.
bool Escribe(EstadoShell& estado, const PartidaGuardada& partida, const std::string& ruta, bool archivoEstado,
             bool guardaLineas) {
    std::string motivo;
    const std::optional<LineasPartida> lineas = EmpaquetaPartida(partida, motivo);
    if (!lineas) {
        Avisa(estado, "Error al guardar la partida",
              "No se puede guardar la partida en " + ruta + " :  " + motivo + ".", 4, 1);
        return false;
    }
    if (guardaLineas) formato::GuardaLineas(estado, *lineas);
    const std::vector<std::string> valores(lineas->begin(), lineas->end());
    if (archivoEstado && !estado.EstadosEscritos.count(ruta)) {
        std::string nuevo, viejo;
        for (const std::string& valor : valores) nuevo += rt::quotedLine(valor);
        const rt::FileStatus lectura = rt::readFileBytes(ruta, viejo, nuevo.size());
        if (!lectura && viejo == nuevo) {
            estado.EstadosEscritos.insert(ruta);
            return true;
        }
        if ((!lectura || lectura->number != rt::err::kFileNotFound) && GuardaCopiaPartida(ruta).empty()) {
            Avisa(estado, "Error al guardar la partida",
                  "No se puede guardar la partida en " + ruta +
                      " :  no se ha podido hacer una copia del archivo que había, así que se deja como estaba.",
                  4, 1);
            return false;
        }
    }
    if (rt::writeQuotedFile(ruta, valores)) return false;
    if (archivoEstado) estado.EstadosEscritos.insert(ruta);
    return true;
}

}  // namespace

bool GuardaPartida(EstadoShell& estado, const std::string& ruta) {
    return Escribe(estado, CapturaPartida(), ruta, false, true);
}

bool GuardaPartidaJuego(EstadoShell& estado) {
    if (Reglas().NecesitaImagen && !estado.ImagenValida) return false;
    return Escribe(estado, CapturaPartida(), RutaArchivo(estado.CarpetaPrograma, ArchivoEstado(juego.JuegoActual)),
                   true, true);
}

bool GuardaPartidaJuego(EstadoShell& estado, const PartidaGuardada& partida) {
    return Escribe(estado, partida, RutaArchivo(estado.CarpetaPrograma, ArchivoEstado(partida.JuegoActual)), true,
                   false);
}

namespace {

// Whether `copia` already keeps the file `original` describes: a second name
// of it, or the same bytes.
bool YaGuardado(const std::string& ruta, const struct stat& original, const std::string& copia) {
    struct stat st {};
    if (::lstat(copia.c_str(), &st) != 0) return false;
    if (st.st_dev == original.st_dev && st.st_ino == original.st_ino) return true;
    if (!S_ISREG(st.st_mode) || !S_ISREG(original.st_mode) || st.st_size != original.st_size) return false;
    std::string a, b;
    const auto tamano = static_cast<std::size_t>(original.st_size);
    return !rt::readFileBytes(ruta, a, tamano) && !rt::readFileBytes(copia, b, tamano) && a == b;
}

// A picture file as the loader finds it, whatever the case of its name.
bool HayImagen(const std::string& ruta) {
    const std::filesystem::path p(ruta);
    std::error_code error;
    if (!p.has_parent_path() || p.filename().empty()) return std::filesystem::is_regular_file(p, error);
    return std::filesystem::is_regular_file(rt::resolveNoCase(p.parent_path(), p.filename().string()), error);
}

bool HayCarpeta(const std::string& carpeta) {
    std::error_code error;
    return std::filesystem::is_directory(carpeta, error);
}

// A picture line's text, or the bytes it keeps a name by when only those
// name something. Bytes that are UTF-8 were written as text.
template <typename Existe>
std::string LeeRuta(const std::string& linea, Existe existe) {
    std::string bytes = rt::toCp1252(linea);
    if (bytes == linea || rt::isUtf8(bytes) || existe(linea) || !existe(bytes)) return linea;
    return bytes;
}

// The copy of a file GuardaCopiaPartida keeps, and whether this call made
// it (false: a name that already kept the file).
struct CopiaPartida {
    std::string ruta;
    bool hecha = false;
};

// A second name for the same file costs nothing whatever its size, needs no
// permission to read it, and stays the old file when the state file is
// replaced (the writer renames a new file over it); a copy is the fallback.
// An older copy is never replaced: the first free name of the numbered ones
// takes the new one.
CopiaPartida HazCopiaPartida(const std::string& ruta) {
    struct stat original {};
    if (::lstat(ruta.c_str(), &original) != 0) return {};
    for (int n = 0; n < kCopiasPartida; ++n) {
        const std::string copia = ruta + ".bak" + (n > 0 ? std::to_string(n) : std::string());
        struct stat st {};
        if (::lstat(copia.c_str(), &st) == 0) {
            if (YaGuardado(ruta, original, copia)) return {copia, false};
            continue;
        }
        if (errno != ENOENT) return {};
        if (::link(ruta.c_str(), copia.c_str()) == 0) return {copia, true};
        const rt::FileStatus fallo = rt::copyFileIfAbsent(ruta, copia);
        if (!fallo) return {copia, true};
        if (fallo->number != rt::err::kFileAlreadyExists) return {};
    }
    return {};
}

}  // namespace

std::string GuardaCopiaPartida(const std::string& ruta) { return HazCopiaPartida(ruta).ruta; }

// A second name first, then the first name removed: a rename that can
// never land on a file already there, whatever the file system.
std::string ApartaArchivoPartida(const std::string& ruta) {
    const CopiaPartida copia = HazCopiaPartida(ruta);
    if (copia.ruta.empty()) return {};
    if (::unlink(ruta.c_str()) == 0 || errno == ENOENT) return copia.ruta;
    // The file stays where it was; the copy made only to move it goes.
    if (copia.hecha) ::unlink(copia.ruta.c_str());
    return {};
}

RutasImagen LeeRutasImagen(const std::string& carpeta, const std::string& archivo, const std::string& ruta) {
    RutasImagen r;
    r.ruta = LeeRuta(ruta, HayImagen);
    r.carpeta = LeeRuta(carpeta, HayCarpeta);
    r.archivo = LeeRuta(archivo, [&](const std::string& nombre) {
        return !nombre.empty() && HayImagen((std::filesystem::path(r.carpeta) / nombre).string());
    });
    return r;
}

}  // namespace tanif
