#include "shell/carga.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <numeric>
#include <optional>

#include "engine/apariencia.h"
#include "engine/cronometro.h"
#include "engine/deslizantes.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/grabadora.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/tangram_preparacion.h"
#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/files.h"
#include "platform/runtime/text1252.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

constexpr const char* kSinImagen = " ";  // RutaImagen of a game without a picture

bool IgualSinMayusculas(const std::string& a, const std::string& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The picture file of a game, found whatever the case of its name.
std::string RutaImagenEnDisco(const std::string& ruta) {
    const std::filesystem::path p(ruta);
    if (!p.has_parent_path() || p.filename().empty()) return ruta;
    return rt::resolveNoCase(p.parent_path(), p.filename().string()).string();
}

// How a game read whole was put on the table.
enum class Restauracion {
    Hecha,
    SinImagen,  // its picture cannot be loaded: nothing changed
    Detenida,   // a stop request made its picture's read give up: nothing changed
};

// The picture a game read from `partida` needs, loaded; empty when it has
// none. The whole picture is stretched to play size, or onto the sliding
// board, so a huge one is decoded straight at that size, or at the largest
// the screen shows.
Restauracion CargaImagenDePartida(const PartidaGuardada& partida, std::optional<raster::Picture>& imagen) {
    imagen.reset();
    const ReglasJuego& reglas = ReglasDe(partida.JuegoActual);
    if (!reglas.UsaImagen || partida.RutaImagen == kSinImagen) return Restauracion::Hecha;
    const TamanoImagen mayor = MayorTamanoMostrado();
    // A moving-pieces picture outside its limits is refused once it has
    // been read: it is read no larger than the limits allow.
    const QSize tamanoJuego = reglas.ImagenAEscala
                                  ? QSize(int(partida.AnchoImagenReal * std::int64_t(partida.ZoomImagen) / 100),
                                          int(partida.AltoImagenReal * std::int64_t(partida.ZoomImagen) / 100))
                                        .boundedTo(QSize(kAnchoImagenMaximo, kAltoImagenMaximo))
                                  : QSize(mayor.ancho, mayor.alto);
    auto leida = raster::loadPicture(RutaImagenEnDisco(partida.RutaImagen), tamanoJuego);
    if (leida.error == raster::LoadError::Stopped) return Restauracion::Detenida;
    if (!leida) return Restauracion::SinImagen;
    imagen = std::move(leida.picture);
    return Restauracion::Hecha;
}

constexpr const char* kTituloImagenNoValida = "Imagen no válida";
constexpr int kAyudaImagen = 2115;

// A moving-pieces game whose picture cannot be played waits for another,
// which the player chooses in the personalization window; the table is not
// built.
void PideOtraImagen() {
    Mesa& m = mesa();
    m.Pic_FonTamModi.resize(kAnchoImagenMinimo, kAltoImagenMinimo);
    m.Pic_FonTamModi.clearPicture();
    m.Pic_FonTamModi.pictureFromImage();
    juego.ZoomImagen = 100;
    shell.ImagenValida = false;
    m.AbrePersonalizacion();
}

void ImagenNoValida(int ancho, int alto) {
    Sonido(ModoSonido::HastaElFinal, Son::Aviso);
    Avisa(shell, kTituloImagenNoValida, TextoImagenNoValida(ancho, alto), 6, 1, kAyudaImagen);
    PideOtraImagen();
}

// A moving-pieces game read whole from its state file whose picture cannot
// be loaded (gone, on a drive not mounted, unreadable) is no lost game: as
// with a picture outside the limits, the game is taken as read, the player
// is warned and told which picture, and chooses another in the
// personalization window. The state file stays as it is, with no copy,
// until a new game replaces it, so the game comes back whole once its
// picture is there again.
void ImagenNoCargada(const LecturaPartida& lectura, const std::string& ruta) {
    AplicaLectura(shell, lectura);
    CalculaColoresDerivados();
    CalculaGeometriaPuzzle();
    Sonido(ModoSonido::HastaElFinal, Son::Aviso);
    Avisa(shell, kTituloImagenNoValida, TextoImagenNoCargada(lectura.partida.RutaImagen, ruta), 5, 1, kAyudaImagen);
    PideOtraImagen();
}

// The table of a game without pictures: the model's silhouette in solve
// mode, else empty.
void RestauraSinImagen() {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    juego.MostrarMuestra = false;
    juego.ZoomImagen = 100;
    m.Pic_FonTamModi.resize(g.AnchoPuzzle + 2 * g.OrigenX, g.AltoPuzzle + 2 * g.OrigenY);
    m.Pic_FonTamModi.clearPicture();
    if (ResolviendoModelo()) DibujaModeloTangram(m.Pic_FonTamModi);
    m.Pic_FonTamModi.pictureFromImage();
    shell.ImagenValida = true;
    PreparaJuego(false);
    if (!shell.CambioAspecto) DibujaTodasPiezas(1);
}

// A moving-pieces or sliding table around the restored pieces, from the
// picture at play size.
void RestauraConImagen(std::optional<raster::Picture> imagen) {
    Mesa& m = mesa();
    m.Pic_FonTamModi.clearPicture();
    m.Pic_FonTamReal.clearPicture();
    // The size the picture takes at play size, judged before a surface of
    // that size is made: one outside the limits is refused and never drawn.
    const Geometria& g = geometria;
    const int ancho = int(g.AnchoImagenReal * std::int64_t(juego.ZoomImagen) / 100) + g.OrigenX;
    const int alto = int(g.AltoImagenReal * std::int64_t(juego.ZoomImagen) / 100) + g.OrigenY;
    if (Reglas().ImagenAEscala && !ImagenDentroDeLimites(ancho, alto)) {
        ImagenNoValida(ancho, alto);
        return;
    }
    if (imagen) m.Pic_FonTamReal.setPicture(std::move(*imagen));
    imagen.reset();
    ImagenATamanoJuego();
    m.Pic_FonTamReal.clearPicture();
    shell.ImagenValida = true;
    PreparaJuego(false);
    if (!shell.CambioAspecto) DibujaTodasPiezas(0);
}

// A sliding board's origin and cells follow the screen it is laid out on:
// every saved place (each tile's, its home's, the hole's and the
// recorder's) moves to the same cell of this screen's board. The saved
// board is measured as the reader checked it: tile 1's home is its first
// cell, tile 2's the next.
bool TableroAPantalla() {
    auto& piezas = puzzle.Piezas;
    if (geometria.NumPiezas < 2 || piezas.size() < 3) return false;
    const int x0 = piezas[1].XFinal, y0 = piezas[1].YFinal, paso = piezas[2].XFinal - x0;
    const Geometria& g = geometria;
    if (paso < 1 || (x0 == g.OrigenX && y0 == g.OrigenY && paso == g.AnchoCasilla && paso == g.AltoCasilla))
        return false;
    const auto lleva = [&](int& x, int& y) {
        const int columna = (x - x0) / paso, fila = (y - y0) / paso;
        x = g.OrigenX + columna * g.AnchoCasilla;
        y = g.OrigenY + fila * g.AltoCasilla;
    };
    for (std::size_t i = 1; i < piezas.size(); ++i) {
        lleva(piezas[i].X, piezas[i].Y);
        lleva(piezas[i].XFinal, piezas[i].YFinal);
    }
    lleva(geometria.HuecoX, geometria.HuecoY);
    for (std::size_t j = 1; j < grabadora.Grabacion.size() && int(j) <= grabadora.PosGrabacion; ++j) {
        Movimiento& m = grabadora.Grabacion[j];
        lleva(m.XAntes, m.YAntes);
        lleva(m.XDespues, m.YDespues);
    }
    return true;
}

// The Tangram's table is the screen, without scroll bars: a piece whose
// middle lies beyond this screen's bottom or right edge (the button panel's
// left beside it), as a game kept on a larger screen leaves it, comes in
// whole. Its recorded places are brought in by the same rule, so the
// recorder goes on from where the piece lies. A place the game's own
// keep-in-view rule left is never beyond those edges, and stays.
bool PiezasAPantalla() {
    const Geometria& g = geometria;
    const raster::Surface& panel = mesa().Pic_Botonera;
    bool movida = false;
    const auto dentro = [&](int pieza, int& x, int& y, int giro, int volteo) {
        const CajaPieza caja = CalculaCajaPieza(pieza, giro, volteo);
        const int x0 = x, y0 = y;
        if (y + caja.alto / 2 > g.AltoPantalla) y = std::max(0, g.AltoPantalla - caja.alto);
        const int derecho = y + caja.alto / 2 < panel.top() + panel.height() ? panel.left() : g.AnchoPantalla;
        if (x + caja.ancho / 2 > derecho) x = std::max(0, derecho - caja.ancho);
        movida = movida || x != x0 || y != y0;
    };
    auto& piezas = puzzle.Piezas;
    for (std::size_t i = 1; i < piezas.size(); ++i)
        dentro(int(i), piezas[i].X, piezas[i].Y, piezas[i].Giro, piezas[i].Volteo);
    for (std::size_t j = 1; j < grabadora.Grabacion.size() && int(j) <= grabadora.PosGrabacion; ++j) {
        Movimiento& m = grabadora.Grabacion[j];
        dentro(m.NumPieza, m.XAntes, m.YAntes, m.GiroAntes, m.VolteoAntes);
        dentro(m.NumPieza, m.XDespues, m.YDespues, m.GiroDespues, m.VolteoDespues);
    }
    return movida;
}

// A game kept on a screen of another size comes back whole on this one.
// Returns whether a place moved.
bool PartidaAPantalla() {
    if (Reglas().MueveEnRejilla) return TableroAPantalla();
    return Reglas().SolucionEnSilueta && PiezasAPantalla();
}

// A sliding board that cannot be solved is shuffled into one that can. The
// state file it was read from, which the shuffled board will replace, is
// kept first, and the message names the copy.
void ReparaTableroSinSolucion(const std::string& archivoEstado) {
    if (!Reglas().MueveEnRejilla || TieneSolucion()) return;
    std::string texto =
        "Este puzzle no tiene solución con la configuración de piezas actual.  Se va  a  barajar "
        "automáticamente para  que  pueda tener solución.";
    const std::string copia = archivoEstado.empty() ? std::string() : GuardaCopiaPartida(archivoEstado);
    if (!copia.empty()) texto += "  Se ha guardado una copia en " + copia + " .";
    // A long folder name takes more lines of the box.
    const int lineas = copia.empty() ? 3 : std::clamp(int(rt::charCount(texto) + 49) / 50, 4, 8);
    Avisa(shell, "Configuración sin solución", texto, lineas, 1, 3020);
    DesordenaDeslizantes();
    if (!shell.CambioAspecto) DibujaTodasPiezas(0);
}

// A game that read well but whose picture is gone. A state file is kept
// beside itself before the default game replaces it; a named puzzle stays
// as it is.
void AvisaImagenPerdida(const std::string& ruta, const std::string& imagen, bool archivoEstado) {
    std::string texto = "No se puede cargar la imagen " + imagen + " de la partida guardada en " + ruta + ".";
    if (archivoEstado) {
        if (const std::string copia = GuardaCopiaPartida(ruta); !copia.empty())
            texto += "  Se ha guardado una copia en " + copia + " .";
        texto += Reglas().NecesitaImagen ? "  Hay que elegir otra imagen para empezar una partida nueva."
                                         : "  Se empieza una partida nueva.";
    }
    Avisa(shell, kTituloCargaDatos, texto, 4, 1);
}

// A game read from `ruta` that is of another kind than the running one
// makes the game that kind, and that kind's own state file is then replaced
// by it: at once after a named puzzle, when the game is saved after a state
// file that held another kind's game. The player's game of that kind in it
// is kept first, whether or not this run wrote the file, and the player is
// told where. A file holding the very game read loses nothing; when no copy
// can be made, the save refuses to replace the file and says so.
//
// A state file holding another kind's game was misfiled: once that game can
// go to its own kind's file, the misfiled file is moved out of the way
// (`aparta`) and the player told its new name, so that the next choice of
// the kind it is named for finds that kind's game or its default, and not
// this one over again. A named puzzle is never moved; nor is a file that is
// still the only place of the game read (its own kind's file cannot be
// kept), and one that cannot be moved stays as it was.
void GuardaEstadoDeOtroJuego(const std::string& ruta, const LecturaPartida& lectura, bool aparta = true) {
    const int otro = lectura.partida.JuegoActual;
    if (otro == juego.JuegoActual) return;
    const std::string suyo = RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(otro));
    std::string leido, actual;
    for (const std::string& linea : lectura.lineas) leido += rt::quotedLine(linea);
    const rt::FileStatus lecturaSuyo = rt::readFileBytes(suyo, actual, leido.size());
    std::string copia;
    if (!lecturaSuyo && actual == leido) {
        shell.EstadosEscritos.insert(suyo);
    } else if (!lecturaSuyo || lecturaSuyo->number != rt::err::kFileNotFound) {
        copia = GuardaCopiaPartida(suyo);
        if (copia.empty()) {
            shell.EstadosEscritos.erase(suyo);
            return;
        }
        shell.EstadosEscritos.insert(suyo);
    }
    const int deArchivo = JuegoDeArchivoEstado(ruta);
    const std::string apartado =
        aparta && deArchivo != 0 && deArchivo != otro ? ApartaArchivoPartida(ruta) : std::string();
    if (copia.empty() && apartado.empty()) return;
    std::string texto = "La partida guardada en " + ruta + " es de otro juego, " + std::string(ReglasDe(otro).Nombre) +
                        ", y se sigue con ella.";
    if (!copia.empty()) texto += "  La que había de ese juego en " + suyo + " se ha guardado en " + copia + " .";
    if (!apartado.empty()) texto += "  El archivo " + ruta + " se ha renombrado como " + apartado + " .";
    // Three paths may take more than eight lines: the count follows the
    // text, so the box is laid out for all of it.
    Avisa(shell, "Partida de otro juego", texto, std::clamp(int(rt::charCount(texto) + 49) / 50, 4, 12), 1);
}

