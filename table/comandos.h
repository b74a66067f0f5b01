// The button panel's commands between the panel's handlers and the engine:
// the twelve buttons by name, when each can be used, the chronometer kept
// while a command runs, and the one guard that keeps every command out of a
// long task that lets events run (engine/tarea.h): the task is stopped and
// the command runs once it has ended. Only the history, the help and the
// model preview open over a replay of the recorder, which goes on.
#pragma once

#include <QTimer>
#include <functional>
#include <optional>
#include <string>

#include "engine/tarea.h"

namespace tanif {

// The panel's buttons by their index Pic_Boton(1..12).
enum class Boton : int {
    Barajar = 1,
    Personalizar = 2,
    Tutor = 3,
    Estadisticas = 4,
    Historico = 5,
    Ayuda = 6,
    Salir = 7,
    Muestra = 8,
    PiezasOcultas = 9,
    PiezasColocadas = 10,
    Ordenar = 11,
    Resolver = 12,
};
constexpr int kNumBotones = 12;

// Whether `Index` names a button, and the button it names.
constexpr bool EsBoton(int Index) { return Index >= 1 && Index <= kNumBotones; }
constexpr Boton BotonDe(int Index) { return static_cast<Boton>(Index); }

// Whether the button can be used now (the panel's pointer table); a running
// loop that cannot be stopped also makes the commands it refuses unusable.
bool BotonUsable(Boton boton);
// Whether the panel offers the model preview: the game has one and its
// pieces show the picture.
bool OfreceMuestra();

// What a press meets while a task runs (the one table of the busy guard).
enum class AnteTarea {
    Ejecuta,  // nothing runs, the press is the task's own toggle (it stops it), or
              // a window that leaves a replay going on (history, help, preview)
    Espera,   // the task is stopped; the command runs once it has ended
    Rechaza,  // the task cannot stop midway: the command is refused, saying why
};
AnteTarea AnteTareaActual(Boton boton);

// Whether the running task refuses the command now: a shuffle stopped
// halfway would leave the tiles hardly shuffled, so it refuses every command
// that changes the game; statistics, history, help and the model preview
// wait for it.
bool RechazadoPorBucle(Boton boton);

// What the running task is doing, for the refusal: empty when nothing runs.
std::string TareaEnCurso();
// The refusal of a press while a task runs: that `accion` (what the press
// would have done) cannot be done meanwhile, and what the player can do.
// Its box takes kLineasRechazoTarea lines.
std::string TextoRechazo(const std::string& accion);
constexpr int kLineasRechazoTarea = 3;

// Stops the chronometer for its lifetime and afterwards starts it again only
// if it ran before (a solved puzzle's stays stopped). CronoGuardado holds the saved state meanwhile (the
// windows opened inside may read it) and gets its former value back, so a
// command inside another, or run while the recorder's remote is on, leaves
// the outer state as it was.
class PausaCronometro {
public:
    PausaCronometro();
    ~PausaCronometro();
    PausaCronometro(const PausaCronometro&) = delete;
    PausaCronometro& operator=(const PausaCronometro&) = delete;

private:
    bool activo_;
    bool guardadoAntes_;
};

// What a press on the panel came to.
enum class Pulsacion {
    Hecha,      // the command ran (a question answered with Cancelar included)
    NoUsable,   // the button was marked unusable, or no such button
    Rechazada,  // refused with a message: the game is busy, or the recorder is on
    Aplazada,   // the running loop was told to stop: the command runs once it has ended
};

// The commands of the panel. `termina` ends the program once the game and
// the settings are saved (the window unloads itself and leaves the event
// loop).
class PanelComandos {
public:
    explicit PanelComandos(std::function<void()> termina);

    // A press on button `Index`: the fixed preamble, then the command. A
    // press while a long loop runs stops the loop and leaves the command
    // waiting (a later press takes its place); it runs, once, when the loop
    // has unwound and no box is open, if its button can still be used then.
    // The history, the help and the model preview run at once over a replay
    // of the recorder, which goes on.
    Pulsacion Pulsa(int Index);
    // Whether a command waits for a loop to end.
    bool HayPendiente() const { return pendiente_.has_value(); }
    // The pointer moved over button `Index`: its pointer and usability state.
    void Sobre(int Index);

    // The way out of the program: refused while the recorder is on or a loop
    // runs; asks first when `pregunta`; saves the settings and the current
    // kind's game and then ends. A save that fails says so and asks whether
    // to leave all the same. True when the program is ending.
    bool Sal(bool pregunta);
    // The way out on a stop request (the session ends): nothing is asked or
    // shown; a running loop is stopped, the remote is switched off after
    // replaying forward to its newest move, and everything is saved before
    // ending. The game saved is the one on the table: an open
    // personalization window's half-made choice is dropped first. False
    // while a loop still has to unwind: call again once it has, or with
    // `aunqueOcupada` to save the game as it stands between two steps. A
    // replay never has to unwind first: it lets events in only between two
    // whole steps, so the rest is replayed from here at once, also while a
    // window opened over the replay holds its loop.
    bool SalSinPreguntar(bool aunqueOcupada = false);
    // The display is gone: the game on the table and the settings are saved
    // as they stand (the remote at its position), nothing drawn or asked.
    void GuardaSinPantalla();

private:
    // The preamble, then the command.
    Pulsacion Preambulo(Boton boton);
    Pulsacion Ejecuta(Boton boton);
    void Aplaza(Boton boton);
    // Runs the waiting command once its loop has ended; else tries again
    // shortly.
    void TrasBucle();
    void Tutor();
    void Muestra();
    void PiezasOcultas();
    void Ordena();
    void OrdenaDeslizantes();
    bool Guarda(bool pregunta);
    // Saves on a stop request: nobody may be there to answer a box.
    void GuardaSinPreguntar();
    void Rechaza(Boton boton);

    std::function<void()> termina_;
    std::optional<Boton> pendiente_;
    QTimer espera_;
};

}  // namespace tanif
