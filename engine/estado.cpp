#include "engine/estado.h"

#include "services/estado_servicios.h"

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
