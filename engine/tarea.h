// The long task that runs now and lets events in (a shuffle, an ordering,
// automatic solving, a replay of the recorder, a turn while the right button
// is held): one record, set and cleared by a scope guard around each loop.
// The table and the panel ask it which task runs: whether the game is busy,
// what a press on the panel or the remote meets, which gestures on the table
// get through. A loop's own stop flag (Modos: Resolviendo, OrdenandoPiezas,
// GirandoPieza, AvanceAutomatico, RetrocesoAutomatico) tells that loop to
// end, and is read where the question is that loop's own: its condition to
// go on, a second press of its own button or spot (the solving button stops
// automatic solving, not the sliding tutor's path), which replay spot the
// other replay leaves usable, and the options panel (a right click offers it
// unless a turn goes on, any click while automatic solving is switched on).
// The task runs until the loop has returned.
#pragma once

namespace tanif {

enum class Tarea {
    Ninguna,
    Barajado,      // the pieces are dealt, or the tiles slide into a new order
    Ordenacion,    // the pending pieces go to the sides
    Resolucion,    // automatic solving, or the sliding tutor's path
    Reproduccion,  // the recorder replays by itself
    Giro,          // a piece turns while the right button is held
};

// The task that runs now: the outermost one, when a loop runs inside another
// (the solver's turns, the tutor's solve).
Tarea TareaActual();

// Whether a long task runs (or still unwinding after a press asked it to
// stop): the windows refuse every command that would replace the game
// meanwhile. The manual ordering of sliding tiles is a mode, not a task.
inline bool JuegoOcupado() { return TareaActual() != Tarea::Ninguna; }

// Stops the running task: every loop's stop flag is cleared, so the loop
// ends at its next check (a shuffle, which has none, runs to its end; a
// sliding path in progress ends first). The task stays the running one
// until its loop has returned. Nothing running, it only clears the flags.
void DetenTarea();
// Whether the running task has been told to stop and is unwinding.
bool TareaDetenida();

// Marks `tarea` as running for its lifetime, unless another task already
// runs: then that one stays the task that runs.
class EnTarea {
public:
    explicit EnTarea(Tarea tarea);
    ~EnTarea();
    EnTarea(const EnTarea&) = delete;
    EnTarea& operator=(const EnTarea&) = delete;

private:
    Tarea anterior_;
};

}  // namespace tanif
