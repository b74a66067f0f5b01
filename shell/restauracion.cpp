// Reading a game state back: decoding the seven lines into a local value,
// correcting the few values the game corrects, and checking every value the
// game will index or allocate with before anything of the running game
// changes.
#include "shell/restauracion.h"

#include <cmath>
#include <string_view>

#include "engine/geometria.h"
#include "platform/raster/decoding.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "platform/runtime/numeric.h"
#include "platform/runtime/text1252.h"
#include "shell/formato_partida.h"
#include "shell/modelos.h"
#include "shell/partida.h"

namespace tanif {
namespace {

using formato::CampoCabecera;
using formato::Lectura;

// Far above the longest state the game writes (999 pieces, the longest
// recording and four long paths), so only a file that is not a state is
// refused for its size.
constexpr std::size_t kTamanoMaximoPartida = 1 << 20;
// Lines 1 to 4: the picture's drive, folder, file name and path.
constexpr std::size_t kLineasImagen = 4;

// How far left of or above the table a piece's box can lie: the keep-inside
// rule and the ordering leave at least half of a piece in view, so a box
// never reaches out by its longest side. For moving pieces that is below the
// sum of the cell's sides (the margins of tabbed shapes are a fifth of a
// side); in the Tangram below the large triangle's hypotenuse.
constexpr int kFueraMaximoTangram = 177;

std::string Entre(long long minimo, long long maximo) {
    return "fuera de " + std::to_string(minimo) + ".." + std::to_string(maximo);
}

// Collects the first reason to refuse the file.
class Comprobador {
public:
    void Rango(const std::string& nombre, long long valor, long long minimo, long long maximo) {
        if (valor < minimo || valor > maximo)
            Rechaza(nombre + " " + std::to_string(valor) + " " + Entre(minimo, maximo));
    }
    // The same for the field `nombre` + `campo` + `sufijo`, its name put
    // together only for a refusal: a restored game checks thousands of
    // fields, nearly always in range.
    void Rango(const std::string& nombre, std::string_view campo, const char* sufijo, long long valor, long long minimo,
               long long maximo) {
        if (valor < minimo || valor > maximo) Rango(nombre + std::string(campo) + sufijo, valor, minimo, maximo);
    }
    void Rechaza(const std::string& motivo) {
        if (motivo_.empty()) motivo_ = motivo;
    }
    bool ok() const { return motivo_.empty(); }
    const std::string& motivo() const { return motivo_; }

private:
    std::string motivo_;
};

std::optional<int> Lider(std::string_view texto) {
    const auto valor = rt::toInt32(rt::cint(rt::val(texto)));
    return valor ? std::optional<int>(*valor) : std::nullopt;
}

// One header field into `p`; false when a strict field holds no number.
bool LeeCampo(const std::string& cabecera, const CampoCabecera& campo, PartidaGuardada& p) {
    const std::string texto = rt::midChars(cabecera, campo.columna, campo.ancho);
    return std::visit(
        [&](auto miembro) {
            auto& destino = p.*miembro;
            using Tipo = std::decay_t<decltype(destino)>;
            std::optional<Tipo> valor;
            if constexpr (std::is_same_v<Tipo, std::string>) valor = std::string(rt::trim(texto));
            else if constexpr (std::is_same_v<Tipo, bool>) valor = rt::toBoolean(texto);
            else if constexpr (std::is_same_v<Tipo, float>) valor = rt::toSingle(texto);
            else if (campo.lectura == Lectura::Lider) valor = Lider(texto);
            else if (auto numero = rt::toLong(texto))
                valor = static_cast<Tipo>(*numero);  // a negative colour wraps and fails its range
            if (valor) destino = *valor;
            return valor.has_value();
        },
        campo.miembro);
}

void Corrige(PartidaGuardada& p) {
    if (p.FactorAtraccion < 0 || p.FactorAtraccion > 100) p.FactorAtraccion = 20;
    if (!EsModoTangram(p.ModoTangram)) p.ModoTangram = int(ModoTangram::Diseno);
    if (p.TipoFondo < 1 || p.TipoFondo > 3) p.TipoFondo = 2;
}

long long LadoEnJuego(std::int32_t lado, int zoom) { return rt::intFloor(static_cast<double>(lado) * zoom / 100.0); }

void CompruebaCabecera(const PartidaGuardada& p, Comprobador& c) {
    if (!BuscaReglas(p.JuegoActual))
        c.Rechaza("JuegoActual " + std::to_string(p.JuegoActual) + " " +
                  Entre(Juegos().front().Juego, Juegos().back().Juego));
    if (!c.ok()) return;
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
    c.Rango("AnchoImagenReal", p.AnchoImagenReal, 0, raster::kMaxPictureSide);
    c.Rango("AltoImagenReal", p.AltoImagenReal, 0, raster::kMaxPictureSide);
    if (!(p.Dificultad >= 0 && p.Dificultad < 100))
        c.Rechaza("Dificultad " + std::to_string(p.Dificultad) + " " + Entre(0, 99));
    if (!c.ok()) return;
    const long long ancho = LadoEnJuego(p.AnchoImagenReal, p.ZoomImagen);
    const long long alto = LadoEnJuego(p.AltoImagenReal, p.ZoomImagen);
    const ReglasJuego& reglas = ReglasDe(p.JuegoActual);
    c.Rango("PiezasPorLado", p.PiezasPorLado, reglas.LadoMinimo, LadoMaximo(reglas, p.FormaPiezas));
    if (reglas.UsaImagen) {
        // Any size a picture can have at play size will do: the sliding
        // tiles stretch theirs onto the board, read no larger than the
        // screen, and a moving-pieces picture outside its limits is not
        // damage but a picture to choose again, which the loader tells once
        // it has read it.
        c.Rango("ZoomImagen x AnchoImagenReal", ancho, 0, raster::kMaxPictureSide);
        c.Rango("ZoomImagen x AltoImagenReal", alto, 0, raster::kMaxPictureSide);
    }
    if (!c.ok()) return;
    const int esperadas = PiezasDelJuego(p.JuegoActual, p.PiezasPorLado, p.FormaPiezas);
    if (p.NumPiezas != esperadas)
        c.Rechaza("NumPiezas " + std::to_string(p.NumPiezas) + " no es " + std::to_string(esperadas));
    // The letter faces have 24 letters.
    if (reglas.FondoElegible && p.TipoFondo == 3) c.Rango("NumPiezas con letras", p.NumPiezas, 1, 24);
}

// Decodes line 6 or 7 into elements 1..cuenta, after checking its length.
template <typename Registro, std::size_t N>
void LeeEntradas(const rt::ColumnReader& linea, int numeroLinea, int cuenta, const char* cuentaNombre,
                 const formato::CampoEntrada<Registro> (&campos)[N], std::vector<Registro>& registros, Comprobador& c) {
    const std::size_t esperada = static_cast<std::size_t>(kAnchoEntrada) * cuenta;
    if (linea.charCount() != esperada) {
        c.Rechaza("la línea " + std::to_string(numeroLinea) + " tiene " + std::to_string(linea.charCount()) +
                  " caracteres y no " + std::to_string(esperada) + " (" + cuentaNombre + " " + std::to_string(cuenta) +
                  ")");
        return;
    }
    registros.assign(cuenta + 1, Registro{});
    for (int i = 1; i <= cuenta; ++i)
        for (const auto& campo : campos)
            registros[i].*campo.miembro =
                Lider(linea.mid(kAnchoEntrada * (i - 1) + campo.posicion, campo.ancho)).value_or(0);
}

struct Limites {
    int giro;
    int volteo;
};

// Orientations a piece can take: quarter turns in game 21, none in game 22,
// eighth turns in the Tangram, where only the parallelogram turns over.
Limites LimitesPieza(const ReglasJuego& reglas, int pieza) {
    return {reglas.GiroMaximo, reglas.PiezaVolteable != 0 && pieza == reglas.PiezaVolteable ? 1 : 0};
}

struct Lugar {
    int x, y;
    bool operator==(const Lugar&) const = default;
};

std::string Texto(Lugar l) { return "(" + std::to_string(l.x) + ", " + std::to_string(l.y) + ")"; }

// The grid the saved places follow, measured from the saved state: its
// origin and cell size, and how far off the table a piece's box may hang.
struct Rejilla {
    const PartidaGuardada& p;
    const ReglasJuego& reglas;
    Lugar origen{0, 0};
    int ancho = 1, alto = 1;
    int fuera = 0;

