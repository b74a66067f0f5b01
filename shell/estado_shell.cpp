#include "shell/estado_shell.h"

#include "engine/estado.h"

namespace tanif {

EstadoShell shell;

void ReiniciaTodo() {
    shell = {};
    ReiniciaEstado();
}

void Avisa(const EstadoShell& estado, const std::string& titulo, const std::string& texto, int lineas, int botones,
           int ayuda) {
    if (estado.mensajero) estado.mensajero(titulo, texto, lineas, botones, ayuda);
}

}  // namespace tanif
