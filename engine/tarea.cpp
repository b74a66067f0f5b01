/*
 * Holds the running task and its stop mark; EnTarea guards set and restore them, and DetenTarea
 * marks a stop and clears the loops' flags.
 */
#include "engine/tarea.h"

#include "engine/estado.h"

namespace tanif {
namespace {
Tarea actual = Tarea::Ninguna;
bool detenida = false;
}  // namespace

Tarea TareaActual() { return actual; }

bool TareaDetenida() { return detenida; }

void DetenTarea() {
    if (actual != Tarea::Ninguna) detenida = true;
    modos.Resolviendo = false;
    modos.OrdenandoPiezas = false;
    modos.GirandoPieza = false;
    modos.AvanceAutomatico = false;
    modos.RetrocesoAutomatico = false;
}

EnTarea::EnTarea(Tarea tarea) : anterior_(actual) {
    if (actual == Tarea::Ninguna) {
        actual = tarea;
        detenida = false;
    }
}

// A nested guard restores the outer task, so the stop mark is cleared only when the outermost
// guard ends.
EnTarea::~EnTarea() {
    actual = anterior_;
    if (actual == Tarea::Ninguna) detenida = false;
}

}  // namespace tanif
