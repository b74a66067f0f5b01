#include "table/mando_grabadora.h"

#include <QApplication>
#include <QTimer>
#include <optional>
#include <utility>

#include "engine/estado.h"
#include "engine/grabadora.h"
#include "engine/tablas.h"
#include "engine/tarea.h"
#include "platform/raster/blit.h"
#include "services/mensajes.h"
#include "services/mesa.h"
#include "services/sonido.h"
#include "services/ventana_mensajes.h"
#include "table/comandos.h"
#include "table/opciones.h"

namespace tanif {
namespace {

// Sizes of each spot's hover and press areas, and the source of its pressed
// image in Pic_BmpVario (the lit copy 51 pixels right of the released one,
// which sits where the spot sits). The switch paints itself.
struct Medidas {
    int anchoSobre, anchoPulsa, alto;
};
constexpr Medidas kMedidas[7] = {{0, 0, 0},    {38, 38, 13}, {21, 21, 13}, {21, 21, 13},
                                 {21, 21, 13}, {21, 21, 13}, {25, 21, 13}};
constexpr int kDesplazamientoPulsado = 51;
constexpr int kAnchoImagen = 21, kAltoImagen = 13;

void PintaSitio(SitioMando sitio, bool pulsado) {
    Mesa& m = mesa();
    const PuntoGrabadora& p = tablas.PosBotonesGrabadora[std::size_t(sitio)];
    raster::bitBlt(m.Pic_Grabadora, p.X, p.Y, kAnchoImagen, kAltoImagen, m.Pic_BmpVario,
                   p.X + (pulsado ? kDesplazamientoPulsado : 0), p.Y, raster::SRCCOPY);
    m.Pic_Grabadora.refresh();
}

void PasoUnico(SitioMando sitio, bool puede, Sentido sentido) {
    PintaSitio(sitio, true);
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    if (puede) ReproduceMovimiento(sentido);
    PintaSitio(sitio, false);
    Sonido(ModoSonido::HastaElFinal, Son::Suelta);
}

// Replays one way until the end of the recording, the remote goes off or a
// second press clears `sigue`.
void ReproduccionAutomatica(SitioMando sitio, bool& sigue, Sentido sentido) {
    if (sigue) {
        DetenTarea();
        return;
    }
    PintaSitio(sitio, true);
    Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
    sigue = true;
    {
        const EnTarea tarea(Tarea::Reproduccion);
        const auto quedan = [sentido] {
            return sentido == Sentido::Atras ? grabadora.PosGrabacion >= 1
                                             : grabadora.PosGrabacion < grabadora.PosFinGrabacion;
        };
        while (sigue && grabadora.GrabadoraEncendida && quedan()) {
            if (!ReproduceMovimiento(sentido)) break;
            Retardar(60);
            mesa().DejaCorrerEventos();
        }
    }
    PintaSitio(sitio, false);
    Sonido(ModoSonido::HastaElFinal, Son::Suelta);
    sigue = false;
}

// Switching the remote off ends any automatic replay: the replay would
// otherwise go on over a game that is no longer frozen.
void ApagaMando() {
    DetenTarea();
    ApagaGrabadora();
}

// A press that met another task (solving, an ordering, a turn): the task
// was told to stop, and the spot acts once the task has ended and no box is
// open, if it can still act then. A later press takes its place.
std::optional<SitioMando> pendiente;
constexpr int kEsperaTrasTareaMs = 20;

void Actua(SitioMando sitio);

void TrasTarea() {
    if (!pendiente) return;
    if (JuegoOcupado() || QApplication::activeModalWidget() != nullptr || MensajesAbierto() != nullptr) {
        QTimer::singleShot(kEsperaTrasTareaMs, TrasTarea);
        return;
    }
    const SitioMando sitio = *std::exchange(pendiente, std::nullopt);
    if (SitioUsable(sitio)) Actua(sitio);
}

void Aplaza(SitioMando sitio) {
    DetenTarea();
    const bool esperando = pendiente.has_value();
    pendiente = sitio;
    if (!esperando) QTimer::singleShot(0, TrasTarea);
}

// A shuffle stopped halfway would leave the board hardly shuffled: the press
// is refused, saying why.
void Rechaza(SitioMando sitio) {
    const char* accion = sitio == SitioMando::Interruptor
                             ? (grabadora.GrabadoraEncendida ? "apagar el mando" : "encender el mando")
                             : "usar el mando";
    MuestraMensaje("Grabadora de movimientos", TextoRechazo(accion), kLineasRechazoTarea, kAviso);
}

}  // namespace

SitioMando SitioEn(float X, float Y, bool pulsacion) {
    for (int s = 1; s <= 6; ++s) {
        const PuntoGrabadora& p = tablas.PosBotonesGrabadora[std::size_t(s)];
        const Medidas& d = kMedidas[s];
        const int ancho = pulsacion ? d.anchoPulsa : d.anchoSobre;
        if (X >= p.X && X <= p.X + ancho && Y >= p.Y && Y <= p.Y + d.alto) return SitioMando(s);
    }
    return SitioMando::Ninguno;
}

bool SitioUsable(SitioMando sitio) {
    const Grabadora& g = grabadora;
    if (sitio == SitioMando::Ninguno) return false;
    const bool on = g.GrabadoraEncendida;
    switch (sitio) {
    case SitioMando::Interruptor: return true;
    case SitioMando::Retrocede: return on && g.PosGrabacion >= 1 && TareaActual() != Tarea::Reproduccion;
    case SitioMando::Avanza: return on && g.PosGrabacion < g.PosFinGrabacion && TareaActual() != Tarea::Reproduccion;
    case SitioMando::RetrocesoAutomatico: return on && g.PosGrabacion >= 1 && !modos.AvanceAutomatico;
    case SitioMando::AvanceAutomatico: return on && g.PosGrabacion < g.PosFinGrabacion && !modos.RetrocesoAutomatico;
    case SitioMando::Restaura: return on && g.PosGrabacion != g.PosFinGrabacion && TareaActual() != Tarea::Reproduccion;
    case SitioMando::Ninguno: break;
    }
    return false;
}

std::string TextoSitio(SitioMando sitio) {
    switch (sitio) {
    case SitioMando::Interruptor: return grabadora.GrabadoraEncendida ? " Apagar mando " : " Encender mando ";
    case SitioMando::Retrocede: return " Retroceder 1 movimiento ";
    case SitioMando::Avanza: return " Avanzar 1 movimiento ";
    case SitioMando::RetrocesoAutomatico: return " Retroceso automático ";
    case SitioMando::AvanceAutomatico: return " Avance automático ";
    case SitioMando::Restaura: return " Restaurar puzzle ";
    case SitioMando::Ninguno: break;
    }
    return {};
}

void MueveSobreMando(float X, float Y) {
    Mesa& m = mesa();
    const SitioMando sitio = SitioEn(X, Y, false);
    const bool usable = SitioUsable(sitio);
    const std::string texto = usable ? TextoSitio(sitio) : std::string();
    if (m.MousePointer() != raster::kPointerDefault && !usable) m.setMousePointer(raster::kPointerDefault);
    else if (m.MousePointer() == raster::kPointerDefault && usable) CambiaCursor(m, "ManoIndice");
    if (m.Pic_Grabadora.toolTipText() != texto) m.Pic_Grabadora.setToolTipText(texto);
    modos.EstadoCursor = -1;
}

void PulsaMando(float X, float Y) {
    // The pointer is the hand only over a usable spot (or the hourglass of a
    // running command, which the spots' own conditions then stop).
    if (mesa().MousePointer() == raster::kPointerDefault) return;
    OcultaOpciones();
    const SitioMando sitio = SitioEn(X, Y, true);
    if (sitio == SitioMando::Ninguno) return;
    // Another task than the remote's own replays owns the table: a usable
    // spot stops it and acts once it has ended, or is refused when the task
    // cannot stop midway.
    switch (TareaActual()) {
    case Tarea::Ninguna:
    case Tarea::Reproduccion: break;
    case Tarea::Barajado:
        if (SitioUsable(sitio)) Rechaza(sitio);
        return;
    case Tarea::Ordenacion:
    case Tarea::Resolucion:
    case Tarea::Giro:
        if (SitioUsable(sitio)) Aplaza(sitio);
        return;
    }
    // The pointer changes only on a move: a spot may have stopped being
    // usable since, and then only looks pressed.
    Actua(sitio);
}

bool MandoPendiente() { return pendiente.has_value(); }

namespace {

void Actua(SitioMando sitio) {
    Grabadora& g = grabadora;
    switch (sitio) {
    case SitioMando::Interruptor:
        if (g.GrabadoraEncendida) {
            mesa().setMousePointer(raster::kPointerHourglass);
            Retardar(10);
            while (g.PosGrabacion < g.PosFinGrabacion && ReproduceMovimiento(Sentido::Adelante)) {
            }
            ApagaMando();
        } else if (g.PosGrabacion >= 1) {
            EnciendeGrabadora();
        }
        break;
    case SitioMando::Retrocede:
        if (TareaActual() == Tarea::Reproduccion) return;
        PasoUnico(sitio, g.GrabadoraEncendida && g.PosGrabacion >= 1, Sentido::Atras);
        break;
    case SitioMando::Avanza:
        if (TareaActual() == Tarea::Reproduccion) return;
        PasoUnico(sitio, g.GrabadoraEncendida && g.PosGrabacion < g.PosFinGrabacion, Sentido::Adelante);
        break;
    case SitioMando::RetrocesoAutomatico:
        if (modos.AvanceAutomatico || !g.GrabadoraEncendida) return;
        ReproduccionAutomatica(sitio, modos.RetrocesoAutomatico, Sentido::Atras);
        break;
    case SitioMando::AvanceAutomatico:
        if (modos.RetrocesoAutomatico || !g.GrabadoraEncendida) return;
        ReproduccionAutomatica(sitio, modos.AvanceAutomatico, Sentido::Adelante);
        break;
    case SitioMando::Restaura:
        if (TareaActual() == Tarea::Reproduccion || !g.GrabadoraEncendida) return;
        PintaSitio(sitio, true);
        mesa().setMousePointer(raster::kPointerHourglass);
        Sonido(ModoSonido::HastaElFinal, Son::Pulsa);
        Retardar(8);
        PintaSitio(sitio, false);
        Retardar(8);
        ApagaMando();
        break;
    case SitioMando::Ninguno: break;
    }
}

}  // namespace

}  // namespace tanif