// Puts a game read whole on the table (RestauraPartida); a game read from
// the file `ruta` (a state file or a named puzzle) that is of another kind
// keeps that kind's state file first, once its picture is loaded.
Restauracion RestauraLeida(const LecturaPartida& lectura, const std::string& archivoEstado, const std::string& ruta);

// Whether a game read from a state file is a moving-pieces game kept before
// its picture was chosen.
bool EsperaImagen(const PartidaGuardada& partida) {
    return ReglasDe(partida.JuegoActual).NecesitaImagen && partida.RutaImagen == kSinImagen;
}

// The default moving-pieces game as it is kept while it waits for its
// picture: its settings, the blank picture of the smallest size and each
// piece on its own cell, so that it reads back as a game. Built aside: the
// running game stays exactly as the personalization window expects a game
// without a picture.
PartidaGuardada PartidaEsperandoImagen() {
    PartidaGuardada p = CapturaPartida();
    p.ArchivoImagen.clear();
    p.RutaImagen = kSinImagen;
    p.AnchoImagenReal = kAnchoImagenMinimo;
    p.AltoImagenReal = kAltoImagenMinimo;
    p.PosGrabacion = 0;
    p.Grabacion.assign(1, Movimiento{});
    p.Dificultad = 0;
    const int n = p.NumPiezas, lado = p.PiezasPorLado;
    const int porCelda = PiezasPorCelda(ReglasDe(p.JuegoActual), p.FormaPiezas);
    const auto casilla = CalculaCasillaMoviles(p.AnchoImagenReal, p.AltoImagenReal, p.ZoomImagen, lado, p.FormaPiezas);
    p.Piezas.assign(std::size_t(n) + 1, Pieza{});
    p.OrdenPiezas.resize(std::size_t(n) + 1);
    std::iota(p.OrdenPiezas.begin(), p.OrdenPiezas.end(), 0);
    for (int i = 1; i <= n && casilla && lado > 0; ++i) {
        const int celda = (i - 1) / porCelda;
        Pieza& pieza = p.Piezas[std::size_t(i)];
        pieza.X = pieza.XFinal = celda % lado * casilla->ancho;
        pieza.Y = pieza.YFinal = celda / lado * casilla->alto;
    }
    return p;
}

