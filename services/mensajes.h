// The program's own message box: a notice with one exit button or a question
// with Aceptar and Cancelar, and an optional help button. The call returns
// when the box has closed, with the answer: true for Aceptar (and for a
// notice), false for Cancelar or a question closed unanswered. The answer is
// also left in cajaMensaje.RespuestaMensaje for older callers.
#pragma once

#include <optional>
#include <string>

#include "services/estado_servicios.h"

namespace tanif {

// What `Botones` asks for: a notice with its one exit button, or a question
// with Aceptar and Cancelar.
constexpr int kAviso = 1;
constexpr int kPregunta = 2;

// `Texto` may hold line breaks ("\r\n"); `Lineas` counts the lines it takes.
// A text that takes more lines (a long path breaks where its line ends)
// makes the box as tall as the whole text needs.
bool MuestraMensaje(const std::string& Titulo, const std::string& Texto, int Lineas, int Botones,
                    std::optional<int> Ayuda = {});

// Part of ReiniciaServicios: closes the box that is open, if any, as a
// question closed unanswered.
void CierraMensajeAbierto();

}  // namespace tanif
