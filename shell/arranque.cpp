#include "shell/arranque.h"

#include "engine/botonera.h"
#include "engine/cronometro.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "platform/forms/events.h"
#include "platform/media/system.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/clock.h"
#include "platform/runtime/format.h"
#include "platform/runtime/random.h"
#include "resources/resources.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/sonido.h"
#include "shell/carga.h"
#include "shell/carpetas.h"
#include "shell/configuracion.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

constexpr int kAnchoMinimoPantalla = 800;
constexpr double kTwipsPorPixel = 15;

// Screen-width check. The display mode is never changed: a player who agrees
// to the switch is told it cannot be made, and the start-up goes on with the
// screen as it is. Returns false when the player declines.
bool CompruebaPantalla(int ancho, int alto) {
    if (ancho >= kAnchoMinimoPantalla) return true;
    if (!MuestraMensaje("Resolución de pantalla", TextoResolucion(ancho, alto), 6, kPregunta, 1040)) return false;
    MuestraMensaje("Cambio de resolución de pantalla", "No se puede cambiar la resolución de la pantalla.", 2, kAviso);
    return true;
}

}  // namespace

// --- Careta ----------------------------------------------------------------------

Careta::Careta() {
    setBorderless(true);
    canvas.setHelpContextId(1010);
    canvas.setAutoSize(true);
    canvas.setPicture(raster::pictureFromQImage(resources::splash()));
}

void Careta::Form_Load() {
    const QSize pantalla = media::screenSize();
    canvas.move((pantalla.width() - canvas.width()) / 2, (pantalla.height() - canvas.height()) / 2);
    showModeless();
    // The window system maps the window only when events run: once, so the
    // picture is on the screen before the wait.
    forms::doEvents();
    forms::refreshNow(*this);
    preferencias.VelocidadJuego = 50;
    Retardar(1500);
}

void Careta::Form_Activate() { unload(); }

// --- Main ------------------------------------------------------------------------

std::string TextoResolucion(int ancho, int alto) {
    return "Este  programa  se  ha  diseñado  para  funcionar  con  una resolución mínima de pantalla de "
           "800x600 con profundidad de color de 16 bits o superior.  La resolución seleccionada actualmente es "
           "de (" +
           rt::format(std::to_string(ancho), "@@@") + "x" + rt::format(std::to_string(alto), "@@@") +
           ").  Pulse  Aceptar  para cambiar  la  resolución  de  la  pantalla  a  800x600  o  Cancelar  para "
           "abandonar el programa.";
}

bool Main(const VentanaPrincipal& ventana) {
    Careta careta;
    careta.Form_Load();
    // Its showing is complete: it becomes the active window, whether or not
    // a window manager says so.
    careta.Form_Activate();

    shell.mensajero = [](const std::string& titulo, const std::string& texto, int lineas, int botones, int ayuda) {
        MuestraMensaje(titulo, texto, lineas, botones, ayuda);
    };
    FijaCarpetas(shell, media::programFolder());
    if (!PreparaCarpetasTrabajo(shell)) {
        AvisaCarpetaOcupada(shell);
        return false;
    }

    const QSize pantalla = media::screenSize();
    if (!CompruebaPantalla(pantalla.width(), pantalla.height())) return false;
    rt::randomize(rt::secondsSinceMidnight());

    Mesa& m = ventana.Carga();
    modos.Resolviendo = false;
    InicializaTablas(
        {pantalla.width() * kTwipsPorPixel, pantalla.height() * kTwipsPorPixel, kTwipsPorPixel, kTwipsPorPixel});
    m.AnchoPantalla = geometria.AnchoPantalla;
    m.AltoPantalla = geometria.AltoPantalla;
    ventana.Coloca(geometria.AnchoPantalla + 2, geometria.AltoPantalla + 2);
    ActivaCronometro(Cronometro::Arranca);
    careta.unload();

    AvisaSinEscritura(shell);
    LeeConfiguracion();
    ColocaBotonera();
    CargaPartidaJuego(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(juego.JuegoActual)));
    m.setMousePointer(0);
    ventana.Muestra();
    MuestraMensaje("Bienvenido a Tanif33", kTextoBienvenida, 3, kAviso, 1020);
    return true;
}

}  // namespace tanif
