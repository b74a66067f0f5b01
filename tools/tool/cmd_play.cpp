// play --state FILE --screen WxH --commands "3,10,10,12" --out DIR
// Loads a game-state file into an off-screen main window laid out for a
// W x H screen and presses the listed panel buttons in order, as a player
// would (the pointer moves onto each button first); every message is
// answered with Aceptar and every window a command opens is closed again
// at once. After the K-th command (K counted from 1) the
// visible table is written to DIR/after-K.png; at the end the game is
// written to DIR/state.ini. Command 12 runs until the automatic solving
// ends. The work folder is DIR, so whatever a command saves lands there.
// One line per command on standard output, then one line per message the
// command showed:
//   K: button B done|ended, placed P / N, moves M
//      answered <title>: <text>
// Exit 1 with the message text when a command is refused ("K: button B
// refused: <title>: <text>" on standard error), or when the file cannot be
// loaded; exit 2 on bad arguments.
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "command.h"
#include "engine/botonera.h"
#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "platform/forms/form.h"
#include "platform/media/system.h"
#include "platform/raster/blit.h"
#include "platform/raster/picture_io.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/ventana_mensajes.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/estado_shell.h"
#include "shell/partida.h"
#include "shell/restauracion.h"
#include "table/comandos.h"
#include "table/gesto.h"
#include "table/mesa_ventana.h"