    // Cell k (0-based, row by row).
    Lugar Celda(int k) const { return {origen.x + k % p.PiezasPorLado * ancho, origen.y + k / p.PiezasPorLado * alto}; }
    // The 0-based cell at `l`, or -1.
    int NumeroCelda(Lugar l) const {
        const int dx = l.x - origen.x, dy = l.y - origen.y;
        if (dx < 0 || dy < 0 || dx % ancho != 0 || dy % alto != 0) return -1;
        const int columna = dx / ancho, fila = dy / alto;
        return columna < p.PiezasPorLado && fila < p.PiezasPorLado ? fila * p.PiezasPorLado + columna : -1;
    }
};

// How a game gives its pieces their places, as the saved places are checked
// against it.
struct Colocacion {
    // Measures the grid from the saved state, refusing one without size.
    void (*Mide)(Rejilla& r, Comprobador& c);
    // Checks where piece i's solution lies.
    void (*CompruebaFinal)(const Rejilla& r, Comprobador& c, int i);
    // Checks a place a piece can be at; `sufijo` ends the field names
    // ("Antes", "Despues").
    void (*CompruebaLugar)(const Rejilla& r, Comprobador& c, const std::string& nombre, const char* sufijo, Lugar l);
    // A piece's solution keeps a turn (else its place is never turned).
    bool FinalGirado;
    // Checks that the pieces and the hole fill the grid once; none: pieces
    // may lie over each other.
    void (*CompruebaOcupacion)(const Rejilla& r, Comprobador& c);
};

// A solution that is a figure on the table: each place anywhere on it, and
// a piece anywhere its box lies partly on the table.
void MideMesa(Rejilla& r, Comprobador&) { r.fuera = kFueraMaximoTangram; }

void FinalEnFigura(const Rejilla& r, Comprobador& c, int i) {
    const Pieza& pieza = r.p.Piezas[i];
    const std::string nombre = "Piezas(" + std::to_string(i) + ")";
    c.Rango(nombre + ".XFinal", pieza.XFinal, 0, kFinalMaximoTangram);
    c.Rango(nombre + ".YFinal", pieza.YFinal, 0, kFinalMaximoTangram);
}

void LugarEnMesa(const Rejilla& r, Comprobador& c, const std::string& nombre, const char* sufijo, Lugar l) {
    c.Rango(nombre, ".X", sufijo, l.x, std::max(-r.fuera + 1, kCoordenadaMinima), kCoordenadaMaxima);
    c.Rango(nombre, ".Y", sufijo, l.y, std::max(-r.fuera + 1, kCoordenadaMinima), kCoordenadaMaxima);
}

// Pieces cut from the cells of a picture: each piece's place is its cell,
// and a piece lies anywhere its box lies partly on the table.
void MideCasillas(Rejilla& r, Comprobador& c) {
    const PartidaGuardada& p = r.p;
    const auto casilla =
        CalculaCasillaMoviles(p.AnchoImagenReal, p.AltoImagenReal, p.ZoomImagen, p.PiezasPorLado, p.FormaPiezas);
    if (!casilla || casilla->ancho < 1 || casilla->alto < 1) {
        c.Rechaza("las casillas del puzzle no tienen tamaño");
        return;
    }
    r.ancho = casilla->ancho;
    r.alto = casilla->alto;
    r.fuera = r.ancho + r.alto;
}

void FinalEnSuCasilla(const Rejilla& r, Comprobador& c, int i) {
    const Pieza& pieza = r.p.Piezas[i];
    const Lugar final{pieza.XFinal, pieza.YFinal};
    const Lugar suyo = r.Celda((i - 1) / PiezasPorCelda(r.reglas, r.p.FormaPiezas));
    if (final != suyo)
        c.Rechaza("Piezas(" + std::to_string(i) + ") tiene su sitio en " + Texto(final) + " y no en su casilla " +
                  Texto(suyo));
}

// Tiles on a board: every place is a cell of it. The board's origin and
// cell side depend on the screen it was laid out on: they are taken from the
// first tiles' homes, and every other place must follow them.
void MideTablero(Rejilla& r, Comprobador& c) {
    const PartidaGuardada& p = r.p;
    r.origen = {p.Piezas[1].XFinal, p.Piezas[1].YFinal};
    r.ancho = r.alto = p.Piezas[2].XFinal - r.origen.x;
    if (r.ancho < 1) {
        r.ancho = r.alto = 1;
        c.Rechaza("las casillas del tablero no tienen tamaño");
        return;
    }
    c.Rango("Piezas(1).XFinal", r.origen.x, 0, 9999 - r.ancho * p.PiezasPorLado);
    c.Rango("Piezas(1).YFinal", r.origen.y, 0, 9999 - r.alto * p.PiezasPorLado);
}

void LugarEnCasilla(const Rejilla& r, Comprobador& c, const std::string& nombre, const char* sufijo, Lugar l) {
    if (r.NumeroCelda(l) < 0)
        c.Rechaza(nombre + ".X" + sufijo + ", Y" + sufijo + " " + Texto(l) + " no es una casilla del tablero");
}

// The tiles and the hole fill every cell of the board once.
void CompruebaTablero(const Rejilla& r, Comprobador& c) {
    const PartidaGuardada& p = r.p;
    std::vector<bool> ocupada(static_cast<std::size_t>(p.NumPiezas) + 1, false);
    auto ocupa = [&](const std::string& quien, Lugar l) {
        const int celda = r.NumeroCelda(l);
        if (celda < 0) return c.Rechaza(quien + " en " + Texto(l) + " no es una casilla del tablero");
        if (ocupada[static_cast<std::size_t>(celda)])
            return c.Rechaza(quien + " en " + Texto(l) + " ocupa una casilla ocupada");
        ocupada[static_cast<std::size_t>(celda)] = true;
    };
    for (int i = 1; i <= p.NumPiezas && c.ok(); ++i)
        ocupa("Piezas(" + std::to_string(i) + ")", {p.Piezas[i].X, p.Piezas[i].Y});
    if (c.ok()) ocupa("El hueco", {p.HuecoX, p.HuecoY});
}

// A figure's silhouette, a sliding board's cells, or the picture's cells.
const Colocacion& ColocacionDe(const ReglasJuego& reglas) {
    static constexpr Colocacion kFigura{MideMesa, FinalEnFigura, LugarEnMesa, true, nullptr};
    static constexpr Colocacion kTablero{MideTablero, FinalEnSuCasilla, LugarEnCasilla, false, CompruebaTablero};
    static constexpr Colocacion kCasillas{MideCasillas, FinalEnSuCasilla, LugarEnMesa, false, nullptr};
    if (reglas.SolucionEnSilueta) return kFigura;
    return reglas.MueveEnRejilla ? kTablero : kCasillas;
}

void CompruebaGiros(Comprobador& c, const std::string& nombre, const char* sufijo, int giro, int volteo, Limites l) {
    c.Rango(nombre, ".Giro", sufijo, giro, 0, l.giro);
    c.Rango(nombre, ".Volteo", sufijo, volteo, 0, l.volteo);
}

void CompruebaPiezas(const PartidaGuardada& p, Comprobador& c) {
    const ReglasJuego& reglas = ReglasDe(p.JuegoActual);
    const Colocacion& colocacion = ColocacionDe(reglas);
    std::vector<bool> vista(p.NumPiezas + 1, false);
    for (int i = 1; i <= p.NumPiezas && c.ok(); ++i) {
        const Pieza& pieza = p.Piezas[i];
        const std::string nombre = "Piezas(" + std::to_string(i) + ")";
        const Limites l = LimitesPieza(reglas, i);
        CompruebaGiros(c, nombre, "", pieza.Giro, pieza.Volteo, l);
        CompruebaGiros(c, nombre, "Final", pieza.GiroFinal, pieza.VolteoFinal,
                       colocacion.FinalGirado ? l : Limites{0, 0});
        const int orden = p.OrdenPiezas[i];
        c.Rango("OrdenPiezas(" + std::to_string(i) + ")", orden, 1, p.NumPiezas);
        if (c.ok() && vista[orden]) c.Rechaza("OrdenPiezas repite la pieza " + std::to_string(orden));
        if (c.ok()) vista[orden] = true;
    }
    if (!c.ok()) return;
    Rejilla rejilla{.p = p, .reglas = reglas};
    colocacion.Mide(rejilla, c);
    for (int i = 1; i <= p.NumPiezas && c.ok(); ++i) {
        colocacion.CompruebaFinal(rejilla, c, i);
        colocacion.CompruebaLugar(rejilla, c, "Piezas(" + std::to_string(i) + ")", "", {p.Piezas[i].X, p.Piezas[i].Y});
    }
    if (c.ok() && colocacion.CompruebaOcupacion) colocacion.CompruebaOcupacion(rejilla, c);
    for (int j = 1; j <= p.PosGrabacion && c.ok(); ++j) {
        const Movimiento& m = p.Grabacion[j];
        const std::string nombre = "Grabacion(" + std::to_string(j) + ")";
        c.Rango(nombre + ".NumPieza", m.NumPieza, 1, p.NumPiezas);
        if (!c.ok()) break;
        const Limites l = LimitesPieza(reglas, m.NumPieza);
        CompruebaGiros(c, nombre, "Antes", m.GiroAntes, m.VolteoAntes, l);
        CompruebaGiros(c, nombre, "Despues", m.GiroDespues, m.VolteoDespues, l);
        colocacion.CompruebaLugar(rejilla, c, nombre, "Antes", {m.XAntes, m.YAntes});
        colocacion.CompruebaLugar(rejilla, c, nombre, "Despues", {m.XDespues, m.YDespues});
    }
}

// Checks the header of `p`, whose fields are decoded, and reads and checks
// lines 6 and 7 into it.
void CompruebaResto(const LineasPartida& lineas, PartidaGuardada& p, Comprobador& c) {
    CompruebaCabecera(p, c);
    if (c.ok()) {
        // Lines 6 and 7 hold thousands of fields: each is read where it
        // lies without counting the line's characters again.
        const rt::ColumnReader piezas(lineas[5]);
        LeeEntradas(piezas, 6, p.NumPiezas, "NumPiezas", formato::kPieza, p.Piezas, c);
        p.OrdenPiezas.assign(p.NumPiezas + 1, 0);
        for (int i = 1; c.ok() && i <= p.NumPiezas; ++i)
            p.OrdenPiezas[i] =
                Lider(piezas.mid(kAnchoEntrada * (i - 1) + formato::kPosicionOrden, formato::kAnchoOrden)).value_or(0);
    }
    if (c.ok())
        LeeEntradas(rt::ColumnReader(lineas[6]), 7, p.PosGrabacion, "PosGrabacion", formato::kMovimiento, p.Grabacion,
                    c);
    if (c.ok()) CompruebaPiezas(p, c);
}

}  // namespace

std::optional<PartidaGuardada> DecodificaPartida(const LineasPartida& lineas, std::string& motivo) {
    PartidaGuardada p;
    p.UnidadImagen = lineas[0];
    RutasImagen imagen = LeeRutasImagen(lineas[1], lineas[2], lineas[3]);
    p.CarpetaImagen = std::move(imagen.carpeta);
    p.ArchivoImagen = std::move(imagen.archivo);
    p.RutaImagen = std::move(imagen.ruta);
    Comprobador c;
    // The writer never writes a double quote, a line break or a NUL: a line
    // holding one was cut or joined wrongly, and could not be saved again.
    for (std::size_t i = 0; i < lineas.size(); ++i)
        if (!rt::fitsQuotedItem(lineas[i]))
            c.Rechaza("la línea " + std::to_string(i + 1) + " contiene comillas, saltos de línea o nulos");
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
        const LadosImagen leidos{p.AnchoImagenReal, p.AltoImagenReal};
        const LadosImagen lados = LadosDeImagen(leidos, p.RutaImagen);
        p.AnchoImagenReal = lados.ancho, p.AltoImagenReal = lados.alto;
        Corrige(p);
        const PartidaGuardada cabecera = p;
        CompruebaResto(lineas, p, c);
        // The picture's cells follow its own size, which a picture kept
        // divided tells only from its file: one that is gone or unreadable
        // may be any size kept as these sides, and the game reads whole at
        // the first its pieces fit. The loader then asks for a picture.
        if (!c.ok() && lados == leidos) {
            for (const LadosImagen& propios : LadosSinMedir(leidos, p.RutaImagen)) {
                PartidaGuardada otra = cabecera;
                otra.AnchoImagenReal = propios.ancho, otra.AltoImagenReal = propios.alto;
                Comprobador comprobador;
                CompruebaResto(lineas, otra, comprobador);
                if (comprobador.ok()) {
                    p = std::move(otra);
                    c = comprobador;
                    break;
                }
            }
        }
    }
    motivo = c.motivo();
    if (!c.ok()) return std::nullopt;
    return p;
}

