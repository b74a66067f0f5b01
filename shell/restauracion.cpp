// Reading a game state back: decoding the seven lines into a local value,
// correcting the few values the game corrects, and checking every value the
// game will index or allocate with before anything of the running game
// changes.
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "runtime/convert.h"
#include "runtime/files.h"
#include "runtime/numeric.h"
#include "runtime/text1252.h"
#include "shell/formato_partida.h"
#include "shell/partida.h"

namespace tanif {
namespace {

using formato::CampoCabecera;
using formato::Lectura;

// Far above the longest state the game writes (999 pieces, the longest
// recording and four long paths), so only a file that is not a state is
// refused for its size.
constexpr std::uintmax_t kTamanoMaximoPartida = 1 << 20;

std::string Entre(long long minimo, long long maximo)
{
    return "fuera de " + std::to_string(minimo) + ".." + std::to_string(maximo);
}

// Collects the first reason to refuse the file.
class Comprobador {
public:
    void Rango(const std::string& nombre, long long valor, long long minimo, long long maximo)
    {
        if (valor < minimo || valor > maximo)
            Rechaza(nombre + " " + std::to_string(valor) + " " + Entre(minimo, maximo));
    }
    void Rechaza(const std::string& motivo)
    {
        if (motivo_.empty())
            motivo_ = motivo;
    }
    bool ok() const { return motivo_.empty(); }
    const std::string& motivo() const { return motivo_; }

private:
    std::string motivo_;
};

std::optional<int> Lider(std::string_view texto)
{
    const auto valor = rt::toInt32(rt::cint(rt::val(texto)));
    return valor ? std::optional<int>(*valor) : std::nullopt;
}

// One header field into `p`; false when a strict field holds no number.
bool LeeCampo(const std::string& cabecera, const CampoCabecera& campo, PartidaGuardada& p)
{
    const std::string texto = rt::midChars(cabecera, campo.columna, campo.ancho);
    return std::visit(
        [&](auto miembro) {
            auto& destino = p.*miembro;
            using Tipo = std::decay_t<decltype(destino)>;
            std::optional<Tipo> valor;
            if constexpr (std::is_same_v<Tipo, std::string>)
                valor = std::string(rt::trim(texto));
            else if constexpr (std::is_same_v<Tipo, bool>)
                valor = rt::toBoolean(texto);
            else if constexpr (std::is_same_v<Tipo, float>)
                valor = rt::toSingle(texto);
            else if (campo.lectura == Lectura::Lider)
                valor = Lider(texto);
            else if (auto numero = rt::toLong(texto))
                valor = static_cast<Tipo>(*numero);  // a negative colour wraps and fails its range
            if (valor)
                destino = *valor;
            return valor.has_value();
        },
        campo.miembro);
}

void Corrige(PartidaGuardada& p)
{
    if (p.FactorAtraccion < 0 || p.FactorAtraccion > 100)
        p.FactorAtraccion = 20;
    if (p.ModoTangram < 1 || p.ModoTangram > 2)
        p.ModoTangram = 1;
    if (p.TipoFondo < 1 || p.TipoFondo > 3)
        p.TipoFondo = 2;
}

int PiezasDelJuego(const PartidaGuardada& p)
{
    switch (p.JuegoActual) {
    case kPiezasMoviles: return p.PiezasPorLado * p.PiezasPorLado * PiezasPorCeldaDeForma(p.FormaPiezas);
    case kPiezasDeslizantes: return p.PiezasPorLado * p.PiezasPorLado - 1;
    default: return 7;
    }
}

long long LadoEnJuego(std::int32_t lado, int zoom)
{
    return rt::intFloor(static_cast<double>(lado) * zoom / 100.0);
}

void CompruebaCabecera(const PartidaGuardada& p, Comprobador& c)
{
    c.Rango("JuegoActual", p.JuegoActual, kPiezasMoviles, kTangram);
    if (!c.ok())
        return;
    for (auto [nombre, color] : {std::pair{"ColorFondo", p.ColorFondo}, std::pair{"ColorPiezas", p.ColorPiezas},
                                 std::pair{"ColorContraste", p.ColorContraste}})
        c.Rango(nombre, color, 0, 0xFFFFFF);
    c.Rango("PosGrabacion", p.PosGrabacion, 0, kMaxMovimientosGrabados);
    c.Rango("NumeroModelo", p.NumeroModelo, 0, 9999);
    c.Rango("ZoomImagen", p.ZoomImagen, 1, 999);
    c.Rango("FormaPiezas", p.FormaPiezas, 0, 7);
    c.Rango("SegundosJuego", p.SegundosJuego, 0, 99999999);
    c.Rango("HuecoX", p.HuecoX, 0, 9999);
    c.Rango("HuecoY", p.HuecoY, 0, 9999);
    c.Rango("AnchoImagenReal", p.AnchoImagenReal, 0, 9999);
    c.Rango("AltoImagenReal", p.AltoImagenReal, 0, 9999);
    if (!(p.Dificultad >= 0 && p.Dificultad < 100))
        c.Rechaza("Dificultad " + std::to_string(p.Dificultad) + " " + Entre(0, 99));
    if (!c.ok())
        return;
    if (p.JuegoActual == kTangram) {
        c.Rango("PiezasPorLado", p.PiezasPorLado, 0, 999);
    } else {
        c.Rango("PiezasPorLado", p.PiezasPorLado, 2, 20);
        c.Rango("ZoomImagen x AnchoImagenReal", LadoEnJuego(p.AnchoImagenReal, p.ZoomImagen), 0, kLadoMaximoImagen);
        c.Rango("ZoomImagen x AltoImagenReal", LadoEnJuego(p.AltoImagenReal, p.ZoomImagen), 0, kLadoMaximoImagen);
    }
    if (!c.ok())
        return;
    const int esperadas = PiezasDelJuego(p);
    if (p.NumPiezas != esperadas)
        c.Rechaza("NumPiezas " + std::to_string(p.NumPiezas) + " no es " + std::to_string(esperadas));
    // The letter faces have 24 letters.
    if (p.JuegoActual == kPiezasDeslizantes && p.TipoFondo == 3)
        c.Rango("NumPiezas con letras", p.NumPiezas, 1, 24);
}

// Decodes line 6 or 7 into elements 1..cuenta, after checking its length.
template <typename Registro, std::size_t N>
void LeeEntradas(const std::string& linea, int numeroLinea, int cuenta, const char* cuentaNombre,
                 const formato::CampoEntrada<Registro> (&campos)[N], std::vector<Registro>& registros,
                 Comprobador& c)
{
    const std::size_t esperada = static_cast<std::size_t>(kAnchoEntrada) * cuenta;
    if (rt::charCount(linea) != esperada) {
        c.Rechaza("la línea " + std::to_string(numeroLinea) + " tiene " + std::to_string(rt::charCount(linea)) +
                  " caracteres y no " + std::to_string(esperada) + " (" + cuentaNombre + " " +
                  std::to_string(cuenta) + ")");
        return;
    }
    registros.assign(cuenta + 1, Registro{});
    for (int i = 1; i <= cuenta; ++i)
        for (const auto& campo : campos)
            registros[i].*campo.miembro =
                Lider(rt::midChars(linea, kAnchoEntrada * (i - 1) + campo.posicion, campo.ancho)).value_or(0);
}

struct Limites {
    int giro;
    int volteo;
};

// Orientations a piece can take: quarter turns in game 21, none in game 22,
// eighth turns in the Tangram, where only the parallelogram turns over.
Limites LimitesPieza(int juego, int pieza)
{
    switch (juego) {
    case kPiezasMoviles: return {3, 0};
    case kPiezasDeslizantes: return {0, 0};
    default: return {7, pieza == 7 ? 1 : 0};
    }
}

// A place X, Y, Giro, Volteo; `sufijo` ends the field names ("Final", "Antes").
void CompruebaLugar(Comprobador& c, const std::string& nombre, const char* sufijo, int x, int y, int giro,
                    int volteo, Limites l)
{
    c.Rango(nombre + ".X" + sufijo, x, 0, 9999);
    c.Rango(nombre + ".Y" + sufijo, y, 0, 9999);
    c.Rango(nombre + ".Giro" + sufijo, giro, 0, l.giro);
    c.Rango(nombre + ".Volteo" + sufijo, volteo, 0, l.volteo);
}

void CompruebaPiezas(const PartidaGuardada& p, Comprobador& c)
{
    std::vector<bool> vista(p.NumPiezas + 1, false);
    for (int i = 1; i <= p.NumPiezas && c.ok(); ++i) {
        const Pieza& pieza = p.Piezas[i];
        const std::string nombre = "Piezas(" + std::to_string(i) + ")";
        const Limites l = LimitesPieza(p.JuegoActual, i);
        CompruebaLugar(c, nombre, "", pieza.X, pieza.Y, pieza.Giro, pieza.Volteo, l);
        CompruebaLugar(c, nombre, "Final", pieza.XFinal, pieza.YFinal, pieza.GiroFinal, pieza.VolteoFinal, l);
        const int orden = p.OrdenPiezas[i];
        c.Rango("OrdenPiezas(" + std::to_string(i) + ")", orden, 1, p.NumPiezas);
        if (c.ok() && vista[orden])
            c.Rechaza("OrdenPiezas repite la pieza " + std::to_string(orden));
        if (c.ok())
            vista[orden] = true;
    }
    for (int j = 1; j <= p.PosGrabacion && c.ok(); ++j) {
        const Movimiento& m = p.Grabacion[j];
        const std::string nombre = "Grabacion(" + std::to_string(j) + ")";
        c.Rango(nombre + ".NumPieza", m.NumPieza, 1, p.NumPiezas);
        if (!c.ok())
            break;
        const Limites l = LimitesPieza(p.JuegoActual, m.NumPieza);
        CompruebaLugar(c, nombre, "Antes", m.XAntes, m.YAntes, m.GiroAntes, m.VolteoAntes, l);
        CompruebaLugar(c, nombre, "Despues", m.XDespues, m.YDespues, m.GiroDespues, m.VolteoDespues, l);
    }
}

bool ArchivoDemasiadoGrande(const std::string& ruta)
{
    std::error_code ec;
    return std::filesystem::is_regular_file(ruta, ec) && std::filesystem::file_size(ruta, ec) > kTamanoMaximoPartida;
}

}  // namespace

// A second name for the same file costs nothing whatever its size, and stays
// the old file when the state file is replaced (the writer renames a new
// file over it); a copy is the fallback.
bool GuardaCopiaPartida(const std::string& ruta)
{
    const std::string copia = ruta + ".bak";
    ::unlink(copia.c_str());
    if (::link(ruta.c_str(), copia.c_str()) == 0)
        return true;
    return !ArchivoDemasiadoGrande(ruta) && !rt::copyFile(ruta, copia);
}

std::optional<PartidaGuardada> DecodificaPartida(const LineasPartida& lineas, std::string& motivo)
{
    PartidaGuardada p;
    p.UnidadImagen = lineas[0];
    p.CarpetaImagen = lineas[1];
    p.ArchivoImagen = lineas[2];
    p.RutaImagen = lineas[3];
    Comprobador c;
    // The writer never writes a double quote: a line holding one was cut
    // or joined wrongly.
    for (std::size_t i = 0; i < lineas.size(); ++i)
        if (lineas[i].find('"') != std::string::npos)
            c.Rechaza("la línea " + std::to_string(i + 1) + " contiene comillas");
    const std::string& cabecera = lineas[4];
    if (rt::charCount(cabecera) != kColumnasCabecera)
        c.Rechaza("la cabecera tiene " + std::to_string(rt::charCount(cabecera)) + " columnas y no " +
                  std::to_string(kColumnasCabecera));
    for (const CampoCabecera& campo : formato::kCabecera) {
        if (c.ok() && !LeeCampo(cabecera, campo, p))
            c.Rechaza(std::string(campo.nombre) + " no es un número: \"" +
                      rt::midChars(cabecera, campo.columna, campo.ancho) + "\"");
    }
    if (c.ok()) {
        Corrige(p);
        CompruebaCabecera(p, c);
    }
    if (c.ok()) {
        LeeEntradas(lineas[5], 6, p.NumPiezas, "NumPiezas", formato::kPieza, p.Piezas, c);
        p.OrdenPiezas.assign(p.NumPiezas + 1, 0);
        for (int i = 1; c.ok() && i <= p.NumPiezas; ++i)
            p.OrdenPiezas[i] = Lider(rt::midChars(lineas[5], kAnchoEntrada * (i - 1) + formato::kPosicionOrden,
                                                  formato::kAnchoOrden)).value_or(0);
    }
    if (c.ok())
        LeeEntradas(lineas[6], 7, p.PosGrabacion, "PosGrabacion", formato::kMovimiento, p.Grabacion, c);
    if (c.ok())
        CompruebaPiezas(p, c);
    motivo = c.motivo();
    if (!c.ok())
        return std::nullopt;
    return p;
}

LecturaPartida LeePartida(const std::string& ruta)
{
    LecturaPartida r;
    if (ArchivoDemasiadoGrande(ruta)) {
        r.resultado = ResultadoLectura::Danada;
        r.motivo = "el archivo es demasiado grande para ser una partida";
        return r;
    }
    rt::InputFile archivo;
    if (rt::FileStatus fallo = archivo.open(ruta)) {
        r.resultado = ResultadoLectura::NoAbre;
        r.error = fallo->number;
        return r;
    }
    r.resultado = ResultadoLectura::Danada;
    for (std::size_t i = 0; i < r.lineas.size(); ++i) {
        if (archivo.readItem(r.lineas[i])) {
            r.motivo = "el archivo acaba antes de la línea " + std::to_string(i + 1);
            return r;
        }
    }
    if (std::optional<PartidaGuardada> partida = DecodificaPartida(r.lineas, r.motivo)) {
        r.partida = std::move(*partida);
        r.resultado = ResultadoLectura::Leida;
    }
    return r;
}

std::string TextoErrorApertura(const std::string& ruta, int error)
{
    if (error == rt::err::kFileNotFound)
        return "No se encuentra el archivo de inicialización " + ruta +
               ". Se ha  procedido  a  crearlo automáticamente  con  los  valores establecidos por defecto.";
    return "CID ERROR " + std::to_string(error);
}

std::string TextoPartidaDanada(const std::string& ruta, const std::string& motivo, bool copia)
{
    std::string texto = "No se puede cargar la partida del archivo " + ruta + " porque está dañado:  " + motivo + ".";
    if (copia)
        texto += "  Se ha guardado una copia en " + ruta + ".bak .";
    return texto;
}

LecturaPartida CargaArchivoPartida(EstadoShell& estado, const std::string& ruta)
{
    estado.ErrorArchivo = 0;
    LecturaPartida r = LeePartida(ruta);
    if (r.resultado == ResultadoLectura::NoAbre) {
        estado.ErrorArchivo = r.error;
        if (r.error != rt::err::kOverflow)
            Avisa(estado, kTituloCargaDatos, TextoErrorApertura(ruta, r.error), 3, 1);
    } else if (r.resultado == ResultadoLectura::Danada) {
        const bool copia = GuardaCopiaPartida(ruta);
        Avisa(estado, kTituloCargaDatos, TextoPartidaDanada(ruta, r.motivo, copia), 4, 1);
    }
    return r;
}

void AplicaLectura(EstadoShell& estado, const LecturaPartida& lectura)
{
    AplicaPartida(lectura.partida);
    formato::GuardaLineas(estado, lectura.lineas);
}

}  // namespace tanif
