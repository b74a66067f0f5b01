/*
 * Defines the shared preferences and message-box state, and resets them together with the open
 * message box and the table.
 */
#include "services/estado_servicios.h"

#include "services/mensajes.h"
#include "services/mesa.h"

namespace tanif {

Preferencias preferencias;
CajaMensaje cajaMensaje;

void ReiniciaServicios() {
    CierraMensajeAbierto();
    preferencias = {};
    cajaMensaje = {};
    ReiniciaMesa();
}

}  // namespace tanif