LecturaPartida LeePartida(const std::string& ruta) {
    LecturaPartida r;
    rt::InputFile archivo;
    if (rt::FileStatus fallo = archivo.open(ruta, kTamanoMaximoPartida)) {
        if (fallo->number == rt::err::kTooLarge) {
            r.resultado = ResultadoLectura::Danada;
            r.motivo = "el archivo es demasiado grande para ser una partida";
            return r;
        }
        r.resultado = ResultadoLectura::NoAbre;
        r.error = fallo->number;
        return r;
    }
    r.resultado = ResultadoLectura::Danada;
    for (std::size_t i = 0; i < r.lineas.size(); ++i) {
        // A picture line may keep a name by its bytes, the five Windows-1252
        // leaves unassigned among them (LineaDeRuta): they are kept too.
        std::string bytes;
        rt::FileStatus fallo = i < kLineasImagen ? archivo.readItemBytes(bytes) : archivo.readItem(r.lineas[i]);
        if (!fallo && i < kLineasImagen) r.lineas[i] = rt::fromCp1252Exact(bytes);
        if (fallo) {
            r.motivo = fallo->number == rt::err::kInputPastEnd
                           ? "el archivo acaba antes de la línea " + std::to_string(i + 1)
                           : "la línea " + std::to_string(i + 1) +
                                 " no es un texto entre comillas, sin saltos de línea, seguido del "
                                 "final de la línea";
            return r;
        }
    }
    if (std::optional<PartidaGuardada> partida = DecodificaPartida(r.lineas, r.motivo)) {
        r.partida = std::move(*partida);
        r.resultado = ResultadoLectura::Leida;
    }
    return r;
}

