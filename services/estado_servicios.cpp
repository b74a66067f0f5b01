#include "services/estado_servicios.h"

namespace tanif {

Preferencias preferencias;
CajaMensaje cajaMensaje;

void ReiniciaServicios() {
    preferencias = {};
    cajaMensaje = {};
}

}  // namespace tanif
