#include "table/gesto.h"

#include "shell/estado_shell.h"

namespace tanif {

Gesto gesto;

void ReiniciaGesto() { gesto = {}; }

int XPulsacion() { return gesto.XPulsacion; }
int YPulsacion() { return gesto.YPulsacion; }
int BotonPulsado() { return gesto.BotonPulsado; }
int PiezaSeleccionada() { return gesto.PiezaSeleccionada; }

namespace {
// The shell's reset lies below the table: the table hands it its part.
[[maybe_unused]] const bool reiniciaConTodo = (ReiniciaTambien(ReiniciaGesto), true);
}  // namespace

}  // namespace tanif
