// The presses on the button panel. Each command stops the chronometer while
// it runs and restores it afterwards; a button marked unusable ignores them.
#include <QCoreApplication>

#include "engine/botonera.h"
#include "engine/cronometro.h"
#include "engine/dibujo.h"
#include "engine/estado.h"
#include "personalize/personal.h"
#include "services/mensajes.h"
#include "services/sonido.h"
#include "shell/configuracion.h"
#include "shell/partida.h"
#include "table/mesa_ventana.h"
#include "table/soltar.h"

namespace tanif {
namespace {

void ParaCronometro() {
    progreso.CronoGuardado = progreso.CronometroActivo;
    ActivaCronometro(2);
}

void RestauraCronometro() { ActivaCronometro(progreso.CronoGuardado ? 1 : 2); }

}  // namespace

void MesaVentana::Pic_Boton_MouseDown(int Index, int Button, int Shift, float X, float Y) {
    (void)Button, (void)Shift, (void)X, (void)Y;
    if (Index < 1 || Index > 12 || botonera.EstadoBotones[std::size_t(Index)] == kBotonNoUsable) return;
    switch (Index) {
    case 2:
        Personalizar();
        break;
    case 7:
        Salir();
        break;
    default:
        break;
    }
}

void MesaVentana::Personalizar() {
    Sonido(0, 9);
    ParaCronometro();
    ComandoPersonalizar();
    RestauraCronometro();
}

void MesaVentana::Salir() {
    Sonido(0, 9);
    if (grabadora.GrabadoraEncendida) {
        MuestraMensaje("Salir del programa",
                       "Tiene que apagar la Grabadora de movimientos antes de poder salir del programa.", 2, 1, 2170);
        return;
    }
    ParaCronometro();
    RespuestaMensaje = true;
    MuestraMensaje("Salir de Tanif33", "¿Desea abandonar el programa?", 1, 2);
    if (!RespuestaMensaje) {
        RestauraCronometro();
        return;
    }
    TerminaArrastre();  // a piece still lifted is saved where it was picked
    GuardaConfiguracion();
    GuardaPartidaJuego(shell);
    Formulario.unload();
    QCoreApplication::quit();
}

}  // namespace tanif