// The default game of the current kind, written to its state file before
// the player is told that the file was missing (`avisa`) and before any
// window opens, so that a start cut short anywhere comes back to it. A game
// that needs a picture is kept waiting for one and asks for it in the
// personalization window; when the picture folder holds no picture the
// player is told first where pictures go. The others are built and
// shuffled.
void JuegoPorDefecto(const std::string& ruta, bool avisa) {
    EstableceValoresDefecto();
    const auto avisaCreado = [&](bool escrita) {
        if (avisa) Avisa(shell, kTituloCargaDatos, TextoErrorApertura(ruta, rt::err::kFileNotFound, escrita), 3, 1);
    };
    if (!Reglas().NecesitaImagen) {
        // Tiles with numbers and the Tangram's figures need no picture: the
        // default game is whole, and the personalization window has nothing
        // to ask for before it lets the player go.
        shell.ImagenValida = true;
        PreparaJuego(true);
        DibujaTodasPiezas(1);
        avisaCreado(GuardaPartidaJuego(shell));
        return;
    }
    juego.UnidadImagen = std::string(kUnidadImagen);
    juego.CarpetaImagen = shell.CarpetaImagenes;
    avisaCreado(GuardaPartidaJuego(shell, PartidaEsperandoImagen()));
    Mesa& m = mesa();
    m.Pic_FonTamModi.resize(kAnchoImagenMinimo, kAltoImagenMinimo);
    m.Pic_FonTamModi.pictureFromImage();
    shell.ImagenValida = false;
    if (!HayImagenes(shell.CarpetaImagenes))
        Avisa(shell, "Imágenes no encontradas", TextoSinImagenes(shell.CarpetaImagenes), 4, 1);
    m.AbrePersonalizacion();
    // The game the window built, if it did; a window left without a picture
    // leaves the game waiting for one.
    GuardaPartidaJuego(shell);
}

}  // namespace

