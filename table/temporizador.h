// What lives on the main window's one-second timer: the chronometer button
// of the panel, the tick itself, and the hint pane on the table with its
// close box, its "más ayuda" link and the random hint every 15 seconds.
#pragma once

namespace tanif {

// The chronometer button's hot spot, in Pic_Cronome's pixels, both ends in.
bool EnBotonCronometro(float X, float Y);
void MueveSobreCronometro(float X, float Y);
void PulsaCronometro();

// One tick: the chronometer, stale hints replaced, and a random hint once
// 15 s have passed since the last one was shown.
void TicTemporizador();

// The hint a draw R (0 <= R < 120) offers in the present game, 0 when R
// falls in a gap or the hint's condition does not hold.
int SugerenciaPorSorteo(float R);
// Draws until a hint is offered (some always are).
int SorteaSugerencia();

// The hint pane: the close box (the first press explains how to reopen the
// pane, the second closes it), the help link, the pointer leaving the table.
void PulsaCerrarSugerencia();
void PulsaMasAyuda();
void MueveSobreSugerencia();

}  // namespace tanif