std::string TextoErrorApertura(const std::string& ruta, int error, bool creado, const std::string& copia) {
    if (error == rt::err::kFileNotFound) {
        const std::string texto = "No se encuentra el archivo de inicialización " + ruta + ".";
        return creado ? texto +
                            " Se ha  procedido  a  crearlo automáticamente  con  los  valores "
                            "establecidos por "
                            "defecto."
                      : texto;
    }
    std::string texto = "CID ERROR " + std::to_string(error);
    if (!copia.empty()) texto += " .  Se ha guardado una copia en " + copia + " .";
    return texto;
}

std::string TextoPartidaDanada(const std::string& ruta, const std::string& motivo, const std::string& copia) {
    std::string texto = "No se puede cargar la partida del archivo " + ruta + " porque está dañado:  " + motivo + ".";
    if (!copia.empty()) texto += "  Se ha guardado una copia en " + copia + " .";
    return texto;
}

LecturaPartida CargaArchivoPartida(EstadoShell& estado, const std::string& ruta, bool avisaNoEncontrado) {
    estado.ErrorArchivo = 0;
    LecturaPartida r = LeePartida(ruta);
    if (r.resultado == ResultadoLectura::NoAbre) {
        estado.ErrorArchivo = r.error;
        if (r.error == rt::err::kFileNotFound) {
            if (avisaNoEncontrado) Avisa(estado, kTituloCargaDatos, TextoErrorApertura(ruta, r.error), 3, 1);
        } else if (r.error != rt::err::kOverflow) {
            // The file is there but cannot be read: it is kept before
            // anything can replace it.
            const std::string copia = r.error != rt::err::kPathNotFound ? GuardaCopiaPartida(ruta) : std::string();
            Avisa(estado, kTituloCargaDatos, TextoErrorApertura(ruta, r.error, false, copia), 3, 1);
        }
    } else if (r.resultado == ResultadoLectura::Danada) {
        const std::string copia = GuardaCopiaPartida(ruta);
        Avisa(estado, kTituloCargaDatos, TextoPartidaDanada(ruta, r.motivo, copia), 4, 1);
    }
    return r;
}

void AplicaLectura(EstadoShell& estado, const LecturaPartida& lectura) {
    AplicaPartida(lectura.partida);
    formato::GuardaLineas(estado, lectura.lineas);
}

}  // namespace tanif