TamanoImagen MayorTamanoMostrado() {
    return {std::max(kAnchoImagenMaximo, geometria.AnchoPantalla), std::max(kAltoImagenMaximo, geometria.AltoPantalla)};
}

std::string TextoSinImagenes(const std::string& carpeta) {
    return "No hay ninguna imagen para el puzzle de piezas móviles en la carpeta " + carpeta +
           " .  Copie en ella imágenes (.bmp, .rle, .wmf, .emf o .jpg) de entre 320 x 240 y 1.024 "
           "x "
           "768 pixels, o elija una imagen de otra carpeta en la ventana de personalización.";
}

bool HayImagenes(const std::string& carpeta) {
    // The kinds of file the personalization window lists.
    static const char* const kExtensiones[] = {".bmp", ".rle", ".wmf", ".emf", ".jpg"};
    std::error_code error;
    for (std::filesystem::directory_iterator it(carpeta, error), fin; !error && it != fin; it.increment(error)) {
        const std::string extension = it->path().extension().string();
        std::error_code e;
        if (it->is_regular_file(e) && std::any_of(std::begin(kExtensiones), std::end(kExtensiones),
                                                  [&](const char* x) { return IgualSinMayusculas(extension, x); }))
            return true;
    }
    return false;
}

bool ImagenDentroDeLimites(int ancho, int alto) {
    return ancho >= kAnchoImagenMinimo && ancho <= kAnchoImagenMaximo && alto >= kAltoImagenMinimo &&
           alto <= kAltoImagenMaximo;
}

