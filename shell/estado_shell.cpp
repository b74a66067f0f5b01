#include "shell/estado_shell.h"

#include "engine/estado.h"

namespace tanif {

EstadoShell shell;

namespace {
// Built on first use: the parts above register while statics start.
std::vector<void (*)()>& ReiniciosAnadidos() {
    static std::vector<void (*)()> reinicios;
    return reinicios;
}
}  // namespace

void ReiniciaTodo() {
    shell = {};
    ReiniciaEstado();
    for (auto reinicia : ReiniciosAnadidos()) reinicia();
}

void ReiniciaTambien(void (*reinicia)()) { ReiniciosAnadidos().push_back(reinicia); }

void Avisa(const EstadoShell& estado, const std::string& titulo, const std::string& texto, int lineas, int botones,
           int ayuda) {
    if (estado.mensajero) estado.mensajero(titulo, texto, lineas, botones, ayuda);
}

}  // namespace tanif
