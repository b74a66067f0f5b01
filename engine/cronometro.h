// The two read-outs of the button panel: the chronometer (its switch, the
// once-a-second tick and the elapsed time) and the count of pieces in place.
#pragma once

#include <cstdint>
#include <string>

namespace tanif {

// What the chronometer is told to do.
enum class Cronometro { Arranca, Para };

// Whether the chronometer runs, whoever asks: the one rule that sets
// CronometroActivo. It runs only over an unsolved puzzle: a start asked for a
// solved one leaves it stopped. Nothing is drawn; SegundosJuego is not
// touched.
void DecideCronometro(Cronometro Estado);
// Paints the chronometer's switch and the frame of Pic_Cronome as
// CronometroActivo says.
void PintaInterruptorCronometro();
// Starts or stops the chronometer: decides, then paints the switch.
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
