#include "engine/estado.h"

#include "services/estado_servicios.h"

// The engine draws on off-screen surfaces only; a library that brought Qt
// Widgets onto its include path would let a window creep into it.
#if __has_include(<QWidget>)
#error "Qt Widgets is on the engine's include path"
#endif

namespace tanif {

Juego juego;
Geometria geometria;
Puzzle puzzle;
Progreso progreso;
Grabadora grabadora;
Modos modos;
Traslado traslado;
Aspecto aspecto;
Deslizantes deslizantes;
Botonera botonera;
EstadoSugerencias sugerencias;
Regiones regiones;

void ReiniciaEstado() {
    juego = {};
    geometria = {};
    puzzle = {};
    progreso = {};
    grabadora = {};
    modos = {};
    traslado = {};
    aspecto = {};
    deslizantes = {};
    botonera = {};
    sugerencias = {};
    regiones = {};
    ReiniciaServicios();
}

}  // namespace tanif