std::string TextoImagenNoValida(int ancho, int alto) {
    const std::string fin = "\r\n";
    return "El  tamaño  de  la  imagen   que   está  intentando  cargar" + fin + "( " + std::to_string(ancho) + " x " +
           std::to_string(alto) + " pixels )  no está dentro de los límites permitidos:" + fin + fin +
           "                 Entre  320  y  1.024  pixels de ancho" + fin +
           "                 Entre  240  y  768  pixels de alto";
}

std::string TextoImagenNoCargada(const std::string& imagen, const std::string& ruta) {
    return "No se puede cargar la imagen " + imagen + " de la partida guardada en " + ruta +
           " .  La partida se queda como está, para seguirla cuando la imagen vuelva a su sitio.  Para empezar "
           "un puzzle nuevo, seleccione otra imagen.";
}

void ImagenATamanoJuego() {
    Mesa& m = mesa();
    const Geometria& g = geometria;
    const raster::Surface& real = m.Pic_FonTamReal;
    int ancho = int(g.AnchoImagenReal * std::int64_t(juego.ZoomImagen) / 100);
    int alto = int(g.AltoImagenReal * std::int64_t(juego.ZoomImagen) / 100);
    // Built larger than it was decoded, a photograph would only be enlarged
    // here to be shrunk onto the board again, at hundreds of megabytes.
    if (!Reglas().ImagenAEscala && real.hasPicture()) {
        ancho = std::min(ancho, real.scaleWidth());
        alto = std::min(alto, real.scaleHeight());
    }
    raster::Surface& modi = m.Pic_FonTamModi;
    modi.resize(ancho + g.OrigenX, alto + g.OrigenY);
    modi.clearPicture();
    raster::stretchBlt(modi, g.OrigenX, g.OrigenY, modi.scaleWidth() - g.OrigenX, modi.scaleHeight() - g.OrigenY, real,
                       0, 0, real.scaleWidth(), real.scaleHeight(), raster::SRCCOPY);
    modi.pictureFromImage();
}

