// Leaving the personalization window: help, the exit button with its two
// questions, the restore of the game from the copy taken at opening, and
// the hand-back to the table once the modal window has closed.
#include <QCloseEvent>
#include <filesystem>
#include <utility>

#include "engine/apariencia.h"
#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/dificultad.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/preparacion.h"
#include "engine/reglas.h"
#include "engine/sugerencias.h"
#include "personalize/ajustes.h"
#include "personalize/personal.h"
#include "personalize/portapapeles.h"
#include "personalize/ventana_personal.h"
#include "platform/media/help.h"
#include "platform/raster/picture_io.h"
#include "platform/runtime/convert.h"
#include "platform/runtime/files.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "shell/carga.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

// The lines each box's text takes.
constexpr int kLineasSinImagen = 6, kLineasParametros = 5, kLineasNuevoModelo = 5;

constexpr int kAyudaVentana = 2111;
constexpr int kAyudaImagen = 2115;

}  // namespace

void Personal::Pic_BotAyuda_Click() {
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    media::showHelpTopic(kAyudaVentana);
}

// The game as it was when the window opened, with the new look. The copy is
// the one this opening took, held in memory; when the game's picture can no
// longer be read, the play-size picture the game had is put back instead.
void Personal::RestauraCopiaTrabajo() {
    const Color colorFondo = juego.ColorFondo, colorPiezas = juego.ColorPiezas;
    const Color colorContraste = juego.ColorContraste;
    const bool bordePiezas = juego.BordePiezas, atraccionPiezas = juego.AtraccionPiezas;
    const int factorAtraccion = juego.FactorAtraccion;
    shell.RecargandoPartida = false;
    if (!RestauraPartida(copia_)) {
        AplicaLectura(shell, copia_);
        CalculaColoresDerivados();
        CalculaGeometriaPuzzle();
        Mesa& m = mesa();
        if (imagenJuegoAnterior_) {
            m.Pic_FonTamModi.resize(imagenJuegoAnterior_->width(), imagenJuegoAnterior_->height());
            m.Pic_FonTamModi.setPicture(*imagenJuegoAnterior_);
        }
        PreparaJuego(false);
        // As a game is loaded: pieces cut from a picture one by one, a game
        // without one at once.
        if (!shell.CambioAspecto) DibujaTodasPiezas(Reglas().UsaImagen ? 0 : 1);
    }
    juego.ColorFondo = colorFondo;
    juego.ColorPiezas = colorPiezas;
    juego.ColorContraste = colorContraste;
    CalculaColoresDerivados();
    juego.BordePiezas = bordePiezas;
    juego.AtraccionPiezas = atraccionPiezas;
    juego.FactorAtraccion = factorAtraccion;
    CalculaGeometriaPuzzle();
}

// The list's selected entry, or its first, tried as the player's choice.
// An entry the exit already tried in vain is not tried (and refused) again:
// the next press goes on to what the window does without a picture.
Personal::ImagenAlSalir Personal::BuscaImagenParaSalir() {
    const int indice = File1->listIndex() >= 0 ? File1->listIndex() : 0;
    if (indice < File1->listCount()) {
        const std::string ruta = std::string(rt::trim(Dir1->path())) + "/" + File1->list(indice);
        if (!intentadasAlSalir_.contains(ruta)) {
            if (File1->listIndex() < 0) File1->setListIndex(0);
            else File1_Click();
            if (shell.ImagenValida) return ImagenAlSalir::Elegida;
            intentadasAlSalir_.insert(ruta);
            return ImagenAlSalir::Rechazada;
        }
    }
    // Nothing left to try: the puzzle on the table goes on with its own
    // picture when it had one; otherwise the player needs another folder or
    // another game.
    const bool conserva = HabiaPartida() && imagenValidaAlAbrir_;
    Sonido(ModoSonido::HastaElFinal, Son::Aviso);
    MuestraMensaje("Sin imagen para el puzzle", TextoSinImagenParaSalir(std::string(rt::trim(Dir1->path())), conserva),
                   kLineasSinImagen, kAviso, kAyudaImagen);
    Repinta();
    return conserva ? ImagenAlSalir::Conservada : ImagenAlSalir::Ninguna;
}

