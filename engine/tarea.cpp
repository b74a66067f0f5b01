#include "engine/tarea.h"

namespace tanif {
namespace {
Tarea actual = Tarea::Ninguna;
}  // namespace

Tarea TareaActual() { return actual; }

EnTarea::EnTarea(Tarea tarea) : anterior_(actual) {
    if (actual == Tarea::Ninguna) actual = tarea;
}

EnTarea::~EnTarea() { actual = anterior_; }

}  // namespace tanif
