#include "engine/estado.h"

namespace tanif {

Juego juego;
Geometria geometria;
Puzzle puzzle;
Progreso progreso;
Grabadora grabadora;
Modos modos;

void ReiniciaEstado() {
    juego = {};
    geometria = {};
    puzzle = {};
    progreso = {};
    grabadora = {};
    modos = {};
}

}  // namespace tanif
