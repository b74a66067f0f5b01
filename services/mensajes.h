// The program's own message box: a notice with one exit button or a question
// with Aceptar and Cancelar, and an optional help button. The call returns
// when the box has closed; the answer is left in RespuestaMensaje.
#pragma once

#include <optional>
#include <string>

namespace tanif {

extern int LineasMensaje;      // text lines: the box's height follows them, at least the text's own
extern int TipoMensaje;        // 1 notice, anything else a question
extern int AyudaMensaje;       // help topic, 0 for none
extern bool RespuestaMensaje;  // true Aceptar, false Cancelar

// `Texto` may hold line breaks ("\r\n"); `Lineas` counts the lines it takes.
// A text that takes more lines (a long path breaks where its line ends)
// makes the box as tall as the whole text needs.
void MuestraMensaje(const std::string& Titulo, const std::string& Texto, int Lineas, int Botones,
                    std::optional<int> Ayuda = {});

}  // namespace tanif
