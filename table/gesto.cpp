#include "table/gesto.h"

#include "shell/estado_shell.h"

namespace tanif {

Gesto gesto;

void ReiniciaGesto() { gesto = {}; }

int XPulsacion() { return gesto.XPulsacion; }
int YPulsacion() { return gesto.YPulsacion; }
int BotonPulsado() { return gesto.BotonPulsado; }
int PiezaSeleccionada() { return gesto.PiezaSeleccionada; }

void EnlazaReinicioGesto() {
    // The shell's reset lies below the table: the table hands it its part,
    // once.
    [[maybe_unused]] static const bool enlazado = (ReiniciaTambien(ReiniciaGesto), true);
}

}  // namespace tanif
