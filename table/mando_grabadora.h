// The recorder's remote in the button panel: the switch, one move back and
// forward, automatic replay both ways and the button that keeps the puzzle
// at the replay point; their hot spots, pressed look, sounds and tool tips.
#pragma once

#include <string>

namespace tanif {

// The six hot spots of Pic_Grabadora.
enum class SitioMando : int {
    Ninguno = 0,
    Interruptor = 1,
    Retrocede = 2,
    Avanza = 3,
    RetrocesoAutomatico = 4,
    AvanceAutomatico = 5,
    Restaura = 6,
};

// The spot under (X, Y) in Pic_Grabadora's pixels: by the hover areas or by
// the (narrower) press areas. Both ends of each area are included.
SitioMando SitioEn(float X, float Y, bool pulsacion);
// Whether the spot can act now by the recorder's state (the switch always).
bool SitioUsable(SitioMando sitio);
// Its tool tip now (" Encender mando " or " Apagar mando " for the switch).
std::string TextoSitio(SitioMando sitio);

// The pointer moved over the panel: the main window's pointer (the hand over
// a usable spot), the panel's tool tip, and the table's cursor to apply anew.
void MueveSobreMando(float X, float Y);
// A press on the panel (any button). While another long task runs (solving,
// an ordering, a turn) a usable spot stops it and acts once it has ended;
// during a shuffle, which cannot stop midway, it is refused with the reason.
void PulsaMando(float X, float Y);
// Whether a press waits for a task to end.
bool MandoPendiente();

}  // namespace tanif