void EstableceValoresDefecto() {
    juego.NombreJugador = "MiNombre";
    juego.ColorFondo = 0x800000;
    juego.ColorPiezas = 0x8000;
    juego.ColorContraste = 0xFFFFFF;
    CalculaColoresDerivados();
    juego.MostrarMuestra = Reglas().MuestraInicial;
    juego.NumeroModelo = 1;
    juego.ZoomImagen = 100;
    juego.PiezasPorLado = 5;
    juego.FormaPiezas = 0;
    geometria.NumPiezas = PiezasDelJuego(juego.JuegoActual, juego.PiezasPorLado, juego.FormaPiezas);
    ReiniciaPartida();
    progreso.PasaraHistorico = false;
    juego.ModoTangram = ModoTangram::Diseno;
    juego.TipoFondo = 2;
    juego.FactorAtraccion = 20;
    juego.GiroPiezas = juego.BordePiezas = juego.AtraccionPiezas = true;
}

bool RestauraPartida(const LecturaPartida& lectura, const std::string& archivoEstado) {
    return RestauraLeida(lectura, archivoEstado, {}) == Restauracion::Hecha;
}

namespace {

Restauracion RestauraLeida(const LecturaPartida& lectura, const std::string& archivoEstado, const std::string& ruta) {
    std::optional<raster::Picture> imagen;
    if (const Restauracion cargada = CargaImagenDePartida(lectura.partida, imagen); cargada != Restauracion::Hecha)
        return cargada;
    if (!ruta.empty()) GuardaEstadoDeOtroJuego(ruta, lectura);
    AplicaLectura(shell, lectura);
    CalculaColoresDerivados();
    CalculaGeometriaPuzzle();
    // The same game brought to this screen replaces its own state file with
    // no copy beside it: nothing of the game is lost, and the player was
    // told of no copy.
    if (PartidaAPantalla() && JuegoDeArchivoEstado(archivoEstado) == juego.JuegoActual)
        shell.EstadosEscritos.insert(archivoEstado);
    if (shell.RecargandoPartida) return Restauracion::Hecha;
    if (!Reglas().UsaImagen) RestauraSinImagen();
    else RestauraConImagen(std::move(imagen));
    ReparaTableroSinSolucion(archivoEstado);
    return Restauracion::Hecha;
}

}  // namespace

