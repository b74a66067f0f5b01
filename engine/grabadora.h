// The move recorder: every move of a piece in the current game, in order, and
// the replay of the game one move at a time backwards and forwards.
#pragma once

#include <algorithm>

#include "engine/cronometro.h"
#include "engine/movimiento.h"
#include "services/son.h"

namespace tanif {

// The game-state file keeps the moves on one line of at most 1424 entries and
// their count in a 4-digit field, so a recording never holds more moves than
// both allow. When it is full the oldest move gives way to the newest, so the
// recording always ends at the board on the table.
constexpr int kMaxMovimientosGrabados = std::min(1424, 9999);
// Grabacion starts with room for moves up to 100 and grows by 100.
constexpr int kCrecimientoGrabacion = 100;

// What a replay shows, plays and waits for on the table. The replayed move
// itself is applied by AplicaMovimiento, and whether the chronometer runs is
// decided by DecideCronometro; of the rest each default does just the model's
// share of the procedure it is named after (the solved state sets the flag,
// the count counts) and draws nothing, so the recorder runs without surfaces. The game connects an
// implementation that calls the drawing procedures themselves.
class MesaGrabadora {
public:
    virtual ~MesaGrabadora() = default;
    // Draws piece P gliding from (X0, Y0), where it lies, to (X1, Y1); the
    // move that takes it there is applied after the glide.
    virtual void DibujaDesplazamiento(int X0, int Y0, int X1, int Y1, int P) {
        (void)X0, (void)Y0, (void)X1, (void)Y1, (void)P;
    }
    virtual void QuitaPiezaDeImagen(int P) { (void)P; }
    // CortaPieza(P), then DibujaPieza of P into the back buffer.
    virtual void DibujaPiezaEnImagen(int P) { (void)P; }
    virtual void Pic_Trabajo_Paint() {}
    virtual void MuestraPuzzleResuelto();
    virtual void OcultaPuzzleResuelto();
    virtual void CuentaPiezasColocadas();
    // The chronometer's switch painted as CronometroActivo says.
    virtual void PintaInterruptorCronometro() {}
    // The chronometer's read-out painted from SegundosJuego, without counting.
    virtual void MuestraCronometro() {}
    // The recorder's switch on Pic_Grabadora, on or off; `refresca` puts the
    // panel on the screen at once.
    virtual void PintaInterruptor(bool encendido, bool refresca) { (void)encendido, (void)refresca; }
    virtual void Sonido(ModoSonido Modo, Son Numero) { (void)Modo, (void)Numero; }
    virtual void Retardar(int Pausa) { (void)Pausa; }
    // The main window's pointer back to the default.
    virtual void PunteroNormal() {}
};

// Installs the table the recorder works on; null goes back to the model-only
// default (so does ReiniciaEstado). The caller keeps ownership.
void ConectaMesaGrabadora(MesaGrabadora* mesa);
// The table of the main window: glides, draws, counts, sounds and waits with
// the engine's and the services' own procedures on mesa()'s surfaces.
MesaGrabadora& MesaGrabadoraDibujada();

// New-game counters: an empty recording, play time 0, not solved, the
// chronometer started.
void ReiniciaPartida();
// Records `movimiento`, the move of its piece, after move PosGrabacion.
void GrabaMovimiento(const Movimiento& movimiento);
// Forwards replays move PosGrabacion + 1 (up to PosFinGrabacion), backwards
// undoes move PosGrabacion. Returns false, doing nothing, when there is no
// such move.
bool ReproduceMovimiento(Sentido sentido);
// The remote on: the chronometer kept and stopped, replay up to the current
// move; and off again, the chronometer as it was.
void EnciendeGrabadora();
void ApagaGrabadora();

}  // namespace tanif
