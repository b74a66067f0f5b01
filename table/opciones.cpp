#include "table/opciones.h"

#include "engine/estado.h"

namespace tanif {

void Pic_Trabajo_Click() { modos.GirandoPieza = false; }
void MuestraOpcionesSelec() {}
void QuitaResaltadoOpciones() {}
void OcultaOpciones() {}

}  // namespace tanif
