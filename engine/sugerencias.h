// The hint panel at the bottom left of the visible table: three lines of a
// hint, a "más ayuda" link to its help topic and a close box.
#pragma once

#include <cstdint>

namespace tanif {

// The hint shown last, its help topic and the millisecond clock when it was
// shown (the table's timer shows another one 15000 ms later).
struct EstadoSugerencias {
    int SugerenciaActual = 0;
    std::int32_t TemaSugerencia = 0;
    std::uint32_t TiempoSugerencia = 0;
};

// Panel geometry.
constexpr int kAnchoSugerencia = 423;
constexpr int kAltoSugerencia = 64;
constexpr int kCaracteresLinea = 59;

// The hint that tells the player to click a piece for the tutor to point at
// its place.
constexpr int kSugerenciaTutor = 52;

// Paints hint Numero (0..90) into Pic_Sugerencia, shows it and remembers it;
// does nothing while the information window is off. Any other number shows
// an empty panel (topic 0).
void MuestraSugerencia(int Numero);

}  // namespace tanif
