// The command "Ordenar las piezas" of the moving-pieces game and the Tangram:
// every piece not in place glides, with a sound and a recorded move, to the
// sides of the table.
#pragma once

namespace tanif {

// Orders the pending pieces while modos.OrdenandoPiezas stays true (it is
// read after every piece examined) and leaves the mode off.
void OrdenaPiezas();

// The spacing factor of the moving-pieces ordering: the free width divided
// among the slots, in piece sides, at most 1.1; and the slot count.
int HuecosOrdenacion(int pendientes);
float FactorOrdenacion(float anchoLibre, int huecos, int ladoMayor);

// Each game's ordering, as its record names it.
void OrdenaTangram();
void OrdenaPiezasMoviles();

}  // namespace tanif
