// The two read-outs of the button panel: the chronometer (its switch, the
// once-a-second tick and the elapsed time) and the count of pieces in place.
#pragma once

#include <cstdint>
#include <string>

namespace tanif {

// What the chronometer is told to do.
enum class Cronometro { Arranca, Para };

// Starts or stops the chronometer; paints the switch and the frame of
// Pic_Cronome. SegundosJuego is not touched. The chronometer runs only over
// an unsolved puzzle: a start asked for a solved one leaves it stopped.
void ActivaCronometro(Cronometro Estado);

// One tick of the one-second timer: when the chronometer runs, counts one
// second and shows the time; otherwise does nothing.
void ActualizaCronometro();

// Paints the time read-out from SegundosJuego without counting (the panel
// layout uses it, so laying the panel out adds no second that was not played).
void MuestraCronometro();

// Text of the time read-out: hours, minutes and seconds played; hours keep
// counting past a day ("25:01:01" for 90,061 seconds).
std::string TextoCronometro(std::int32_t SegundosJuego);

// Whether a Tangram figure is being designed: a design is not a timed game,
// so the panel shows no clock, counter or recorder.
bool EnModoDiseno();

// Recounts progreso.PiezasColocadas and shows "placed / total", except in
// Tangram design mode, where only the count is kept.
void CuentaPiezasColocadas();

}  // namespace tanif
