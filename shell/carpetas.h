// Work folders: the program keeps its data in its own folder, or, when that
// folder cannot be written, in a per-user data folder that receives a copy of
// the data files on its first use.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "shell/estado_shell.h"

namespace tanif {

// Derives the folders from the executable's folder: CarpetaEjecutable and
// CarpetaPrograma = `carpetaEjecutable` with a trailing "/", CarpetaArchivo =
// that & "Archivo/", CarpetaImagenes = that & "Imagenes/".
void FijaCarpetas(EstadoShell& estado, const std::string& carpetaEjecutable);

// The per-user fallback folder: $XDG_DATA_HOME/Tanif33/, or
// $HOME/.local/share/Tanif33/ when XDG_DATA_HOME is unset or not absolute.
// Empty when neither gives an absolute path.
std::string CarpetaUsuario();

struct OpcionesCarpetas {
    // Tells whether the program folder can be written. The default creates
    // the probe file "CSCD.WRK" there and deletes it at once.
    std::function<bool(const std::string& carpeta)> sonda;
    // The fallback folder; CarpetaUsuario() when empty.
    std::string carpetaUsuario;
};

bool SondaEscritura(const std::string& carpeta);

// Decides once at start-up where the program works. A writable program
// folder changes nothing. Otherwise, when the fallback folder (created
// owner-only, with its "Archivo/") can be written, CarpetaPrograma and
// CarpetaArchivo move there, and on every start each of the settings, the
// three state files, the history file and "Archivo/Modelos.tpu" that it
// lacks is copied there from the executable's folder, each on its own; one
// the program folder lacks or the fallback folder already holds is skipped,
// and one that cannot be copied is named in CopiasFallidas. When neither
// can be written the program works from its own folder, reading what is
// there, and CarpetasSinEscritura names both. The current folder becomes
// the work folder, and temporaries our writers left there (a save that was
// killed) are removed. Nothing is reported.
void PreparaCarpetasTrabajo(EstadoShell& estado, const OpcionesCarpetas& opciones = {});

// Removes from `carpeta` the temporaries of our writers (".TNF2133.INI.a1B2c3",
// ".gato.puz.x9Y8z7") older than `edad`; a fresh one may be another
// running copy's save.
void LimpiaTemporales(const std::string& carpeta, std::chrono::seconds edad);

// The one message that says no folder could be written and which: games
// and settings cannot be kept. Shown once at start-up, when there is one.
std::string TextoSinEscritura(const EstadoShell& estado);
// The files that could not be copied into the fallback folder, each with
// its error number.
std::string TextoCopiasFallidas(const EstadoShell& estado);
// Shows either message, when there is one.
void AvisaSinEscritura(const EstadoShell& estado);

}  // namespace tanif
