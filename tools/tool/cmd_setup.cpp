// setup --game G [--shape S --per-side N --picture FILE --faces F --model K]
//       --screen WxH [--shuffle] [--order] --out FILE.png
// Sets game G (21 moving pieces, 22 sliding tiles, 23 Tangram) up on an
// off-screen main window as a new game would, optionally shuffled and then
// ordered, and writes the visible table as the player would see it. Without
// --shuffle the pieces lie at their solution places (a Tangram in design mode
// has none: it shows the new game's column). A Tangram with --model K solves
// shipped figure K (0: a built-in square); without it, it is in design mode.
#include <cstdio>
#include <optional>
#include <string>

#include "command.h"
#include "engine/apariencia.h"
#include "engine/botonera.h"
#include "engine/cronometro.h"
#include "engine/deslizantes_preparacion.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/ordenar.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/tablas.h"
#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"
#include "services/estado_servicios.h"
#include "services/mesa.h"
#include "shell/modelos.h"

namespace {

using raster::Picture;
using raster::Surface;
using namespace tanif;

struct Opciones {
    int juego = 0, forma = 0, porLado = 5, caras = kCarasImagen;
    std::optional<int> modelo;
    int ancho = 0, alto = 0;
    bool barajar = false, ordenar = false;
    std::string imagen, salida;
};

bool EnRango(std::optional<int> v, int desde, int hasta) { return v && *v >= desde && *v <= hasta; }

// Reads and checks the options; prints what is wrong.
std::optional<Opciones> LeeOpciones(const tool::Args& args) {
    Opciones o;
    const auto juego = tool::integer(tool::option(args, "--game"));
    const auto forma = tool::integer(tool::option(args, "--shape", "0"));
    const auto faces = tool::integer(tool::option(args, "--faces", "1"));
    const std::string pantalla = tool::option(args, "--screen");
    const auto x = pantalla.find('x');
    const auto ancho = x == std::string::npos ? std::nullopt : tool::integer(pantalla.substr(0, x));
    const auto alto = x == std::string::npos ? std::nullopt : tool::integer(pantalla.substr(x + 1));
    o.salida = tool::option(args, "--out");
    const char* error = nullptr;
    if (!EnRango(juego, 21, 23)) error = "--game must be 21, 22 or 23";
    else if (!EnRango(forma, 0, 7)) error = "--shape must be 0..7";
    else if (!EnRango(faces, 1, 3)) error = "--faces must be 1 (picture), 2 (numbers) or 3 (letters)";
    else if (!EnRango(ancho, 640, 4096) || !EnRango(alto, 480, 4096))
        error = "--screen must be WxH, 640x480 .. 4096x4096";
    else if (o.salida.empty()) error = "--out FILE.png is required";
    if (error) {
        std::fprintf(stderr, "setup: %s\n", error);
        return {};
    }
    o.juego = *juego, o.forma = *forma, o.caras = *faces, o.ancho = *ancho, o.alto = *alto;
    const ReglasJuego& reglas = ReglasDe(o.juego);
    const auto porLado = tool::integer(tool::option(args, "--per-side", std::to_string(reglas.PorLadoInicial)));
    const int maximo = reglas.PorLadoMaximo ? reglas.PorLadoMaximo : FormaDe(o.forma).LadoMaximo;
    if (!EnRango(porLado, 3, maximo)) {
        std::fprintf(stderr, "setup: --per-side must be 3..%d here\n", maximo);
        return {};
    }
    o.porLado = *porLado;
    if (tool::hasFlag(args, "--model")) {
        o.modelo = tool::integer(tool::option(args, "--model"));
        if (!EnRango(o.modelo, 0, 999)) {
            std::fprintf(stderr, "setup: --model must be a figure number (0: the built-in square)\n");
            return {};
        }
    }
    o.imagen = tool::option(args, "--picture");
    o.barajar = tool::hasFlag(args, "--shuffle");
    o.ordenar = tool::hasFlag(args, "--order");
    return o;
}

// A gradient with a few shapes, for a game without a picture file.
Picture ImagenSintetica(int ancho, int alto) {
    Picture p(ancho, alto);
    for (int y = 0; y < alto; ++y)
        for (int x = 0; x < ancho; ++x) {
            const int dx = x - ancho / 3, dy = y - alto / 2;
            const bool disco = dx * dx + dy * dy < alto * alto / 16;
            const bool franja = (x / 40 + y / 40) % 2 == 0;
            p.setPixel(x, y, raster::rgb(255 * x / ancho, disco ? 40 : 255 * y / alto, franja ? 200 : 90));
        }
    return p;
}

// The picture at play size on Pic_FonTamModi, as the game-state loader
// leaves it: for moving pieces at (0, 0) in its own size, for sliding tiles
// stretched onto the board with its top left at the board's origin.
void ImagenDeJuego(const Picture& imagen) {
    Mesa& m = mesa();
    Geometria& g = geometria;
    g.AnchoImagenReal = imagen.width();
    g.AltoImagenReal = imagen.height();
    int x = 0, y = 0, w = imagen.width(), h = imagen.height();
    if (Reglas().ImagenAjustadaAlTablero) {
        CalculaGeometriaPuzzle();
        x = g.OrigenX, y = g.OrigenY, w = g.AnchoPuzzle, h = g.AltoPuzzle;
    }
    m.Pic_FonTamModi.resize(x + w, y + h);
    m.Pic_FonTamModi.clearPicture();
    raster::stretchBlt(m.Pic_FonTamModi, x, y, w, h, imagen, 0, 0, imagen.width(), imagen.height(), raster::SRCCOPY);
    m.Pic_FonTamModi.pictureFromImage();
}

// The classic square of the seven pieces (side 177), its top left at the origin.
std::array<Pieza, 8> Cuadrado(int origen) {
    // {x, y, giro, volteo} of pieces 1..7.
    const int lugares[8][4] = {{0, 0, 0, 0},   {0, 0, 4, 0},   {0, 0, 2, 0},   {88, 88, 3, 0},
                               {132, 0, 6, 0}, {44, 88, 0, 0}, {88, 44, 1, 0}, {0, 133, 0, 1}};
    std::array<Pieza, 8> piezas{};
    for (int i = 1; i <= 7; ++i)
        piezas[i] = {
            .X = origen + lugares[i][0], .Y = origen + lugares[i][1], .Giro = lugares[i][2], .Volteo = lugares[i][3]};
    return piezas;
}

// The solution places of model K, as the model loader writes them.
bool CargaModelo(int numero) {
    const int origen = geometria.AnchoPantalla / 40;
    std::array<Pieza, 8> lugares;
    if (numero == 0) {
        lugares = Cuadrado(origen);
    } else {
        const auto modelos = ModelosIniciales(origen);
        if (numero > int(modelos.size())) {
            std::fprintf(stderr, "setup: there are %zu shipped figures\n", modelos.size());
            return false;
        }
        lugares = modelos[std::size_t(numero - 1)].piezas;
    }
    puzzle.Piezas.assign(8, Pieza{});
    puzzle.OrdenPiezas = {0, 1, 2, 3, 4, 5, 6, 7};
    for (int i = 1; i <= 7; ++i) {
        Pieza& p = puzzle.Piezas[std::size_t(i)];
        p.XFinal = lugares[std::size_t(i)].X, p.YFinal = lugares[std::size_t(i)].Y;
        p.GiroFinal = lugares[std::size_t(i)].Giro, p.VolteoFinal = lugares[std::size_t(i)].Volteo;
    }
    return true;
}

// Every piece on its solution place: the solved puzzle.
void ColocaEnSuSitio() {
    for (std::size_t n = 1; n < puzzle.Piezas.size(); ++n) {
        Pieza& p = puzzle.Piezas[n];
        p.X = p.XFinal, p.Y = p.YFinal, p.Giro = p.GiroFinal, p.Volteo = p.VolteoFinal;
    }
}

int Ejecuta(const tool::Args& args) {
    const auto leidas = LeeOpciones(args);
    if (!leidas) return 2;
    const Opciones& o = *leidas;

    MesaFueraDePantalla ventana;
    setMesa(&ventana);
    ReiniciaEstado();
    preferencias.SonidoActivo = false;
    preferencias.VelocidadJuego = 100;
    preferencias.VentanaInfo = false;
    InicializaTablas({o.ancho * 15.0, o.alto * 15.0, 15, 15});
    geometria.AnchoPantalla = o.ancho;
    geometria.AltoPantalla = o.alto;
    juego.JuegoActual = o.juego;
    juego.FormaPiezas = o.forma;
    juego.PiezasPorLado = o.porLado;
    juego.TipoFondo = o.caras;
    juego.ModoTangram = o.modelo ? ModoTangram::Resolucion : ModoTangram::Diseno;
    CalculaColoresDerivados();
    ColocaBotonera();  // the start-up lays the panel out before any game

    const ReglasJuego& reglas = Reglas();
    if (reglas.UsaImagen) {
        Picture imagen;
        if (o.imagen.empty()) {
            imagen = ImagenSintetica(640, 480);
        } else {
            raster::LoadResult r = raster::loadPicture(o.imagen);
            if (!r) {
                std::fprintf(stderr, "setup: %s: %s\n", o.imagen.c_str(), raster::loadErrorText(r.error));
                return 1;
            }
            imagen = *r.picture;
        }
        ImagenDeJuego(imagen);
    } else if (o.modelo && !CargaModelo(*o.modelo)) {
        return 1;
    }

    PreparaJuego(true);
    const bool conSolucion = !EnModoDiseno();
    if (!o.barajar && conSolucion) ColocaEnSuSitio();
    if (!reglas.RedibujaTrasBarajar || (!o.barajar && conSolucion)) DibujaTodasPiezas(1);
    if (o.ordenar) {
        if (!reglas.Ordena) {
            std::fprintf(stderr, "setup: sliding tiles cannot be ordered; --order ignored\n");
        } else {
            modos.OrdenandoPiezas = true;
            OrdenaPiezas();
        }
    }
    ventana.Pic_Trabajo_Paint();
    const bool escrito = raster::savePicture(ventana.Pic_Trabajo, o.salida);
    setMesa(nullptr);
    if (!escrito) {
        std::fprintf(stderr, "setup: cannot write %s\n", o.salida.c_str());
        return 1;
    }
    std::printf("game %d pieces %d cell %dx%d puzzle %dx%d table %dx%d -> %s\n", o.juego, geometria.NumPiezas,
                geometria.AnchoCasilla, geometria.AltoCasilla, geometria.AnchoPuzzle, geometria.AltoPuzzle,
                ventana.Pic_Trabajo.width(), ventana.Pic_Trabajo.height(), o.salida.c_str());
    return 0;
}

tool::ToolCommand setup("setup",
                        "--game G [--shape S --per-side N --picture FILE --faces F --model K] --screen WxH "
                        "[--shuffle] [--order] --out FILE.png",
                        Ejecuta);

}  // namespace