void Personal::Pic_BotSalir_Click() {
    // A zoom still being typed counts as typed.
    JuzgaZoomTecleado();
    // A usable picture; without one, the puzzle keeps its own or the
    // window stays open.
    ImagenAlSalir imagen = ImagenAlSalir::Elegida;
    if (!shell.ImagenValida && PideImagen()) {
        imagen = BuscaImagenParaSalir();
        if (imagen == ImagenAlSalir::Rechazada || imagen == ImagenAlSalir::Ninguna) return;
    }
    Mesa& m = mesa();
    m.setMousePointer(11);
    Sonido(ModoSonido::HastaElFinal, Son::Boton);
    // Whether the look changed, before the restore: the game-state reader
    // reads it.
    shell.CambioAspecto = juego.ColorFondo != Anterior.ColorFondo || juego.ColorPiezas != Anterior.ColorPiezas ||
                          juego.ColorContraste != Anterior.ColorContraste ||
                          juego.BordePiezas != Anterior.BordePiezas ||
                          juego.FactorAtraccion != Anterior.FactorAtraccion;
    // Puzzle parameters; with no picture chosen, the puzzle stays as it
    // was and nothing is asked. Where the table had no game with a usable
    // picture (a first start, a picture lost), there is nothing to go on
    // with: the new puzzle is made without a question.
    const bool hayPuzzleQueSeguir = !PideImagen() || (HabiaPartida() && imagenValidaAlAbrir_);
    if (imagen != ImagenAlSalir::Conservada &&
        (juego.RutaImagen != Anterior.RutaImagen || juego.ArchivoImagen != Anterior.ArchivoImagen ||
         juego.FormaPiezas != Anterior.FormaPiezas || juego.PiezasPorLado != Anterior.PiezasPorLado ||
         juego.ZoomImagen != Anterior.ZoomImagen || juego.GiroPiezas != Anterior.GiroPiezas ||
         juego.ModoTangram != Anterior.ModoTangram || juego.TipoFondo != Anterior.TipoFondo)) {
        const bool acepta =
            !hayPuzzleQueSeguir ||
            MuestraMensaje("Parámetros del puzzle",
                           "Ha modificado algún parámetro  que  afecta  a  la resolución del  puzzle "
                           "actual,  por lo  que  finalizará  y  se  barajarán  las piezas. Pulse el "
                           "botón  Aceptar  para comenzar nuevamente el puzzle. Si pulsa el botón "
                           "Cancelar no se modificará ningún parámetro y podrá continuar resolviendo el "
                           "puzzle actual.",
                           kLineasParametros, kPregunta);
        Repinta();
        if (acepta) {
            shell.CambioPuzzle = true;
            // The clipboard picture is kept whole in its file, as it was
            // chosen (never a copy decoded smaller).
            if (juego.ArchivoImagen == "taportap.bmp")
                if (const ImagenLeida* imagen = ImagenElegida(); imagen &&
                                                                 imagen->imagen.width() == imagen->anchoReal &&
                                                                 imagen->imagen.height() == imagen->altoReal)
                    GuardaImagenPortapapeles(imagen->imagen, juego.RutaImagen);
        }
    }
    // Another model to solve.
    if (ResolviendoModelo() && !shell.CambioPuzzle && juego.NumeroModelo != Anterior.NumeroModelo) {
        const bool acepta =
            MuestraMensaje("Nuevo modelo de Tangram",
                           "Ha cambiado el modelo de Tangram, por lo que finalizará la resolución  del  "
                           "modelo actual  y  se  barajarán las piezas.  Si pulsa el botón Aceptar "
                           "comenzará el nuevo modelo. Si pulsa el botón Cancelar no se modificará ningún "
                           "parámetro y podrá continuar resolviendo el puzzle actual.",
                           kLineasNuevoModelo, kPregunta, 2117);
        Repinta();
        if (acepta) shell.CambioPuzzle = true;
    }
    // Otherwise the game continues as it was, with the new look.
    if (!shell.CambioPuzzle) RestauraCopiaTrabajo();
    if (imagen == ImagenAlSalir::Conservada) shell.ImagenValida = true;
    // A changed attraction factor takes the game out of the history.
    if (juego.FactorAtraccion != Anterior.FactorAtraccion) progreso.PasaraHistorico = false;
    // The Tangram rating counts the model drawn on the real-size surface.
    if (ResolviendoModelo()) CargaMostrarImagen();
    if (!EnModoDiseno()) CalculaDificultad();
    if (!Reglas().ImagenAEscala) juego.ZoomImagen = 100;
    if (!preferencias.VentanaInfo) m.Pic_Sugerencia.setVisible(false);
    // The copy goes only now, after the game was restored from it.
    rt::removeFile(RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::CopiaTrabajo));
    unload();
    m.setMousePointer(0);
}

