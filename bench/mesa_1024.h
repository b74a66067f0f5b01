// What the benchmarks share: the application they run under (off screen) and
// the game state of a 1024 x 768 screen, as the start-up leaves it before a
// game is set up.
#pragma once

#include <QGuiApplication>
#include <cstdlib>

#include "engine/apariencia.h"
#include "engine/estado.h"
#include "engine/tablas.h"
#include "services/estado_servicios.h"

namespace tanif::bench {

constexpr int kAncho = 1024, kAlto = 768;

// An application of kind `App` (QGuiApplication for fonts and pictures,
// QApplication for windows) on the offscreen platform, unless the caller
// names another (QT_QPA_PLATFORM=xcb puts the windows on a real X server).
// It lives until the process ends: Qt's own objects must not outlive it at
// exit.
template <typename App>
void Aplicacion(const char* nombre) {
    static int argc = 1;
    static char* argv[] = {const_cast<char*>(nombre), nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    if (!QCoreApplication::instance()) new App(argc, argv);
}

// A fresh game state of kind `juegoActual` on a 1024 x 768 screen, without
// sound or hint panel; the caller installs its main window first.
inline void EstadoInicial(int juegoActual) {
    ReiniciaEstado();
    preferencias.SonidoActivo = false;
    preferencias.VentanaInfo = false;
    InicializaTablas({kAncho * 15.0, kAlto * 15.0, 15, 15});
    geometria.AnchoPantalla = kAncho;
    geometria.AltoPantalla = kAlto;
    juego.JuegoActual = juegoActual;
    CalculaColoresDerivados();
}

}  // namespace tanif::bench