namespace {

using namespace tanif;

struct Opciones {
    std::string estado, salida;
    int ancho = 0, alto = 0;
    std::vector<int> botones;
};

std::optional<Opciones> LeeOpciones(const tool::Args& args) {
    Opciones o;
    o.estado = tool::option(args, "--state");
    o.salida = tool::option(args, "--out");
    const std::string pantalla = tool::option(args, "--screen", "800x600");
    int ancho = 0, alto = 0;
    char resto = 0;
    const bool medida = std::sscanf(pantalla.c_str(), "%dx%d%c", &ancho, &alto, &resto) == 2;
    std::istringstream lista(tool::option(args, "--commands"));
    std::string palabra;
    bool listaValida = true;
    while (std::getline(lista, palabra, ',')) {
        const auto b = tool::integer(palabra);
        if (!b || !EsBoton(*b)) listaValida = false;
        if (b) o.botones.push_back(*b);
    }
    const char* error = nullptr;
    if (o.estado.empty()) error = "--state FILE is required";
    else if (o.salida.empty()) error = "--out DIR is required";
    else if (!medida || ancho < 640 || ancho > 4096 || alto < 480 || alto > 4096)
        error = "--screen must be WxH, 640x480 .. 4096x4096";
    else if (!listaValida || o.botones.empty()) error = "--commands must list buttons 1..12, e.g. \"3,10,12\"";
    if (error) {
        std::fprintf(stderr, "play: %s\n", error);
        return {};
    }
    o.ancho = ancho, o.alto = alto;
    return o;
}

// Answers every message box with Aceptar as soon as it opens and keeps the
// last one's words; closes any other window a command opens.
class Contestador {
public:
    Contestador() {
        QObject::connect(&reloj_, &QTimer::timeout, [this] { Responde(); });
        reloj_.start(5);
    }
    std::string ultimo;
    std::vector<std::string> todos;

private:
    void Responde() {
        Mensajes* caja = MensajesAbierto();
        if (!caja) {
            // A window a command opens (statistics, history) closes at once.
            if (auto* ventana = dynamic_cast<forms::Form*>(QApplication::activeModalWidget())) ventana->unload();
            return;
        }
        // One line: the box's line breaks become blanks.
        std::string texto;
        for (char c : caja->Tex_Mensaje.caption())
            if (c == '\n') texto += ' ';
            else if (c != '\r') texto += c;
        ultimo = caja->Tex_Titulo.caption() + ": " + texto;
        todos.push_back(ultimo);
        if (cajaMensaje.TipoMensaje == 1) caja->Pic_BotSalir_Click();
        else caja->Pic_Si_MouseDown();
    }
    QTimer reloj_;
};

// Draws `s` (a child of the table) onto the canvas at its place on the
// table less the scroll; returns where its inner area lies.
raster::PointI Pega(raster::Surface& lienzo, const raster::Surface& s, int x, int y) {
    if (!s.visible()) return {x, y};
    const int b = s.borderWidth();
    if (b > 0) lienzo.box(x, y, x + s.width() - 1, y + s.height() - 1, 0x000000);
    raster::bitBlt(lienzo, x + b, y + b, s.scaleWidth(), s.scaleHeight(), s, 0, 0, raster::SRCCOPY);
    return {x + b, y + b};
}

// What the player sees of the table: the part the scroll bars and the
// button panel leave, with the preview and the hint pane on it.
raster::Surface MesaVisible(const Mesa& m) {
    const int h = m.BarraHor.Value(), v = m.BarraVer.Value();
    int ancho = m.BarraVer.Visible ? m.BarraVer.Left : geometria.AnchoPantalla;
    ancho = std::min(ancho, m.Pic_Botonera.left());
    const int alto = m.BarraHor.Visible ? m.BarraHor.Top : geometria.AltoPantalla;
    raster::Surface lienzo(std::max(ancho, 1), std::max(alto, 1), m.Pic_Trabajo.backColor());
    raster::bitBlt(lienzo, 0, 0, ancho, alto, m.Pic_Trabajo, h, v, raster::SRCCOPY);
    Pega(lienzo, m.Pic_Muestra, m.Pic_Muestra.left() - h, m.Pic_Muestra.top() - v);
    if (m.Pic_Sugerencia.visible()) {
        const auto panel = Pega(lienzo, m.Pic_Sugerencia, m.Pic_Sugerencia.left() - h, m.Pic_Sugerencia.top() - v);
        for (const raster::Surface* hijo : {&m.Pic_SugeMasAyuda, &m.Pic_SugeBotCerrar})
            Pega(lienzo, *hijo, panel.x + hijo->left(), panel.y + hijo->top());
    }
    return lienzo;
}

int Juega(const tool::Args& args) {
    const auto leidas = LeeOpciones(args);
    if (!leidas) return 2;
    const Opciones& o = *leidas;
    const QString salida = QDir(QString::fromStdString(o.salida)).absolutePath();
    if (!QDir().mkpath(salida)) {
        std::fprintf(stderr, "play: cannot create %s\n", o.salida.c_str());
        return 1;
    }

    EnlazaReinicioGesto();
    ReiniciaTodo();
    // The program's pictures for the personalization command; everything
    // written goes to the output folder.
    FijaCarpetas(shell, media::programFolder());
    shell.CarpetaPrograma = shell.CarpetaArchivo = salida.toStdString() + "/";
    shell.mensajero = [](const std::string& titulo, const std::string& texto, int lineas, int botones, int ayuda) {
        MuestraMensaje(titulo, texto, lineas, botones, ayuda);
    };
    // Quiet and quick, and no random hints: the pictures depend only on the
    // commands.
    preferencias.SonidoActivo = false;
    preferencias.VelocidadJuego = 100;
    preferencias.VentanaInfo = false;
    Contestador contestador;

    MesaVentana ventana;
    setMesa(&ventana);
    ventana.Timer1.setEnabled(false);
    InicializaTablas({o.ancho * 15.0, o.alto * 15.0, 15, 15});
    ventana.AnchoPantalla = geometria.AnchoPantalla;
    ventana.AltoPantalla = geometria.AltoPantalla;
    ventana.Coloca(o.ancho + 2, o.alto + 2);
    ActivaCronometro(Cronometro::Arranca);
    ColocaBotonera();

    const LecturaPartida lectura = CargaArchivoPartida(shell, o.estado);
    if (lectura.resultado != ResultadoLectura::Leida || !RestauraPartida(lectura)) {
        std::fprintf(stderr, "play: %s cannot be loaded%s%s\n", o.estado.c_str(),
                     contestador.ultimo.empty() ? "" : ": ", contestador.ultimo.c_str());
        setMesa(nullptr);
        return 1;
    }

    bool terminado = false;
    PanelComandos panel([&terminado] { terminado = true; });
    int resultado = 0;
    for (std::size_t k = 1; k <= o.botones.size() && resultado == 0 && !terminado; ++k) {
        const int boton = o.botones[k - 1];
        contestador.ultimo.clear();
        contestador.todos.clear();
        panel.Sobre(boton);
        const Pulsacion hecha = panel.Pulsa(boton);
        const QString png = salida + QString("/after-%1.png").arg(k);
        if (!raster::savePicture(MesaVisible(ventana), png.toStdString())) {
            std::fprintf(stderr, "play: cannot write %s\n", png.toLocal8Bit().constData());
            resultado = 1;
        }
        if (hecha != Pulsacion::Hecha) {
            std::fprintf(stderr, "%zu: button %d refused: %s\n", k, boton,
                         hecha == Pulsacion::NoUsable ? "it cannot be used now" : contestador.ultimo.c_str());
            resultado = 1;
            break;
        }
        std::printf("%zu: button %d %s, placed %d / %d, moves %d\n", k, boton, terminado ? "ended" : "done",
                    progreso.PiezasColocadas, geometria.NumPiezas, grabadora.PosGrabacion);
        for (const std::string& mensaje : contestador.todos) std::printf("   answered %s\n", mensaje.c_str());
    }
    const std::string estado = salida.toStdString() + "/state.ini";
    contestador.ultimo.clear();
    if (!GuardaPartida(shell, estado)) {
        std::fprintf(stderr, "play: cannot write %s%s%s\n", estado.c_str(), contestador.ultimo.empty() ? "" : ": ",
                     contestador.ultimo.c_str());
        resultado = 1;
    }
    setMesa(nullptr);
    return resultado;
}

tool::ToolCommand play("play", "--state FILE --screen WxH --commands \"3,10,10,12\" --out DIR", Juega);

}  // namespace
