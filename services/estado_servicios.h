// The state of the services every window and the engine share: the general
// preferences and the fields of the message box. Every object the services
// change while the game runs is declared here and reset by ReiniciaServicios.
#pragma once

namespace tanif {

// The general preferences: sound, game speed and the information window.
// Read from and written to the settings file.
struct Preferencias {
    bool SonidoActivo = true;
    int VelocidadJuego = 50;  // 0..100, 50 neutral
    bool VentanaInfo = true;
};

// What the message box was last asked to show, and the player's answer.
struct CajaMensaje {
    int LineasMensaje = 0;          // text lines: the box's height follows them, at least the text's own
    int TipoMensaje = 0;            // 1 notice, anything else a question
    int AyudaMensaje = 0;           // help topic, 0 for none
    bool RespuestaMensaje = false;  // true Aceptar, false Cancelar
};

extern Preferencias preferencias;
extern CajaMensaje cajaMensaje;

// Resets all of the above to their initial values.
void ReiniciaServicios();

}  // namespace tanif
