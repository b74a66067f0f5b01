// The program's start: the splash, the folders, the screen check, the main
// window loaded hidden and laid over the screen, the settings, the panel, the
// current kind's game and the welcome message, in that order.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/forms/form.h"
#include "services/mesa.h"

namespace tanif {

// The splash window: its picture centred on the screen for 1500 ms at the
// neutral speed; it closes itself once it becomes the active window.
class Careta : public forms::Form {
public:
    Careta();
    void Form_Load();
    void Form_Activate();
};

// What the start-up does with the main window besides the engine's view of
// it: the windows layer provides it.
struct VentanaPrincipal {
    // Loads the window hidden (its load handler runs) and installs it as
    // mesa().
    std::function<Mesa&()> Carga;
    // Lays it at the screen's top-left corner with this size in pixels.
    std::function<void(int ancho, int alto)> Coloca;
    // Shows it modeless.
    std::function<void()> Muestra;
};

// The question when the screen is narrower than 800 pixels.
std::string TextoResolucion(int ancho, int alto);
inline constexpr const char* kTextoBienvenida =
    "Si   desea   consultar   una   descripción   general   de   este programa  para  conocer  "
    "rápidamente  su  funcionamiento, pulse el botón de Ayuda.";

// Runs the start-up sequence. Returns false when the player refused to go on
// with a narrow screen, or when another running copy of the game works in
// the same folder (it is told, and nothing is written): the program then
// ends at once.
bool Main(const VentanaPrincipal& ventana);

}  // namespace tanif
