// The state of the services every window and the engine share: the general
// preferences and the fields of the message box. ReiniciaServicios resets
// these and the rest of what the services hold while the game runs.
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

// Resets everything the services hold for a game: the values above, the
// off-screen table (laid out afresh) and the message box (one that is open is
// closed). Two things stay: the program cursors, built from the resources
// once, and the window installed with setMesa, which belongs to whoever
// installed it (tools and tests install theirs before or after the reset and
// remove it themselves); it stays the table mesa() gives.
void ReiniciaServicios();

}  // namespace tanif
