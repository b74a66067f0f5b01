// The statistics window "Estadis" for the windows layer, tests and tools:
// the report composed from the running game, the window's controls and its
// handlers.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/forms/controls.h"
#include "platform/forms/pointers.h"
#include "records/informe.h"
#include "records/ventana_informe.h"

namespace tanif {

// One row of the Tangram piece table: the piece's name and its box, each
// size printed at its x so that two-digit sizes right-align with three-digit
// ones.
struct FilaTangram {
    int Y = 0;
    std::string Nombre, Ancho, Alto;
    int XAncho = 0, XAlto = 0;
};

struct InformeEstadisticas {
    std::vector<LineaInforme> Lineas;
    int YTablaTangram = 0;  // the table's header line; 0 without a table
    std::vector<FilaTangram> Tangram;
    int YNombre = 0;         // the player's name line
    int PosX = 0, PosY = 0;  // the window's width and the report's height
};

// Composes the report of the game in play. Except in Tangram design mode it
// first recounts PiezasColocadas, which keeps the new count.
InformeEstadisticas ComponeEstadisticas();

class Estadis : public VentanaInforme {
public:
    Estadis();

    forms::TextBox* Tex_Nombre = nullptr;  // lies on Texto
    InformeEstadisticas Informe;
    int PosX = 0, PosY = 0;

    // --- handlers and operations ---------------------------------------------
    void Form_Load();
    void Form_KeyPress(int& KeyAscii);
    void Estadisticas();
    void DibujaFondo();
    void Pic_BotAyuda_MouseDown();
    void Pic_BotSalir_Click();
    void Tex_Nombre_Change();
};

}  // namespace tanif
