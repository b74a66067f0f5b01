// The fixed column at the right edge of the main window: the twelve command
// buttons, two engraved separators, the chronometer, counter and recorder
// panels, laid out and painted per game kind.
#pragma once

#include <array>

namespace tanif {

// Cursor codes a panel button can carry.
constexpr int kBotonUsable = 23;    // ManoIndice
constexpr int kBotonNoUsable = 12;  // Prohibido: the table ignores its clicks

// Cursor code last given to each button, EstadoBotones[1..12] (0 unused);
// shared with the table window.
struct Botonera {
    std::array<int, 13> EstadoBotones{};
};

// Panel geometry as laid out.
constexpr int kAnchoBotonera = 141;
constexpr int kAltoBotonera = 463;
constexpr int kLadoBoton = 48;

// Lays the panel out for the current game and screen width and paints it;
// leaves every button usable and the recorder remote switched off.
void ColocaBotonera();

}  // namespace tanif
