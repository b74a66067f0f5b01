// The general preferences every window and the engine read: sound, game speed
// and the information window. Read from and written to the settings file.
#pragma once

namespace tanif {

struct Preferencias {
    bool SonidoActivo = true;
    int VelocidadJuego = 50;  // 0..100, 50 neutral
    bool VentanaInfo = true;
};

extern Preferencias preferencias;

}  // namespace tanif
