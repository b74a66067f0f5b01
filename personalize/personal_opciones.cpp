// The personalization window's switches, game kind, colours, dials and
// selectors; the Tangram model list; and the attraction test.
#include "engine/apariencia.h"
#include "engine/estado.h"
#include "engine/geometria.h"
#include "engine/reglas.h"
#include "personalize/ajustes.h"
#include "personalize/ventana_personal.h"
#include "platform/runtime/files.h"
#include "services/estado_servicios.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "shell/configuracion.h"
#include "shell/modelos.h"
#include "shell/nombres.h"

namespace tanif {
namespace {

// The lines each box's text takes.
constexpr int kLineasCambioDeJuego = 5, kLineasCambioSinGuardar = 4, kLineasSinModelos = 2, kLineasBorrarModelo = 6,
              kLineasBorradoFallido = 3;

const std::string kFin = "\r\n";

}  // namespace

// --- switches -----------------------------------------------------------------------

void Personal::Buleano_Click(int Index) {
    switch (Index) {
    case 1: preferencias.SonidoActivo = !preferencias.SonidoActivo; return;
    case 2: juego.GiroPiezas = !juego.GiroPiezas; return;
    case 3: juego.BordePiezas = !juego.BordePiezas; return;
    case 4: juego.AtraccionPiezas = !juego.AtraccionPiezas; return;
    case 5: preferencias.VentanaInfo = !preferencias.VentanaInfo; return;
    default: break;
    }
    // The game kind: one switch per game, numbered by its code, the three
    // behaving as one choice.
    if (!BuscaReglas(Index)) return;
    if (Index == juego.JuegoActual) {
        Buleano[Index].ponBooleano("PValor", true);
        return;
    }
    Buleano[juego.JuegoActual].ponBooleano("PValor", false);
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    // Going back to the game the window opened with asks nothing: that game
    // was never left.
    bool acepta = true;
    if (Index != shell.JuegoAnterior) {
        acepta = MuestraMensaje("Lista 'JUEGO ACTUAL'",
                                "Cuando se modifica  el  valor  de esta lista,  finaliza  el  juego actual  y  "
                                "se  inicia la modalidad de juego  seleccionada.  Si pulsa  el botón Aceptar "
                                "comenzará el nuevo juego.  Si pulsa el botón Cancelar no se modificará ningún "
                                "valor y continuará el juego actual.",
                                kLineasCambioDeJuego, kPregunta, 2112);
        Repinta();
    }
    if (!acepta || !GuardaAlCambiarDeJuego(Index)) {
        Buleano[Index].ponBooleano("PValor", false);
        Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
        Buleano[shell.JuegoAnterior].ponBooleano("PValor", true);
        return;
    }
    unload();
}

namespace {

// A save that failed is told as the exit button tells it: the player
// switches all the same, or stays with the game as it is.
bool CambiaSinGuardar(const std::string& que) {
    return MuestraMensaje("Lista 'JUEGO ACTUAL'",
                          "No se ha podido guardar " + que + " en " + shell.CarpetaPrograma +
                              " .  Si cambia de juego ahora se perderán los cambios.  ¿Desea cambiar de juego de "
                              "todos modos?",
                          kLineasCambioSinGuardar, kPregunta);
}

}  // namespace

// The game as the window opened goes to the old kind's state file; the
// settings file names the new kind, which the table then loads. With no
// game dealt yet (a first start) there is nothing to keep; a moving-pieces
// table that had no usable picture held no game either.
bool Personal::GuardaAlCambiarDeJuego(int nuevo) {
    // What the window holds now, put back when the player stays.
    const PartidaGuardada enVentana = CapturaPartida();
    const int finGrabacion = grabadora.PosFinGrabacion;
    const bool imagenValida = shell.ImagenValida;
    const auto sigue = [&] {
        Repinta();
        juego.JuegoActual = shell.JuegoAnterior;
        if (HabiaPartida()) {
            AplicaPartida(enVentana);
            grabadora.PosFinGrabacion = finGrabacion;
            CalculaColoresDerivados();
            CalculaGeometriaPuzzle();
        }
        shell.ImagenValida = imagenValida;
        return false;
    };
    if (HabiaPartida()) {
        shell.RecargandoPartida = true;
        AplicaLectura(shell, CopiaTrabajo());
        CalculaColoresDerivados();
        CalculaGeometriaPuzzle();
        shell.RecargandoPartida = false;
        shell.ImagenValida = imagenValidaAlAbrir_;
        const bool guardada = GuardaPartidaJuego(shell) || (Reglas().NecesitaImagen && !imagenValidaAlAbrir_);
        if (!guardada && !CambiaSinGuardar("la partida")) return sigue();
        if (!guardada) Repinta();
    }
    juego.JuegoActual = nuevo;
    if (GuardaConfiguracion()) return true;
    if (!CambiaSinGuardar("la configuración")) return sigue();
    Repinta();
    return true;
}

// --- colours ------------------------------------------------------------------------

void Personal::ColorElegido(raster::Surface& paleta, raster::Surface& muestra, Color& color, float X, float Y) {
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    const Color elegido = paleta.point(X, Y);
    if (elegido == raster::kNoColor) return;
    color = elegido;
    muestra.setBackColor(color);
    CalculaColoresDerivados();
}

void Personal::Pic_ColFonSel_MouseDown(float X, float Y) {
    ColorElegido(Pic_ColFonSel, Pic_ColFonMue, juego.ColorFondo, X, Y);
}

void Personal::Pic_ColPzaSel_MouseDown(float X, float Y) {
    ColorElegido(Pic_ColPzaSel, Pic_ColPzaMue, juego.ColorPiezas, X, Y);
}

// --- dials and selectors ------------------------------------------------------------------

void Personal::Potenciometro_Click(int Index) {
    if (Index == 1) preferencias.VelocidadJuego = Potenciometro[1].entero("PValor");
    if (Index == 2) juego.FactorAtraccion = Potenciometro[2].entero("PValor");
}

void Personal::Selector_Click(int Index) {
    if (Index == 1) {
        // Solving needs a model: with none stored the game stays in design.
        if (Selector[1].entero("PElemento") == int(ModoTangram::Resolucion) && Lis_Modelos->listCount() == 0) {
            MuestraMensaje("Modelos de Tangram",
                           "No hay ningún modelo de Tangram archivado, así que no se puede resolver ninguno.  Cree "
                           "una figura y guárdela como modelo.",
                           kLineasSinModelos, kAviso);
            Selector[1].ponEntero("PElemento", int(juego.ModoTangram));
            return;
        }
        juego.ModoTangram = static_cast<ModoTangram>(Selector[1].entero("PElemento"));
        CambiandoModo = true;
        TActSegunModo();
        CambiandoModo = false;
    } else if (Index == 2) {
        juego.TipoFondo = Selector[2].entero("PElemento");
        CambiandoFondo = true;
        DisponeControles();
        CambiandoFondo = false;
    }
}

// --- Tangram models ----------------------------------------------------------------------

void Personal::Lis_Modelos_Click() {
    const int indice = Lis_Modelos->listIndex();
    if (indice < 0) return;
    if (!CargandoVentana && !CambiandoModo) Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    juego.NumeroModelo = Lis_Modelos->itemData(indice);
    juego.NombreModelo = Lis_Modelos->list(indice);
    CargaModeloTangram(shell, juego.NumeroModelo, puzzle.Piezas);
    ImagenCambia();
}

// "d" deletes the selected model after a question. The key goes no further:
// the list's own search by typed letters would otherwise move the selection
// to a model beginning with "d" right after the question, choosing it
// behind the player's back.
void Personal::Lis_Modelos_KeyPress(int& KeyAscii) {
    if (KeyAscii != 'd' && KeyAscii != 'D') return;
    KeyAscii = 0;
    const int indice = Lis_Modelos->listIndex();
    if (indice < 0) return;  // an empty list: nothing to take, nothing written
    const std::string nombre = Lis_Modelos->list(indice);
    juego.NumeroModelo = Lis_Modelos->itemData(indice);
    const bool borra =
        MuestraMensaje("Borrar modelo de Tangram",
                       "Va a borrar el modelo de Tangram con el nombre:" + kFin + kFin + nombre + kFin + kFin +
                           "Pulse el botón   Aceptar   para borrar este modelo.   Si pulsa el botón  "
                           "Cancelar  no se borrará ninguno.",
                       kLineasBorrarModelo, kPregunta, 4010);
    Repinta();
    if (!borra) return;
    // The record is blanked in place: the others keep their numbers and the
    // next model saved fills this one first.
    const std::string ruta = RutaArchivo(shell.CarpetaArchivo, ArchivoDatos::Modelos);
    rt::RecordFile archivo;
    rt::FileStatus fallo = archivo.open(ruta, kLongitudRegistroModelo);
    if (!fallo && (juego.NumeroModelo < 1 || juego.NumeroModelo > archivo.recordCount()))
        fallo = rt::FileError{rt::err::kBadRecordNumber, ruta};
    if (!fallo) fallo = archivo.put(juego.NumeroModelo, RegistroLibre());
    if (fallo) {
        MuestraMensaje("Borrar modelo de Tangram",
                       "No se ha podido borrar el modelo en el archivo " + ruta + " (error " +
                           std::to_string(fallo->number) + ").",
                       kLineasBorradoFallido, kAviso, 4010);
        Repinta();
        return;
    }
    LlenaListaModelos();
    if (Lis_Modelos->listCount() > 0) Lis_Modelos->setListIndex(0);
}

// --- the attraction test ------------------------------------------------------------------

void Personal::MuevePrueba(int x, int y) { Pic_PruebaPeq.move(x, y); }

// Every step is put on the screen at once: no event runs during the delays,
// nor until the test has ended.
void Personal::Pic_BotPrueba_MouseDown() {
    raster::Surface& boton = Pic_BotPrueba;
    DibujaBoton(boton, true);
    ImprimeTextoRelieve(boton, 9, 5, "Probar atracción", true);
    boton.refresh();
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    MuevePrueba(kXInicioPrueba, kYInicioPrueba);
    const PasosAtraccion pasos = CalculaPasosAtraccion(juego.FactorAtraccion);
    for (int i = 1; i <= pasos.lentos; ++i) {
        Pic_Prueba.refresh();
        MuevePrueba(XPasoLento(i), YPasoLento(i));
        Retardar(22);
    }
    for (int parpadeo = 0; parpadeo < 6; ++parpadeo) {
        Pic_PruebaPeq.setVisible(false);
        Pic_Prueba.refresh();
        Retardar(45);
        Pic_PruebaPeq.setVisible(true);
        Pic_Prueba.refresh();
        Retardar(140);
    }
    for (int i = 26 - pasos.rapidos + 1; i <= 26; ++i) {
        MuevePrueba(XPasoRapido(i), YPasoRapido(i));
        Pic_Prueba.refresh();
        Retardar(4);
    }
    Sonido(ModoSonido::HastaElFinal, Son::EnSuSitio);
    Retardar(200);
    DibujaBoton(boton, false);
    ImprimeTextoRelieve(boton, 9, 4, "Probar atracción", true);
    boton.refresh();
    Sonido(ModoSonido::HastaElFinal, Son::Suelta);
}

}  // namespace tanif
