// The gesture in progress on the game table, as the table's play units keep
// it: whether a piece is held, dropping or turning, where the last press was
// and with which button, where the moved piece lay before the move, and where
// the pointer was at the drag's last step. Nothing below the table (the
// engine, the recorder, the ordering, the shuffle) can change it.
// Only the table's play units change it; the options panel asks through the
// read functions below. The one reset of the running game (ReiniciaTodo)
// clears it, once the table has joined it there (EnlazaReinicioGesto).
#pragma once

namespace tanif {

struct Gesto {
    // A piece is held by the pointer (or a tile has slid and awaits its
    // release), and the release is dropping it.
    bool Arrastrando = false;
    bool SoltandoPieza = false;
    // The piece under the pointer (0 none): the one a press picks, turns or
    // shows with the tutor.
    int PiezaSeleccionada = 0;
    // The last press on the table: pointer position and button (1 left, 2 right).
    int XPulsacion = 0, YPulsacion = 0, BotonPulsado = 0;
    // The moved piece's position before the move (the recorded move's before).
    int XInicial = 0, YInicial = 0;
    // The drag: the pointer's position at the last step, in table pixels.
    int XRatonAnterior = 0, YRatonAnterior = 0;
};

// The table's one gesture.
extern Gesto gesto;

// Clears the gesture (a fresh start).
void ReiniciaGesto();
// Joins ReiniciaGesto to ReiniciaTodo: called where a table is set up (the
// window, the tool, the tests); a second call changes nothing.
void EnlazaReinicioGesto();

// The last press on the table: its table pixel and its button.
int XPulsacion();
int YPulsacion();
int BotonPulsado();
// The piece under the pointer (0 none).
int PiezaSeleccionada();

}  // namespace tanif
