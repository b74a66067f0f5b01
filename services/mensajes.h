// The program's own message box: a notice with one exit button or a question
// with Aceptar and Cancelar, and an optional help button. The call returns
// when the box has closed; the answer is left in cajaMensaje.RespuestaMensaje.
#pragma once

#include <optional>
#include <string>

#include "services/estado_servicios.h"

namespace tanif {

// `Texto` may hold line breaks ("\r\n"); `Lineas` counts the lines it takes.
// A text that takes more lines (a long path breaks where its line ends)
// makes the box as tall as the whole text needs.
void MuestraMensaje(const std::string& Titulo, const std::string& Texto, int Lineas, int Botones,
                    std::optional<int> Ayuda = {});

}  // namespace tanif
