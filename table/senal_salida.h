// A stop request from the session (SIGTERM, SIGHUP, SIGINT) runs the
// program's way out instead of killing it: the signal handler only raises a
// flag and writes the signal's number to a pipe, and the window's event
// loop, reading it, saves without asking and then ends the program with that
// signal's own action, whatever box is open. The flag makes a picture read
// under way give up at once (raster::stopPictureReads), so that the loop
// gets to the pipe: nothing is refused for it, and the game saved is the one
// the table held before the read. Losing the display is a stop request too:
// Qt's X11 platform says so and ends the program at once itself, so the
// game is saved at that moment. Each of these ends leaves the work folder as
// the panel's exit does (DejaCarpetaTrabajo).
#pragma once

#include <signal.h>

#include <QObject>
#include <array>
#include <functional>
#include <memory>

class QSocketNotifier;

namespace tanif {

class SalidaPorSenal : public QObject {
public:
    // The signal's own action (the process ends as killed by it).
    static void TerminaConSenal(int senal);
    // The end after a lost display: status 1, as Qt's own, with nothing run.
    [[noreturn]] static void TerminaSinPantalla();
    // From now on, for the whole run, a display lost while no handler is
    // installed (a box of the start, before the table is shown) ends the
    // program with TerminaSinPantalla: there is no game of the player's to
    // keep yet, and the destructors that Qt's own exit(1) would run reach
    // that box's widgets with the platform gone, and crash.
    static void VigilaPantalla();
    // From now on, while no handler is installed (before the table is
    // shown, and after it is gone), a stop request ends the program at
    // once with its signal's own action, as before, but leaves the work
    // folder as every end does: there is no game of the player's to keep.
    static void VigilaSenales();

    // `sal` saves the game and the settings; `aunqueOcupada` is false on
    // the first tries, and `sal` returns false while a running loop still
    // has to unwind (it is tried again shortly, and at last with
    // `aunqueOcupada` true). `termina` then ends the program. `sinPantalla`
    // saves once the display is gone: nothing can be drawn or asked.
    SalidaPorSenal(std::function<bool(bool aunqueOcupada)> sal, std::function<void()> sinPantalla,
                   std::function<void(int senal)> termina = TerminaConSenal);
    ~SalidaPorSenal() override;
    SalidaPorSenal(const SalidaPorSenal&) = delete;
    SalidaPorSenal& operator=(const SalidaPorSenal&) = delete;

    // Whether the handlers are in place (a pipe could be made).
    bool instalada() const { return notificador_ != nullptr; }

    // The signals taken as a stop request.
    static constexpr std::array<int, 3> kSenales = {SIGTERM, SIGHUP, SIGINT};

    // Whether `mensaje`, a warning of the platform, says that the
    // connection to the display is lost.
    static bool PantallaPerdida(const QString& mensaje);
    // Runs the display-lost save of the handler installed (once).
    void SinPantalla();

private:
    void Recibida();
    void Intenta();

    std::function<bool(bool)> sal_;
    std::function<void()> sinPantalla_;
    std::function<void(int)> termina_;
    int tuberia_[2] = {-1, -1};
    std::array<struct sigaction, kSenales.size()> anteriores_{};
    std::unique_ptr<QSocketNotifier> notificador_;
    int senal_ = 0;  // the first stop request's signal, 0 before one came
    int intentos_ = 0;
    bool sinPantallaHecha_ = false;
};

}  // namespace tanif
