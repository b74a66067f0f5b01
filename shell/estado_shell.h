// State of the start-up, settings and files layer: the work folders, the
// error of the last failed open, the line buffers of the game-state and model
// formats, the loader's flags, and the way the readers talk to the player.
// The running game's shell state is the one object `shell` declared here.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace tanif {

// Shows a message to the player (title, text, lines, buttons, help topic);
// the start-up wires it to the message box, tests to a recorder.
using Mensajero =
    std::function<void(const std::string& titulo, const std::string& texto, int lineas, int botones, int ayuda)>;

struct EstadoShell {
    // Folders with a trailing "/". CarpetaPrograma and CarpetaArchivo are the
    // work folders (the program's own or the per-user fallback);
    // CarpetaImagenes and CarpetaEjecutable always stay with the program.
    std::string CarpetaEjecutable;
    std::string CarpetaPrograma;
    std::string CarpetaArchivo;
    std::string CarpetaImagenes;

    // Folders that could not be written at start-up (the program's own and
    // the per-user fallback): the game reads what it finds but cannot keep
    // games or settings. Empty when the work folder can be written.
    std::vector<std::string> CarpetasSinEscritura;
    // Data files of the program folder that could not be copied into the
    // fallback folder at start-up, with the error number of each.
    struct CopiaFallida {
        std::string ruta;
        int error = 0;
    };
    std::vector<CopiaFallida> CopiasFallidas;

    // Error number of the last failed open of a reader, 0 when it opened.
    int ErrorArchivo = 0;

    // State files this run has written, or found holding what it was about
    // to write: any other is kept as ".bak" before new content replaces it.
    std::set<std::string> EstadosEscritos;

    // The seven lines of the last game state built or read.
    std::string LineaUnidad, LineaCarpeta, LineaArchivo, LineaRuta;
    std::string LineaCabecera, LineaPiezas, LineaMovimientos;

    // The last model record read (126 characters).
    std::string RegistroModelo;
    // Damaged model files the player was told of this run (path, damage and
    // size), so that refilling a list does not tell them again.
    std::set<std::string> ModelosDanadosAvisados;

    // Loader flags: decode only (no picture, no drawing); the caller redraws.
    bool RecargandoPartida = false;
    bool CambioAspecto = false;
    // Hand-back of the personalization window: a new game is to be built, and
    // the game kind the window opened with.
    bool CambioPuzzle = false;
    int JuegoAnterior = 0;
    // What the archive window does: 1 load, 2 archive, 3 delete, 4 save as model.
    int ModoCargua = 0;
    // True when the game has a usable picture.
    bool ImagenValida = false;

    Mensajero mensajero;
};

extern EstadoShell shell;

// Resets the shell's state, and with ReiniciaEstado the engine's and the
// services' below it: every object the running game changes, in one call
// (tests, tools).
void ReiniciaTodo();
// Adds the reset of a part above the shell (the table's gesture) to
// ReiniciaTodo.
void ReiniciaTambien(void (*reinicia)());

// Shows a message through the state's mensajero, when one is wired.
void Avisa(const EstadoShell& estado, const std::string& titulo, const std::string& texto, int lineas, int botones,
           int ayuda = 0);

}  // namespace tanif