// --- the window from the table -------------------------------------------------------------

void Personal::closeEvent(QCloseEvent* event) { event->ignore(); }

void Personal::AbandonaSinCambios() {
    AplicaLectura(shell, copia_);
    CalculaColoresDerivados();
    CalculaGeometriaPuzzle();
    rt::removeFile(RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::CopiaTrabajo));
    unload();
}

namespace {

// The window open now, and whether the table's game had a usable picture
// when it opened.
Personal* ventanaAbierta = nullptr;
bool imagenValidaAlAbrir = false;

}  // namespace

void AbrePersonal() {
    const bool imagenValida = shell.ImagenValida;
    Personal ventana(RegistroControles());
    Personal* const anterior = std::exchange(ventanaAbierta, &ventana);
    const bool imagenAnterior = std::exchange(imagenValidaAlAbrir, imagenValida);
    ventana.showModal();
    ventanaAbierta = anterior;
    imagenValidaAlAbrir = imagenAnterior;
    if (ventana.loaded()) ventana.AbandonaSinCambios();
}

void DejaPartidaDeLaMesa() {
    if (!ventanaAbierta || !ventanaAbierta->loaded()) return;
    ventanaAbierta->AbandonaSinCambios();
    // A picture chosen in the window is not the game's: a moving-pieces
    // table that had none still holds no game to keep.
    shell.ImagenValida = imagenValidaAlAbrir;
}

void ComandoPersonalizar() {
    shell.JuegoAnterior = juego.JuegoActual;
    shell.CambioPuzzle = false;
    shell.CambioAspecto = false;
    AbrePersonal();
    DevuelvePersonal();
}

void DevuelvePersonal() {
    Mesa& m = mesa();
    m.Pic_Botonera.refresh();
    if (juego.JuegoActual != shell.JuegoAnterior) {
        // Another kind: its own state file (which may ask for a picture in
        // this window once more), then its rules hint.
        m.setMousePointer(11);
        if (CargaPartidaJuego(RutaArchivo(shell.CarpetaPrograma, ArchivoEstado(juego.JuegoActual))))
            MuestraSugerencia(Reglas().SugerenciaReglas);
        // A stop request cut its picture's read short: the table still holds
        // the game of the kind it had, and that game is the one saved.
        else juego.JuegoActual = shell.JuegoAnterior;
    } else if (shell.CambioPuzzle) {
        // Sliding tiles are drawn whole: a new board is shuffled by
        // exchanges, which draw nothing. The other games deal their pieces,
        // a new game by its shuffle.
        m.setMousePointer(11);
        PreparaJuego(true);
        if (Reglas().MueveEnRejilla) DibujaTodasPiezas(1);
    } else if (shell.CambioAspecto) {
        m.setMousePointer(11);
        PreparaJuego(false);
        DibujaTodasPiezas(Reglas().MueveEnRejilla ? 1 : 0);
    }
    m.setMousePointer(0);
}

}  // namespace tanif