bool CargaPartidaJuego(const std::string& Ruta) {
    const bool archivoEstado = EsArchivoEstado(Ruta);
    // A missing state file is said to be created only once it has been
    // written: the default game tells it.
    const LecturaPartida lectura = CargaArchivoPartida(shell, Ruta, !archivoEstado);
    bool cargada = false;
    if (lectura.resultado == ResultadoLectura::Leida) {
        if (archivoEstado && EsperaImagen(lectura.partida)) {
            // A start cut short before the picture was chosen goes on where
            // it stopped: the picture is asked for again, with nothing more
            // to tell.
            GuardaEstadoDeOtroJuego(Ruta, lectura);
            juego.JuegoActual = lectura.partida.JuegoActual;
            JuegoPorDefecto(Ruta, false);
            return true;
        }
        const Restauracion restaurada = RestauraLeida(lectura, archivoEstado ? Ruta : std::string(), Ruta);
        // The program is ending: the game on the table is the one it saves,
        // and nothing is told, kept aside or replaced for a read cut short.
        if (restaurada == Restauracion::Detenida) return false;
        cargada = restaurada == Restauracion::Hecha;
        if (!cargada && archivoEstado && ReglasDe(lectura.partida.JuegoActual).NecesitaImagen) {
            // The game waits in the file it was read from for its picture
            // to come back, as the player is told: it stays there.
            GuardaEstadoDeOtroJuego(Ruta, lectura, false);
            ImagenNoCargada(lectura, Ruta);
            cargada = true;
        }
        if (!cargada) AvisaImagenPerdida(Ruta, lectura.partida.RutaImagen, archivoEstado);
    }
    if (!cargada) {
        if (archivoEstado)
            JuegoPorDefecto(Ruta,
                            lectura.resultado == ResultadoLectura::NoAbre && lectura.error == rt::err::kFileNotFound);
        return true;
    }
    // The start-up starts the chronometer before the game is loaded: the
    // clock's one rule decides again for the game loaded.
    ActivaCronometro(progreso.CronometroActivo ? Cronometro::Arranca : Cronometro::Para);
    // A state file whose header names another kind made the game that kind;
    // that kind's own state file, kept beside itself, is not replaced here:
    // the game goes there once it is saved.
    if (!archivoEstado || JuegoDeArchivoEstado(Ruta) == juego.JuegoActual) GuardaPartidaJuego(shell);
    return true;
}

int JuegoDeArchivoEstado(const std::string& ruta) {
    for (const ReglasJuego& r : Juegos())
        if (IgualSinMayusculas(ruta, RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(r.Juego)))) return r.Juego;
    return 0;
}

bool EsArchivoEstado(const std::string& ruta) { return JuegoDeArchivoEstado(ruta) != 0; }

}  // namespace tanif
